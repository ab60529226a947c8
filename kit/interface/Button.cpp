#include <Button.h>

#include <Window.h>

#include "Painter.h"

#include <string>

namespace {

// The longest run of whole characters from the start of text that fits in
// the columns.
std::string_view Fit(std::string_view text, int columns)
{
	size_t end = 0;
	int used = 0;
	while (end < text.size()) {
		size_t length = BPrivate::NextGraphemeLength(text, end);
		int width = BPrivate::TextColumns(text.substr(end, length));
		if (used + width > columns)
			break;
		used += width;
		end += length;
	}
	return text.substr(0, end);
}

}  // namespace

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags),
	  fDefault(false)
{
}

BButton::~BButton() = default;

void BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	if (fDefault)
		Window()->SetDefaultButton(this);
}

void BButton::DetachedFromWindow()
{
	// The window must not keep pointing at a button that left it.
	if (fDefault && Window() != nullptr && Window()->DefaultButton() == this)
		Window()->SetDefaultButton(nullptr);
	BControl::DetachedFromWindow();
}

void BButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled())
			Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void BButton::MouseDown(BPoint)
{
	if (IsEnabled())
		Invoke();
}

void BButton::GetPreferredSize(float* width, float* height)
{
	const char* label = Label() != nullptr ? Label() : "";
	if (width != nullptr)
		*width = (BPrivate::TextColumns(label) + 4) * BPrivate::kColumnWidth;
	if (height != nullptr)
		*height = BPrivate::kRowHeight;
}

void BButton::MakeDefault(bool flag)
{
	// The window may call back here when its default button changes; the
	// early return ends that exchange.
	if (flag == fDefault)
		return;
	fDefault = flag;
	if (BWindow* window = Window()) {
		if (flag)
			window->SetDefaultButton(this);
		else if (window->DefaultButton() == this)
			window->SetDefaultButton(nullptr);
	}
	Invalidate();
}

bool BButton::IsDefault() const
{
	return fDefault;
}

void BButton::_DrawContent(BPrivate::Painter& painter)
{
	// The window has filled the view with its colour already; a transparent
	// one leaves the parent's showing, which is the low colour.
	rgb_color back = ViewColor() != B_TRANSPARENT_COLOR ? ViewColor() : LowColor();

	BPrivate::CellRect cells = painter.Cells();
	BRect bounds = Bounds();
	int column = 0;
	int row = 0;
	painter.CellAt(
		BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2), &column, &row);

	const char* open = fDefault ? "<" : "[";
	const char* close = fDefault ? ">" : "]";
	std::string_view label = Label() != nullptr ? Label() : "";
	int labelColumns = BPrivate::TextColumns(label);
	std::string text;
	if (labelColumns + 4 <= cells.Width())
		text = std::string(open) + " " + std::string(label) + " " + close;
	else
		text = std::string(open) + std::string(Fit(label, cells.Width() - 2)) + close;

	uint8 attributes;
	rgb_color fore;
	_StateLook(&fore, &attributes);
	if (fDefault)
		attributes |= BPrivate::kBold;

	int textColumn = cells.left + (cells.Width() - BPrivate::TextColumns(text)) / 2;
	painter.Print(textColumn, row, text, BPrivate::StyleOf(fore, back, attributes));
}
