#include <Alert.h>

#include <Box.h>
#include <Button.h>
#include <Invoker.h>
#include <Message.h>
#include <TextView.h>
#include <View.h>

#include "AlertIconView.h"
#include "CellGeometry.h"
#include "ControlLook.h"
#include "Graphemes.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

enum { kButtonPressed = 'ALbp' };

// Everything is laid out in cells and placed in pixels.
constexpr int kMarginColumns = 2;
constexpr int kButtonGap = 2;
constexpr int kUsualButtonColumns = 10;
constexpr int kMaxTextColumns = 50;
constexpr int kMarkColumns = 4;  // the mark and a space

BRect CellsToPixels(int left, int top, int right, int bottom)
{
	return BRect(left * BPrivate::kColumnWidth, top * BPrivate::kRowHeight,
		right * BPrivate::kColumnWidth, bottom * BPrivate::kRowHeight);
}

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

struct Layout {
	int columns = 0;  // the whole window
	int rows = 0;
	int markColumns = 0;
	int textLeft = 0;
	int textColumns = 0;
	int textRows = 1;
	int buttonRow = 0;
	int buttonCount = 0;
	int buttonLeft[3] = {};
	int buttonColumns[3] = {};
};

// The text's lines at a width, counted by a text view like the one the
// alert shows, standing where it will stand.
int CountTextLines(const char* text, int left, int columns)
{
	BRect frame = CellsToPixels(left, 1, left + columns, 2);
	BTextView view(frame, nullptr, frame.OffsetToCopy(0, 0), B_FOLLOW_NONE, 0);
	view.SetText(text);
	return std::max(1, int(view.CountLines()));
}

Layout Measure(const char* text, const char* button0, const char* button1, const char* button2,
	button_width width, alert_type type)
{
	const char* labels[3] = {button0, button1, button2};
	Layout layout;
	int widest = 0;
	for (int i = 0; i < 3 && labels[i] != nullptr; i++) {
		layout.buttonCount = i + 1;
		widest = std::max(widest, BPrivate::TextColumns(labels[i]));
	}
	int buttonsColumns = 0;
	for (int i = 0; i < layout.buttonCount; i++) {
		int label = BPrivate::TextColumns(labels[i]) + 4;
		switch (width) {
			case B_WIDTH_FROM_LABEL:
				layout.buttonColumns[i] = label;
				break;
			case B_WIDTH_FROM_WIDEST:
				layout.buttonColumns[i] = std::max(widest + 4, kUsualButtonColumns);
				break;
			default:
				layout.buttonColumns[i] = std::max(label, kUsualButtonColumns);
				break;
		}
		buttonsColumns += layout.buttonColumns[i] + (i > 0 ? kButtonGap : 0);
	}

	// As wide as the longest line of the text, within limits, and wide
	// enough for the buttons.
	int longest = 1;
	std::string_view rest(text != nullptr ? text : "");
	while (true) {
		size_t newline = rest.find('\n');
		longest = std::max(longest, BPrivate::TextColumns(rest.substr(0, newline)));
		if (newline == std::string_view::npos)
			break;
		rest.remove_prefix(newline + 1);
	}
	layout.markColumns = HasMark(type) ? kMarkColumns : 0;
	int content = std::max(layout.markColumns + std::min(longest, kMaxTextColumns), buttonsColumns);
	layout.columns = kMarginColumns + content + kMarginColumns;
	layout.textLeft = kMarginColumns + layout.markColumns;
	layout.textColumns = content - layout.markColumns;
	layout.textRows = CountTextLines(text, layout.textLeft, layout.textColumns);

	// A blank row above the text, one between it and the buttons, and one
	// below them.
	layout.buttonRow = 1 + layout.textRows + 1;
	layout.rows = layout.buttonRow + 2;
	int right = kMarginColumns + content;
	for (int i = layout.buttonCount - 1; i >= 0; i--) {
		layout.buttonLeft[i] = right - layout.buttonColumns[i];
		right = layout.buttonLeft[i] - kButtonGap;
	}
	return layout;
}

BRect FrameOf(const Layout& layout)
{
	return CellsToPixels(0, 0, layout.columns, layout.rows);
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
		const BRect mark = CellsToPixels(kMarginColumns, 1, kMarginColumns + 3, 2);
		background->AddChild(new BPrivate::AlertIconView(
			BPrivate::CurrentLook().AlertStripeFrame(background->Bounds(), mark), type));
	}

	BRect textFrame = CellsToPixels(
		layout.textLeft, 1, layout.textLeft + layout.textColumns, 1 + layout.textRows);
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
		BRect frame = CellsToPixels(layout.buttonLeft[i], layout.buttonRow,
			layout.buttonLeft[i] + layout.buttonColumns[i], layout.buttonRow + 1);
		fButtons[i] = new BButton(frame, labels[i], labels[i], message);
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
