// A window's image is the one its display shows, not a copy: while the
// window draws on it the display's backend takes nothing of it, and what the
// backend met being drawn comes with the window's Present, so no part of it
// is lost.
#include <Application.h>
#include <Window.h>

#include "OffscreenDisplay.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::milliseconds kWait{10000};

TEST(PixelImage, WhatTheBackendMeetsBeingDrawnComesWithThePresent)
{
	Watchdog dog(std::chrono::seconds(60), "image hand-over");
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new BApplication("application/x-vnd.Trellwick-image");
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	ASSERT_NE(display, nullptr);
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	auto* window = new BWindow(BRect(50, 50, 149, 99), "Image", B_TITLED_WINDOW, 0);
	window->Show();
	std::optional<BPrivate::DeskWindow> shown;
	ASSERT_TRUE(display->WaitFor(
		[&](BPrivate::OffscreenDisplay& d) {
			shown = d.Find("Image");
			return shown && d.ImageOf(shown->id).width == 100;
		},
		kWait));
	// The window's lock keeps it from drawing; what it showed is taken.
	ASSERT_TRUE(window->Lock());
	auto image = std::make_shared<BPrivate::PixelImage>(display->ImageOf(shown->id));
	std::vector<BRect> taken;
	auto take = [&](bool whole) {
		return display->TakeImage(
			shown->id, whole, [&](const BPrivate::PixelImage& from, BRect changed) {
				EXPECT_EQ(&from, image.get());
				taken.push_back(changed);
			});
	};
	display->TakeImage(shown->id, false, [](const BPrivate::PixelImage&, BRect) {});
	EXPECT_FALSE(take(false));

	// Being drawn on: nothing, not even all of it for a new surface, until
	// the drawing is done.
	display->StartDrawing(window, image);
	EXPECT_FALSE(take(true));
	EXPECT_FALSE(take(false));
	EXPECT_TRUE(taken.empty());
	display->Present(window, BRect(10, 10, 19, 19));
	ASSERT_TRUE(take(false));
	EXPECT_EQ(taken.back(), BRect(0, 0, 99, 49));
	EXPECT_FALSE(take(false));

	// A part presented and not taken yet when the window draws again comes
	// with the next Present, even one that changed nothing.
	display->StartDrawing(window, image);
	display->Present(window, BRect(0, 0, 9, 4));
	display->StartDrawing(window, image);
	EXPECT_FALSE(take(false));
	display->Present(window, BRect());
	ASSERT_TRUE(take(false));
	EXPECT_EQ(taken.back(), BRect(0, 0, 9, 4));
	// Presented parts are kept within the image.
	display->StartDrawing(window, image);
	display->Present(window, BRect(90, 40, 200, 200));
	ASSERT_TRUE(take(false));
	EXPECT_EQ(taken.back(), BRect(90, 40, 99, 49));

	window->Quit();
	app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

}  // namespace
