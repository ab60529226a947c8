#include <Alert.h>

#include <Box.h>
#include <Button.h>
#include <Invoker.h>
#include <Message.h>
#include <TextView.h>
#include <View.h>

#include "AlertIconView.h"
#include "ArchiveFields.h"
#include "ControlLook.h"
#include "Graphemes.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

enum { kButtonPressed = 'ALbp' };

bool HasMark(alert_type type)
{
	switch (type) {
		case B_INFO_ALERT:
		case B_IDEA_ALERT:
		case B_WARNING_ALERT:
		case B_STOP_ALERT:
			return true;
		default:
			return false;
	}
}

// The layout's measures, in the plain font as the display measures it: a
// unit across is an "n", one down a line, so that the cell displays get
// their columns and rows.
struct Units {
	float across;
	float down;
};

Units UnitsOf()
{
	font_height height;
	be_plain_font->GetHeight(&height);
	return Units{be_plain_font->StringWidth("n"),
		std::ceil(height.ascent + height.descent + height.leading)};
}

constexpr float kMarginUnits = 2;
constexpr float kButtonGapUnits = 2;
constexpr float kUsualButtonUnits = 10;
constexpr float kMaxTextUnits = 50;
constexpr float kMarkUnits = 4;  // the mark and a space

struct Layout {
	float width = 0;  // the whole window
	float height = 0;
	BRect mark;
	BRect text;
	int buttonCount = 0;
	BRect buttons[3];
};

// The text's height at a width, laid out by a text view like the one the
// alert shows, standing where it will stand.
float TextHeight(const char* text, BRect frame)
{
	BTextView view(frame, nullptr, frame.OffsetToCopy(0, 0), B_FOLLOW_NONE, 0);
	view.SetText(text);
	return view.TextHeight(0, view.CountLines() - 1);
}

Layout Measure(const char* text, const char* button0, const char* button1, const char* button2,
	button_width width, alert_type type)
{
	const Units units = UnitsOf();
	const char* labels[3] = {button0, button1, button2};
	Layout layout;
	float preferred[3] = {};
	float widest = 0;
	float buttonHeight = units.down;
	for (int i = 0; i < 3 && labels[i] != nullptr; i++) {
		layout.buttonCount = i + 1;
		BButton button(BRect(0, 0, 1, 1), nullptr, labels[i], nullptr);
		button.GetPreferredSize(&preferred[i], &buttonHeight);
		widest = std::max(widest, preferred[i]);
	}
	const float usual = kUsualButtonUnits * units.across;
	float buttonWidths[3] = {};
	float buttonsWidth = 0;
	for (int i = 0; i < layout.buttonCount; i++) {
		switch (width) {
			case B_WIDTH_FROM_LABEL:
				buttonWidths[i] = preferred[i];
				break;
			case B_WIDTH_FROM_WIDEST:
				buttonWidths[i] = std::max(widest, usual);
				break;
			default:
				buttonWidths[i] = std::max(preferred[i], usual);
				break;
		}
		buttonsWidth += buttonWidths[i] + (i > 0 ? kButtonGapUnits * units.across : 0);
	}

	// As wide as the longest line of the text, within limits, and wide
	// enough for the buttons; as high as the text wraps to at that width.
	float longest = units.across;
	std::string_view rest(text != nullptr ? text : "");
	while (true) {
		const size_t newline = rest.find('\n');
		const std::string line(rest.substr(0, newline));
		longest = std::max(longest, std::ceil(be_plain_font->StringWidth(line.c_str())));
		if (newline == std::string_view::npos)
			break;
		rest.remove_prefix(newline + 1);
	}
	const float margin = kMarginUnits * units.across;
	const float markWidth = HasMark(type) ? kMarkUnits * units.across : 0;
	const float content
		= std::max(markWidth + std::min(longest, kMaxTextUnits * units.across), buttonsWidth);
	layout.width = margin + content + margin;
	layout.mark = BRect(margin, units.down, margin + 3 * units.across, 2 * units.down);
	const float textLeft = margin + markWidth;
	layout.text = BRect(textLeft, units.down, margin + content, 2 * units.down);
	layout.text.bottom
		= layout.text.top + std::max(units.down, std::ceil(TextHeight(text, layout.text)));

	// A line's room above the text, one between it and the buttons, and one
	// below them.
	const float buttonTop = layout.text.bottom + units.down;
	layout.height = buttonTop + buttonHeight + units.down;
	float right = margin + content;
	for (int i = layout.buttonCount - 1; i >= 0; i--) {
		layout.buttons[i]
			= BRect(right - buttonWidths[i], buttonTop, right, buttonTop + buttonHeight);
		right = layout.buttons[i].left - kButtonGapUnits * units.across;
	}
	return layout;
}

