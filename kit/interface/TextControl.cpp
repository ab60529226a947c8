/*
 * Pairs a drawn label with a child BTextView that does the editing, and keeps the two in step.
 * Both constructors go through _MakeField, which gives the child its back pointer to the control;
 * through that pointer the child reports user edits to _TextModified, reads the enabled state and
 * invokes the control on Enter. Focus and editing messages sent to the control are passed on to
 * the child. Divider() splits the bounds, and _LayOutField places the child in the right part
 * whenever the divider, size, window or look may have changed.
 */
#include <TextControl.h>

#include <AppDefs.h>
#include <Message.h>
#include <TextView.h>
#include <Window.h>

#include "ArchiveFields.h"
#include "ControlLook.h"
#include "Graphemes.h"

#include <algorithm>
#include <cmath>

using BPrivate::ControlLook;

BTextControl::BTextControl(BRect frame, const char* name, const char* label,
	const char* initialText, BMessage* message, uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags & ~uint32(B_NAVIGABLE)),
	  fText(nullptr),
	  fDivider(-1)
{
	_MakeField(initialText, flags & B_NAVIGABLE);
}

BTextControl::BTextControl(BMessage* archive)
	: BControl(archive),
	  fText(nullptr),
	  fDivider(BPrivate::ArchiveFields(archive).GetFloat("_divide", -1)),
	  fModificationMessage(BPrivate::ArchivedMessage(archive, "_mod_msg"))
{
	// The archive's flags have B_NAVIGABLE for the field, as the
	// constructor's do.
	const uint32 navigable = Flags() & B_NAVIGABLE;
	// B_NAVIGABLE moves from the control to the field, so keyboard navigation stops once, at the
	// field. It has to be read before it is cleared here.
	SetFlags(Flags() & ~uint32(B_NAVIGABLE));
	_MakeField(BPrivate::ArchiveFields(archive).GetString("_text", ""), navigable);
}

void BTextControl::_MakeField(const char* initialText, uint32 navigable)
{
	// The field takes the focus and the keys, on the control's behalf.
	fText = new BTextView(
		BRect(0, 0, 1, 1), "_input_", BRect(0, 0, 1, 1), B_FOLLOW_NONE, B_WILL_DRAW | navigable);
	fText->fControl = this;
	fText->SetWordWrap(false);
	fText->SetViewColor(B_TRANSPARENT_COLOR);
	fText->SetText(initialText);
	fText->ScrollTo(0, 0);
	AddChild(fText);
	_LayOutField();
}

status_t BTextControl::Archive(BMessage* into, bool deep) const
{
	// The field is the control's own part, made anew from "_text": of the
	// children only the others are archived.
	status_t status = BControl::Archive(into, false);
	// The control's own flags lack B_NAVIGABLE, so the field's bit is merged back in; without it a
	// restored field could not be reached by keyboard navigation.
	if (status == B_OK)
		status = into->ReplaceInt32("_flags", int32(Flags() | (fText->Flags() & B_NAVIGABLE)));
	if (status == B_OK)
		status = into->AddString("_text", Text());
	// An unset divider is left out, so the restored control reads -1 and goes on following its
	// label.
	if (status == B_OK && fDivider >= 0)
		status = into->AddFloat("_divide", fDivider);
	if (status == B_OK && fModificationMessage != nullptr)
		status = into->AddMessage("_mod_msg", fModificationMessage.get());
	for (int32 i = 0; deep && status == B_OK && i < CountChildren(); i++) {
		if (ChildAt(i) != fText)
			status = BPrivate::AddArchive(into, "_views", *ChildAt(i), deep);
	}
	return status;
}

BArchivable* BTextControl::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BTextControl") ? new BTextControl(archive) : nullptr;
}

BTextControl::~BTextControl() = default;

void BTextControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// The look may place text by where the control stands in the window.
	_LayOutField();
}

void BTextControl::SetText(const char* text)
{
	fText->SetText(text != nullptr ? text : "");
	if (fText->IsFocus())
		fText->ScrollToOffset(fText->TextLength());
	else
		fText->ScrollTo(0, 0);
}

const char* BTextControl::Text() const
{
	return fText->Text();
}

