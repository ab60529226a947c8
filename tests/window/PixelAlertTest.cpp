// An alert in a window holds its whole text and its buttons' labels, read
// back from its pixels: the text wraps at the alert's width and the alert
// grows to hold it.
#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <TextView.h>

#include "ExternalPrograms.h"
#include "OcrText.h"
#include "OffscreenDisplay.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace pixeltest {
namespace {

constexpr std::chrono::milliseconds kWait{10000};

// The quotes OCR reads as typographic ones, made plain.
std::string PlainQuotes(std::string text)
{
	// Each search starts again from the front; it ends because the plain quote put in matches none
	// of the curly ones.
	for (const char* curly : {"\u201c", "\u201d", "\u201e"}) {
		for (size_t at; (at = text.find(curly)) != std::string::npos;)
			text.replace(at, std::string(curly).size(), "\"");
	}
	return text;
}

TEST(PixelAlert, ShowsItsWholeTextAndGrowsToHoldIt)
{
	NEED_PROGRAMS("tesseract");
	struct Case {
		const char* what;
		const char* text;
		std::vector<const char*> buttons;
		alert_type type;
	};
	const Case cases[] = {
		{"an editor's unsaved changes", "Save changes to the document \"x\"?",
			{"Cancel", "Don't save", "Save"}, B_WARNING_ALERT},
		{"a text longer than a line",
			"The folder could not be made because a file of the same name stands in its "
			"place; choose another name for the project, or move the file away and try "
			"again.",
			{"OK"}, B_STOP_ALERT},
	};

	Watchdog dog(std::chrono::seconds(60), "pixel alert");
	// Set before the application is made, so that the display fetched below is the offscreen one.
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	BApplication* app = new BApplication("application/x-vnd.Trellwick-pixel-alert");
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	ASSERT_NE(display, nullptr);
	// A new looper is locked by the thread that made it; the lock is given up here so that the
	// loop can run in another.
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	std::vector<float> heights;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Labels a case does not fill stay null: the one-button case passes "OK" and two nulls.
		const char* labels[3] = {};
		for (size_t i = 0; i < c.buttons.size(); i++)
			labels[i] = c.buttons[i];
		BAlert* alert
			= new BAlert(c.what, c.text, labels[0], labels[1], labels[2], B_WIDTH_AS_USUAL, c.type);
		// With a null invoker Go returns at once, leaving this thread free to inspect the alert
		// and press its key.
		alert->Go(nullptr);
		std::optional<BPrivate::DeskWindow> shown;
		ASSERT_TRUE(display->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) {
				// The window is found by its title, and may be listed before it has a picture, so
				// the width is checked too.
				shown = d.Find(c.what);
				return shown && d.ImageOf(shown->id).width > 0;
			},
			kWait));
		// Where the text and the buttons stand in the alert's window.
		BRect text;
		std::vector<BRect> buttons;
		// A view's bounds are in its own coordinates; going through the screen moves them to the
		// window's, which the picture shares.
		auto inWindow = [](BView* view) {
			BPoint origin(0, 0);
			view->ConvertToScreen(&origin);
			view->Window()->ConvertFromScreen(&origin);
			return view->Bounds().OffsetToCopy(origin.x, origin.y);
		};
		// The alert runs in its own thread, so its views are measured under its lock.
		ASSERT_TRUE(alert->Lock());
		text = inWindow(alert->TextView());
		for (size_t i = 0; i < c.buttons.size(); i++)
			buttons.push_back(inWindow(alert->ButtonAt(int32(i))));
		alert->Unlock();

		const BPrivate::PixelImage image = display->ImageOf(shown->id);
		EXPECT_EQ(PlainQuotes(OcrText(image, text)), c.text);
		for (size_t i = 0; i < c.buttons.size(); i++) {
			// The inset of 3 keeps the button's edge out of what is read as a single line.
			EXPECT_EQ(
				OcrText(image, buttons[i].InsetByCopy(3, 3), OcrLayout::kLine, 5), c.buttons[i]);
		}
		heights.push_back(shown->frame.Height());

		// The alert must be gone before the next case puts up its own.
		display->Press(B_ENTER);
		ASSERT_TRUE(display->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) { return !d.Find(c.what); }, kWait));
	}
	// Relies on the order of the cases: the short text first, the long one second.
	EXPECT_GT(heights[1], heights[0]) << "the longer text's alert grows";

	// The loop has to return and its thread be joined before the application it runs is deleted.
	app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

}  // namespace
}  // namespace pixeltest
