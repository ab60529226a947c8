// What the desktop's input method composes shows in the focused text field
// or text view at its caret, underlined, and becomes the text only when the
// input method hands it over as typing.
#include "PixelWizardFixture.h"

#include <TextControl.h>
#include <TextView.h>

namespace pixeltest {
namespace {

class PixelInputMethod : public ::testing::TestWithParam<bool> {};

TEST_P(PixelInputMethod, ComposingShowsAtTheCaretUntilItIsTyped)
{
	const bool inField = GetParam();
	Watchdog dog(std::chrono::seconds(60), "input method");
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new BApplication("application/x-vnd.Trellwick-input-method");
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	ASSERT_NE(display, nullptr);
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	auto* window = new BWindow(BRect(50, 50, 249, 99), "Composing", B_TITLED_WINDOW, 0);
	// A field, or a text view where the field shows its text.
	BTextView* view = nullptr;
	if (inField) {
		auto* field = new BTextControl(BRect(10, 10, 189, 34), "name", nullptr, "ab", nullptr);
		window->AddChild(field);
		field->MakeFocus();
		view = field->TextView();
	} else {
		const BRect frame(13, 14, 186, 30);
		view = new BTextView(frame, "text", frame.OffsetToCopy(0, 0), B_FOLLOW_NONE, B_WILL_DRAW);
		view->SetText("ab");
		window->AddChild(view);
		view->MakeFocus();
	}
	window->Show();
	// The field after "ab".
	const BRect afterText(40, 14, 186, 30);
	auto inkThere = [&](BPrivate::OffscreenDisplay& d) {
		const std::optional<BPrivate::DeskWindow> shown = d.Find("Composing");
		if (!shown)
			return -1;
		const BPrivate::PixelImage image = d.ImageOf(shown->id);
		return image.width == 200 ? CountPixels(image, afterText, IsInk) : -1;
	};
	auto text = [&] {
		EXPECT_TRUE(BPrivate::SyncLooper(window, 10000000));
		EXPECT_TRUE(window->Lock());
		const std::string now = view->Text();
		window->Unlock();
		return now;
	};
	ASSERT_TRUE(display->WaitFor([&](auto& d) { return inkThere(d) == 0; }, kWait));
	// The caret after the text, nothing selected.
	display->Press(B_END);

	display->Compose("composing text", 3);
	EXPECT_TRUE(display->WaitFor([&](auto& d) { return inkThere(d) > 20; }, kWait));
	EXPECT_EQ(text(), "ab");

	// Stopped: gone, and nothing typed.
	display->Compose("", 0);
	EXPECT_TRUE(display->WaitFor([&](auto& d) { return inkThere(d) == 0; }, kWait));
	EXPECT_EQ(text(), "ab");

	// What it made comes as keys.
	display->Compose("日本", 6);
	display->Compose("", 0);
	display->Type("日本");
	EXPECT_EQ(text(), "ab日本");

	ASSERT_TRUE(window->Lock());
	window->Quit();
	app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
	Views, PixelInputMethod, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
		return info.param ? std::string("TextControl") : std::string("TextView");
	});

}  // namespace
}  // namespace pixeltest
