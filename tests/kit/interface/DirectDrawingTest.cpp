// Drawing outside Draw: from a view's own hooks and from another thread
// that locks the window, shown once flushed, clipped to the view, and kept
// until the view is drawn again.
#include <HeadlessApp.h>

#include <LooperSync.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;
constexpr rgb_color kRed = {200, 0, 0, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};

// White in Draw; a click paints a red cell where it lands, and a wider
// red stripe that its bounds cut off.
class SketchView : public BView {
public:
	explicit SketchView(BRect frame)
		: BView(frame, "sketch", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}
	void Draw(BRect) override
	{
		SetHighColor(kWhite);
		FillRect(Bounds());
	}
	void MouseDown(BPoint where) override
	{
		SetHighColor(kRed);
		FillRect(BRect(where.x - 2, where.y - 2, where.x + 2, where.y + 2));
	}
};

// The window is centred on the 80 by 24 screen: content from row 2. The
// sketch covers columns 10 to 29 and content rows 1 and 2; a second view
// below it, columns 0 to 9 and content row 5.
class DirectDrawingTest : public ::testing::Test {
protected:
	DirectDrawingTest()
	{
		window = new BWindow(BRect(100, 100, 500, 500), "Direct", B_TITLED_WINDOW, 0);
		sketch = new SketchView(BRect(50, 20, 149, 59));
		other = new SketchView(BRect(0, 100, 49, 119));
		window->AddChild(sketch);
		window->AddChild(other);
		window->Show();
		EXPECT_TRUE(app.Screen().WaitFor(
			[](const BPrivate::ScreenFrame& frame) {
				return frame.screen.At(10, 3).style.back == kWhite;
			},
			HeadlessApp::kWait));
	}

	bool WaitForGround(int column, int row, rgb_color colour)
	{
		return app.Screen().WaitFor(
			[=](const BPrivate::ScreenFrame& frame) {
				return frame.screen.At(column, row).style.back == colour;
			},
			HeadlessApp::kWait);
	}

	rgb_color Ground(int column, int row)
	{
		return app.Screen().Frame().screen.At(column, row).style.back;
	}

	HeadlessApp app;
	BWindow* window;
	SketchView* sketch;
	SketchView* other;
};

}  // namespace

TEST_F(DirectDrawingTest, DrawingInAHookShowsWhenTheMessageIsHandled)
{
	app.Screen().Click(15, 3);
	EXPECT_TRUE(WaitForGround(15, 3, kRed));
	EXPECT_EQ(Ground(14, 3), kWhite);
	EXPECT_EQ(Ground(16, 3), kWhite);
}

TEST_F(DirectDrawingTest, AnotherThreadDrawsWithTheLockAndFlushShowsIt)
{
	ASSERT_TRUE(sketch->LockLooper());
	sketch->SetHighColor(kRed);
	// From the sketch's left edge to past its right one: clipped to it.
	sketch->FillRect(BRect(0, 20, 400, 39));
	sketch->Flush();
	sketch->UnlockLooper();
	ASSERT_TRUE(WaitForGround(29, 4, kRed));
	EXPECT_EQ(Ground(10, 4), kRed);
	EXPECT_EQ(Ground(30, 4), ui_color(B_PANEL_BACKGROUND_COLOR));
	EXPECT_EQ(Ground(10, 3), kWhite);

	// It stays while other views draw again, and goes when the sketch does.
	HeadlessApp::Locked(window, [&] { other->Invalidate(); });
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	EXPECT_EQ(Ground(29, 4), kRed);
	HeadlessApp::Locked(window, [&] { other->Invalidate(); });
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	EXPECT_EQ(Ground(29, 4), kRed);
	HeadlessApp::Locked(window, [&] { sketch->Invalidate(); });
	EXPECT_TRUE(WaitForGround(29, 4, kWhite));
}
