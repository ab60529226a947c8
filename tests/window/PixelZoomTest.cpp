// A window's zoom on the window display: Zoom() has the manager maximise
// the window and a second one restore it; the manager's maximise and
// restore buttons are B_ZOOM, which calls Zoom() from the frame the window
// had before the manager maximised it; a Zoom(origin, width, height) of the
// program's own that goes elsewhere has the manager's maximise undone.
#include <Application.h>
#include <Window.h>

#include <LooperSync.h>

#include "OffscreenDisplay.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Records each zoom; the default one zooms, a program's own goes to a
// frame of its choosing.
class ZoomWindow : public BWindow {
public:
	using BWindow::Zoom;
	ZoomWindow(const char* title, bool ownZoom)
		: BWindow(BRect(50, 40, 249, 139), title, B_TITLED_WINDOW, 0),
		  fOwnZoom(ownZoom)
	{
	}
	void Zoom(BPoint origin, float width, float height) override
	{
		zooms.push_back(BRect(origin.x, origin.y, origin.x + width, origin.y + height));
		if (fOwnZoom)
			ResizeTo(300, 200);
		else
			BWindow::Zoom(origin, width, height);
	}
	std::vector<BRect> zooms;

private:
	bool fOwnZoom;
};

class PixelZoomTest : public testing::Test {
protected:
	void SetUp() override
	{
		BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
		fApp = new BApplication("application/x-vnd.Trellwick-zoom");
		fDisplay = BPrivate::OffscreenDisplay::Current();
		ASSERT_NE(fDisplay, nullptr);
		fApp->Unlock();
		fLoop = std::thread([this] { fApp->Run(); });
	}
	void TearDown() override
	{
		fApp->PostMessage(B_QUIT_REQUESTED);
		fLoop.join();
		delete fApp;
		BPrivate::SetDisplayFactory(nullptr);
	}

	// The window shown; its desktop window.
	BPrivate::DeskWindow Show(ZoomWindow* window)
	{
		window->Show();
		std::optional<BPrivate::DeskWindow> shown;
		EXPECT_TRUE(fDisplay->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) {
				shown = d.Find(window->Title());
				return shown.has_value();
			},
			std::chrono::seconds(10)));
		return shown.value_or(BPrivate::DeskWindow{});
	}
	bool Zoomed(const char* title) const
	{
		const std::optional<BPrivate::DeskWindow> shown = fDisplay->Find(title);
		return shown && shown->zoomed;
	}
	static void Sync(BWindow* window) { ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000)); }

	BApplication* fApp = nullptr;
	BPrivate::OffscreenDisplay* fDisplay = nullptr;
	std::thread fLoop;
};

TEST_F(PixelZoomTest, ZoomMaximisesThroughTheManagerAndItsButtonsZoom)
{
	Watchdog dog(std::chrono::seconds(60), "zooms");
	auto* window = new ZoomWindow("Zooms", false);
	const BPrivate::DeskWindow shown = Show(window);
	const BRect desktop = fDisplay->ZoomFrame();
	ASSERT_TRUE(desktop.IsValid());
	const BRect frame(50, 40, 249, 139);

	// The program's zooms: to the desktop, maximised; and back.
	ASSERT_TRUE(window->Lock());
	window->Zoom();
	EXPECT_EQ(window->Frame(), desktop);
	window->Unlock();
	EXPECT_TRUE(Zoomed("Zooms"));
	ASSERT_TRUE(window->Lock());
	window->Zoom();
	EXPECT_EQ(window->Frame(), frame);
	window->Unlock();
	EXPECT_FALSE(Zoomed("Zooms"));

	// The manager maximises it, resizing it first: the window zooms, and a
	// restore goes back to the frame from before the manager's resize.
	fDisplay->ManagerResized(shown.id, 900, 700);
	fDisplay->ManagerZoomed(shown.id, true, frame);
	ASSERT_NO_FATAL_FAILURE(Sync(window));
	EXPECT_TRUE(Zoomed("Zooms"));
	fDisplay->ManagerZoomed(shown.id, false, BRect());
	ASSERT_NO_FATAL_FAILURE(Sync(window));
	EXPECT_FALSE(Zoomed("Zooms"));
	ASSERT_TRUE(window->Lock());
	EXPECT_EQ(window->zooms, (std::vector<BRect>{desktop, frame, desktop, frame}));
	EXPECT_EQ(window->Frame(), frame);
	window->Quit();
}

// The manager knows the size limits, not the zoom limits: a zoom they
// hold is the window's alone, and undoes the manager's maximise.
TEST_F(PixelZoomTest, AZoomWithinTheZoomLimitsIsNotTheManagers)
{
	Watchdog dog(std::chrono::seconds(60), "zoom limits");
	auto* window = new ZoomWindow("Limited", false);
	const BPrivate::DeskWindow shown = Show(window);
	const BRect desktop = fDisplay->ZoomFrame();
	ASSERT_TRUE(window->Lock());
	window->SetZoomLimits(300, 100);
	window->Zoom();
	EXPECT_EQ(
		window->Frame(), BRect(desktop.left, desktop.top, desktop.left + 300, desktop.top + 100));
	EXPECT_FALSE(Zoomed("Limited"));
	window->Zoom();
	// Limited by the size limits alone, the manager maximises it.
	window->SetZoomLimits(5000, 5000);
	window->SetSizeLimits(0, 500, 0, 400);
	window->Zoom();
	EXPECT_EQ(
		window->Frame(), BRect(desktop.left, desktop.top, desktop.left + 500, desktop.top + 400));
	window->Unlock();
	EXPECT_TRUE(Zoomed("Limited"));
	ASSERT_TRUE(window->Lock());
	window->Zoom();
	window->SetZoomLimits(300, 100);
	window->Unlock();

	fDisplay->ManagerZoomed(shown.id, true, BRect(50, 40, 249, 139));
	ASSERT_NO_FATAL_FAILURE(Sync(window));
	EXPECT_FALSE(Zoomed("Limited"));
	ASSERT_TRUE(window->Lock());
	EXPECT_EQ(
		window->Frame(), BRect(desktop.left, desktop.top, desktop.left + 300, desktop.top + 100));
	window->Quit();
}

TEST_F(PixelZoomTest, AZoomOfTheProgramsOwnUndoesTheManagersMaximise)
{
	Watchdog dog(std::chrono::seconds(60), "a zoom of the program's own");
	auto* window = new ZoomWindow("Own zoom", true);
	const BPrivate::DeskWindow shown = Show(window);
	fDisplay->ManagerZoomed(shown.id, true, BRect(50, 40, 249, 139));
	ASSERT_NO_FATAL_FAILURE(Sync(window));
	EXPECT_FALSE(Zoomed("Own zoom"));
	ASSERT_TRUE(window->Lock());
	EXPECT_EQ(window->zooms.size(), 1u);
	EXPECT_EQ(window->Frame().Width(), 300);
	window->Quit();
}

}  // namespace
