// Windows that programs move, resize and zoom: where the terminal shows
// them, the views that follow, the hooks and the limits.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <LooperSync.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs its frame hooks; the test reads the log with the window locked.
class FrameWindow : public BWindow {
public:
	FrameWindow()
		: BWindow(BRect(0, 0, 200, 100), "Frames", B_TITLED_WINDOW, 0)
	{
	}
	void FrameMoved(BPoint where) override
	{
		log.push_back("moved " + std::to_string(int(where.x)) + "," + std::to_string(int(where.y)));
	}
	void FrameResized(float width, float height) override
	{
		log.push_back("resized " + std::to_string(int(width)) + "x" + std::to_string(int(height)));
	}
	std::vector<std::string> log;
};

class WindowFrameTest : public ::testing::Test {
protected:
	WindowFrameTest()
	{
		window = new FrameWindow;
		corner = new MarkerView(BRect(150, 80, 200, 100), "corner");
		corner->SetResizingMode(B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
		window->AddChild(corner);
		window->Show();
		// At (0, 0) its title row would be above the screen: it is centred.
		EXPECT_TRUE(app.Screen().WaitForText("[x] Frames", HeadlessApp::kWait));
	}

	// Waits until the title's close box shows at the cell.
	bool TitleAt(int column, int row)
	{
		return app.Screen().WaitFor(
			[column, row](const BPrivate::ScreenFrame& frame) {
				return frame.screen.RowText(row).substr(column, 10) == " [x] Frame";
			},
			HeadlessApp::kWait);
	}

	HeadlessApp app;
	FrameWindow* window;
	MarkerView* corner;
};

}  // namespace

TEST_F(WindowFrameTest, MovedAndResizedWindowsGoToTheirFrameAndTheirViewsFollow)
{
	EXPECT_TRUE(TitleAt(20, 9));
	// Content at x 50 and y 60: column 10, row 3, under the title row.
	HeadlessApp::Locked(window, [&] { window->MoveTo(50, 60); });
	EXPECT_TRUE(TitleAt(10, 2));

	HeadlessApp::Locked(window, [&] {
		window->ResizeBy(100, 40);
		EXPECT_EQ(window->Frame(), BRect(50, 60, 350, 200));
		EXPECT_EQ(window->Bounds(), BRect(0, 0, 300, 140));
		EXPECT_EQ(corner->Frame(), BRect(250, 120, 300, 140));
		window->MoveBy(0, 0);
		window->ResizeTo(300, 140);
		EXPECT_EQ(window->log, (std::vector<std::string>{"moved 50,60", "resized 300x140"}));
	});
	// 60 by 7 cells now, the corner marker at column 50, content row 6.
	EXPECT_TRUE(app.Screen().WaitFor(
		[](const BPrivate::ScreenFrame& frame) {
			return frame.screen.RowText(3 + 6).substr(10 + 50, 7) == " corner";
		},
		HeadlessApp::kWait));

	// Where it would not fit, it is centred again.
	HeadlessApp::Locked(window, [&] { window->MoveTo(200, 60); });
	EXPECT_TRUE(TitleAt(10, 8));
}

TEST_F(WindowFrameTest, SizeLimitsHoldForEveryResize)
{
	HeadlessApp::Locked(window, [&] {
		// Limits that leave out the size the window has resize it now.
		window->SetSizeLimits(50, 150, 30, 80);
		EXPECT_EQ(window->Bounds(), BRect(0, 0, 150, 80));
		float minWidth, maxWidth, minHeight, maxHeight;
		window->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
		EXPECT_EQ(minWidth, 50);
		EXPECT_EQ(maxWidth, 150);
		EXPECT_EQ(minHeight, 30);
		EXPECT_EQ(maxHeight, 80);

		struct Case {
			float width;
			float height;
			BRect bounds;
		};
		const Case cases[] = {
			{400, 400, BRect(0, 0, 150, 80)},
			{10, 10, BRect(0, 0, 50, 30)},
			{100, 60, BRect(0, 0, 100, 60)},
		};
		for (const Case& c : cases) {
			window->ResizeTo(c.width, c.height);
			EXPECT_EQ(window->Bounds(), c.bounds) << c.width << "x" << c.height;
		}
	});
}

TEST_F(WindowFrameTest, ZoomFillsTheScreenAndZoomingAgainGoesBack)
{
	HeadlessApp::Locked(window, [&] {
		window->MoveTo(50, 60);
		window->Zoom();
		// The whole screen of 80 by 24 cells, under the title row.
		EXPECT_EQ(window->Frame(), BRect(0, 20, 399, 479));
	});
	EXPECT_TRUE(TitleAt(0, 0));
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(corner->Frame(), BRect(349, 439, 399, 459));
		window->Zoom();
		EXPECT_EQ(window->Frame(), BRect(50, 60, 250, 160));
		EXPECT_EQ(corner->Frame(), BRect(150, 80, 200, 100));

		// No larger than the zoom limits or the size limits.
		window->SetZoomLimits(300, 100);
		window->SetSizeLimits(0, 250, 0, 1000);
		window->Zoom();
		EXPECT_EQ(window->Frame(), BRect(0, 20, 250, 120));
	});
}

// The screen's coordinates are the window's plus the window's frame, for
// the window's views and the window alike, and they follow a move.
TEST_F(WindowFrameTest, ViewsConvertToTheScreenThroughTheWindowsFrame)
{
	HeadlessApp::Locked(window, [&] {
		window->MoveTo(50, 60);
		struct Case {
			BPoint inView;
			BPoint onScreen;
		} cases[] = {{BPoint(0, 0), BPoint(200, 140)}, {BPoint(10, 5), BPoint(210, 145)}};
		for (const Case& c : cases) {
			EXPECT_EQ(corner->ConvertToScreen(c.inView), c.onScreen);
			EXPECT_EQ(corner->ConvertFromScreen(c.onScreen), c.inView);
		}
		EXPECT_EQ(corner->ConvertToScreen(corner->Bounds()), BRect(200, 140, 250, 160));
		EXPECT_EQ(corner->ConvertFromScreen(BRect(200, 140, 250, 160)), corner->Bounds());
		EXPECT_EQ(window->ConvertToScreen(BPoint(1, 2)), BPoint(51, 62));
		EXPECT_EQ(window->ConvertFromScreen(BRect(51, 62, 60, 70)), BRect(1, 2, 10, 10));
	});
}