void BTextControl::SetDivider(float divider)
{
	// Negative means unset, so a negative argument is stored as 0 and the automatic width does not
	// come back.
	fDivider = std::max(0.0f, divider);
	_LayOutField();
	Invalidate();
}

float BTextControl::Divider() const
{
	if (fDivider >= 0)
		return fDivider;
	if (Label() == nullptr || Label()[0] == '\0')
		return 0;
	// With bounds 200 wide and an "n" of 7, a label of 60 gives 67, while one of 150 gives 157,
	// cut to 100.
	return std::min(StringWidth(Label()) + StringWidth("n"), Bounds().Width() / 2);
}

BTextView* BTextControl::TextView() const
{
	return fText;
}

void BTextControl::SetModificationMessage(BMessage* message)
{
	// Setting the message already held must do nothing: reset() would delete it and keep the
	// dangling pointer.
	if (message != fModificationMessage.get())
		fModificationMessage.reset(message);
}

BMessage* BTextControl::ModificationMessage() const
{
	return fModificationMessage.get();
}

void BTextControl::_TextModified()
{
	Invalidate();
	if (fModificationMessage != nullptr)
		Invoke(fModificationMessage.get());
}

void BTextControl::GetPreferredSize(float* width, float* height)
{
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const BRect insets = look.ControlInsets(this, ControlLook::kTextFieldControl);
	if (width != nullptr)
		*width = std::ceil(Divider() + insets.left + StringWidth(Text()) + insets.right);
	if (height != nullptr)
		*height = insets.top + ControlLook::LineHeight(this) + insets.bottom;
}

BRect BTextControl::_FieldFrame() const
{
	const BRect bounds = Bounds();
	return BRect(Divider(), bounds.top, bounds.right, bounds.bottom);
}

void BTextControl::_LayOutField()
{
	BRect text = BPrivate::CurrentLook().TextFieldTextRect(this, _FieldFrame());
	// A control too small for any text still gets a valid one-pixel rectangle at the field's left
	// edge.
	if (!text.IsValid())
		text = BRect(_FieldFrame().left, 0, _FieldFrame().left, 0);
	// Draw calls this each time, and SetTextRect invalidates the field, so an unchanged frame must
	// end here or drawing would keep asking for more drawing.
	if (fText->Frame() == text)
		return;
	fText->MoveTo(text.LeftTop());
	fText->ResizeTo(text.Width(), text.Height());
	// The text rectangle is in unscrolled coordinates, hence the bounds moved back to the origin.
	fText->SetTextRect(fText->Bounds().OffsetToCopy(0, 0));
}

void BTextControl::FrameResized(float newWidth, float newHeight)
{
	BControl::FrameResized(newWidth, newHeight);
	_LayOutField();
}

void BTextControl::MakeFocus(bool focus)
{
	fText->MakeFocus(focus);
}

void BTextControl::SetEnabled(bool enabled)
{
	BControl::SetEnabled(enabled);
	// Losing the focus also drops the field's selection and scrolls it back to the start.
	if (!enabled && fText->IsFocus())
		fText->MakeFocus(false);
	fText->Invalidate();
}

void BTextControl::MouseDown(BPoint where)
{
	// A click on the label or the field's border brings the focus, as Tab
	// does.
	if (IsEnabled() && !fText->IsFocus())
		fText->MakeFocus(true);
	BControl::MouseDown(where);
}

void BTextControl::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_CUT:
		case B_COPY:
		case B_PASTE:
		case B_SELECT_ALL:
		case B_UNDO:
		case B_INPUT_METHOD_EVENT:
			fText->MessageReceived(message);
			break;
		default:
			BControl::MessageReceived(message);
			break;
	}
}

void BTextControl::Draw(BRect)
{
	// The layout follows the look, which may have come with a display.
	_LayOutField();
	const ControlLook& look = BPrivate::CurrentLook();
	const uint32 flags = IsEnabled() ? 0 : ControlLook::kDisabled;
	const BRect bounds = Bounds();
	// The field is drawn over the label's end, should the label reach it.
	look.DrawLabel(this, Label(), BRect(bounds.left, bounds.top, Divider(), bounds.bottom), flags);
	look.DrawTextField(
		this, _FieldFrame(), flags | (fText->IsFocus() && IsEnabled() ? ControlLook::kFocused : 0));
}
