#pragma once
// PixelWizardTest: the program's own application on the offscreen window
// display, its wizard window rendered into memory as it would be on the
// desktop, HOME pointing at a folder of the test's own and standard output
// going to a file.
//
// Clicks and keys go to the display as the desktop would send them; Settle
// waits until the window has handled them and shown what they changed.
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <TextControl.h>
#include <Window.h>

#include <LooperSync.h>

#include "OffscreenDisplay.h"
#include "PixelColour.h"
#include "TemporaryHome.h"
#include "Watchdog.h"
#include "WizardFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace pixeltest {

inline constexpr std::chrono::milliseconds kWait{10000};

class PixelWizardTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_FALSE(fHome.Path().empty());
		fOutput
			= std::make_unique<wizardtest::StdoutCapture>(fHome.Outside().Path() + "/stdout.txt");
		BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
		fApp = new wizardtest::WatchedApp();
		fDisplay = BPrivate::OffscreenDisplay::Current();
		ASSERT_NE(fDisplay, nullptr);
		fApp->Unlock();
		fThread = std::thread([this] { fApp->Run(); });
		ASSERT_TRUE(fDisplay->WaitFor(
			[](BPrivate::OffscreenDisplay& d) {
				auto window = d.Find("Trellwick");
				return window && d.ImageOf(window->id).width > 0;
			},
			kWait));
		fWindow = fApp->WindowAt(0);
		ASSERT_NE(fWindow, nullptr);
		fId = fDisplay->Find("Trellwick")->id;
		ASSERT_TRUE(Settle());
	}

	void TearDown() override
	{
		if (fThread.joinable()) {
			fApp->PostMessage(B_QUIT_REQUESTED);
			fThread.join();
		}
		delete fApp;
		BPrivate::SetDisplayFactory(nullptr);
		fOutput->Stop();
		if (HasFailure())
			std::fprintf(stderr, "standard output of the test:\n%s", fOutput->Text().c_str());
	}

	// Everything sent to the window has been handled, and what it drew
	// shown: a click's control posts its command, whose handling asks for
	// a render, each behind the marker before.
	bool Settle()
	{
		for (int i = 0; i < 4; i++) {
			if (!BPrivate::SyncLooper(fWindow, 10000000))
				return false;
		}
		return true;
	}

	BPrivate::PixelImage Image() const { return fDisplay->ImageOf(fId); }

	template <typename Function>
	void Locked(Function function)
	{
		ASSERT_TRUE(fWindow->Lock());
		function();
		fWindow->Unlock();
	}

	// A view's bounds in the window's pixels.
	BRect FrameOf(const char* name, BView* page = nullptr)
	{
		BRect frame;
		Locked([&] {
			BView* view = page != nullptr ? page->FindView(name) : fWindow->FindView(name);
			ASSERT_NE(view, nullptr) << name;
			BPoint origin(0, 0);
			view->ConvertToScreen(&origin);
			fWindow->ConvertFromScreen(&origin);
			frame = view->Bounds().OffsetByCopy(origin.x, origin.y);
		});
		return frame;
	}

	BView* Page(const char* name)
	{
		BView* page = nullptr;
		Locked([&] { page = fWindow->FindView(name); });
		return page;
	}

	void Click(BPoint where)
	{
		fDisplay->Click(fId, where);
		ASSERT_TRUE(Settle());
	}
	void Press(char byte, int32 modifiers = 0)
	{
		fDisplay->Press(byte, modifiers);
		ASSERT_TRUE(Settle());
	}

	// How many pixels of the rectangle satisfy the test.
	template <typename Test>
	static int Count(const BPrivate::PixelImage& image, BRect rect, Test test)
	{
		return CountPixels(image, rect, test);
	}

	TemporaryHome fHome;
	std::unique_ptr<wizardtest::StdoutCapture> fOutput;
	wizardtest::WatchedApp* fApp = nullptr;
	BPrivate::OffscreenDisplay* fDisplay = nullptr;
	BWindow* fWindow = nullptr;
	uint64 fId = 0;
	std::thread fThread;
	Watchdog fDog{std::chrono::seconds(60), "offscreen wizard"};
};

}  // namespace pixeltest