BRect FrameOf(const Layout& layout)
{
	return BRect(0, 0, layout.width, layout.height);
}

}  // namespace

// What Go waits for. Shared, so that the waiting thread never touches the
// alert, which deletes itself on its own thread.
struct BAlert::Result {
	std::mutex lock;
	std::condition_variable done;
	bool finished = false;
	int32 which = -1;
};

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, alert_type type)
	: BWindow(FrameOf(Measure(text, button0, button1, button2, width, type)), title, B_MODAL_WINDOW,
		B_NOT_CLOSABLE | B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
	  fButtons{},
	  fShortcuts{},
	  fButtonCount(0),
	  fTextView(nullptr),
	  fType(type),
	  fFinished(false)
{
	const char* labels[3] = {button0, button1, button2};
	Layout layout = Measure(text, button0, button1, button2, width, type);

	// A frame around it all, in the margins, sets the alert off from the
	// window behind, whose colours it shares.
	BBox* background
		= new BBox(FrameOf(layout), "alert", B_FOLLOW_ALL_SIDES, B_WILL_DRAW, B_PLAIN_BORDER);
	AddChild(background);

	if (HasMark(type)) {
		background->AddChild(new BPrivate::AlertIconView(
			BPrivate::CurrentLook().AlertStripeFrame(background->Bounds(), layout.mark), type));
	}

	const BRect textFrame = layout.text;
	fTextView = new BTextView(
		textFrame, "_tv_", textFrame.OffsetToCopy(0, 0), B_FOLLOW_NONE, B_WILL_DRAW);
	fTextView->MakeEditable(false);
	fTextView->MakeSelectable(false);
	fTextView->SetWordWrap(true);
	fTextView->SetAlignment(B_ALIGN_CENTER);
	fTextView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fTextView->SetText(text);
	background->AddChild(fTextView);

	fButtonCount = layout.buttonCount;
	for (int32 i = 0; i < fButtonCount; i++) {
		BMessage* message = new BMessage(kButtonPressed);
		message->AddInt32("which", i);
		fButtons[i] = new BButton(layout.buttons[i], labels[i], labels[i], message);
		background->AddChild(fButtons[i]);
	}
	if (fButtonCount > 0)
		fButtons[fButtonCount - 1]->MakeDefault(true);
}

BAlert::~BAlert()
{
	// Go must not wait on an alert that has gone, pressed or not (the
	// application may quit while it is up); unpressed, it returns -1.
	if (fResult != nullptr) {
		std::lock_guard<std::mutex> guard(fResult->lock);
		fResult->finished = true;
		fResult->done.notify_all();
	}
}

int32 BAlert::Go()
{
	std::shared_ptr<Result> result = std::make_shared<Result>();
	fResult = result;

	// The calling window cannot draw while it waits here: let it show what
	// it has now.
	if (BWindow* caller = dynamic_cast<BWindow*>(BLooper::LooperForThread(find_thread(nullptr))))
		caller->UpdateIfNeeded();

	// From here on the alert may delete itself at any moment.
	Show();

	std::unique_lock<std::mutex> lock(result->lock);
	result->done.wait(lock, [&] { return result->finished; });
	return result->which;
}

status_t BAlert::Go(BInvoker* invoker)
{
	fInvoker.reset(invoker);
	Show();
	return B_OK;
}

void BAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_KEY_DOWN && fButtonCount > 0) {
		const char* bytes = nullptr;
		if (message->FindString("bytes", &bytes) == B_OK && bytes != nullptr
			&& strlen(bytes) == 1) {
			char key = bytes[0];
			if (key == B_ENTER) {
				_Press(fButtonCount - 1);
				return;
			}
			for (int32 i = 0; i < fButtonCount; i++) {
				if (fShortcuts[i] != 0 && fShortcuts[i] == key) {
					_Press(i);
					return;
				}
			}
			if (key == B_ESCAPE && fButtonCount == 1) {
				_Press(0);
				return;
			}
		}
	}
	BWindow::DispatchMessage(message, handler);
}

void BAlert::MessageReceived(BMessage* message)
{
	if (message->what == kButtonPressed) {
		int32 which = -1;
		if (message->FindInt32("which", &which) == B_OK)
			_Finish(which);
		return;
	}
	BWindow::MessageReceived(message);
}

void BAlert::_Press(int32 index)
{
	if (index >= 0 && index < fButtonCount && fButtons[index]->IsEnabled())
		fButtons[index]->Invoke();
}

void BAlert::_Finish(int32 index)
{
	if (fFinished)
		return;
	fFinished = true;

	if (fInvoker != nullptr && fInvoker->Message() != nullptr) {
		BMessage copy(*fInvoker->Message());
		copy.AddInt32("which", index);
		fInvoker->Invoke(&copy);
	}

	// Quit takes the alert off the screen at once, so the window behind has
	// the keyboard again before Go returns; the alert itself is deleted
	// once this message is handled, so only the shared result is used
	// after it.
	std::shared_ptr<Result> result = fResult;
	if (result != nullptr) {
		std::lock_guard<std::mutex> guard(result->lock);
		result->which = index;
	}
	Quit();
	if (result != nullptr) {
		std::lock_guard<std::mutex> guard(result->lock);
		result->finished = true;
		result->done.notify_all();
	}
}

BButton* BAlert::ButtonAt(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fButtons[index] : nullptr;
}

BTextView* BAlert::TextView() const
{
	return fTextView;
}

void BAlert::SetShortcut(int32 index, char key)
{
	if (index >= 0 && index < fButtonCount)
		fShortcuts[index] = key;
}

char BAlert::Shortcut(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fShortcuts[index] : 0;
}

alert_type BAlert::Type() const
{
	return fType;
}

BAlert::BAlert(BMessage* archive)
	: BAlert(BPrivate::ArchiveFields(archive).GetString("_title", ""),
		BPrivate::ArchiveFields(archive).GetString("_text", ""),
		BPrivate::ArchiveFields(archive).GetString("_buttons", 0, "OK"),
		BPrivate::ArchiveFields(archive).GetString("_buttons", 1, nullptr),
		BPrivate::ArchiveFields(archive).GetString("_buttons", 2, nullptr), B_WIDTH_AS_USUAL,
		alert_type(BPrivate::ArchiveFields(archive).GetInt32("_atype", B_INFO_ALERT)))
{
	for (int32 i = 0; i < fButtonCount; i++)
		fShortcuts[i] = char(BPrivate::ArchiveFields(archive).GetInt32("_keys", i, 0));
}

status_t BAlert::Archive(BMessage* into, bool deep) const
{
	// The layout is the alert's own work: what it is made from is enough.
	status_t status = BLooper::Archive(into, deep);
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddString("_title", Title()));
	add(into->AddString("_text", fTextView->Text()));
	for (int32 i = 0; i < fButtonCount; i++) {
		add(into->AddString("_buttons", fButtons[i]->Label()));
		add(into->AddInt32("_keys", fShortcuts[i]));
	}
	add(into->AddInt32("_atype", fType));
	return status;
}

BArchivable* BAlert::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BAlert") ? new BAlert(archive) : nullptr;
}
