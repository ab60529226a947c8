// Views that change place and size: resizing modes, frame events and
// scrolling.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <LooperSync.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

std::string Describe(BRect rect)
{
	return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", "
		+ std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

// Logs its frame events, when it asks for them.
class FrameView : public BView {
public:
	FrameView(
		BRect frame, const char* name, uint32 mode, uint32 flags, std::vector<std::string>* log)
		: BView(frame, name, mode, flags),
		  fLog(log)
	{
	}
	void FrameResized(float width, float height) override
	{
		fLog->push_back(std::string(Name()) + " resized " + std::to_string(int(width)) + "x"
			+ std::to_string(int(height)));
	}
	void FrameMoved(BPoint where) override
	{
		fLog->push_back(std::string(Name()) + " moved " + std::to_string(int(where.x)) + ","
			+ std::to_string(int(where.y)));
	}

private:
	std::vector<std::string>* fLog;
};

}  // namespace

TEST(ViewResizing, ChildrenFollowTheirParentByResizingMode)
{
	struct Case {
		const char* what;
		uint32 mode;
		float dx;
		float dy;
		BRect expected;
	};
	// The child is at (20, 30, 40, 50) of a parent of 100 by 100.
	const Case cases[] = {
		{"none stays", B_FOLLOW_NONE, 40, 20, BRect(20, 30, 40, 50)},
		{"left top stays", B_FOLLOW_LEFT | B_FOLLOW_TOP, 40, 20, BRect(20, 30, 40, 50)},
		{"right bottom moves", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 40, 20, BRect(60, 50, 80, 70)},
		{"right top moves across", B_FOLLOW_RIGHT | B_FOLLOW_TOP, 40, 20, BRect(60, 30, 80, 50)},
		{"left right stretches", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, 40, 20, BRect(20, 30, 80, 50)},
		{"top bottom stretches", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, 40, 20,
			BRect(20, 30, 40, 70)},
		{"centres stay centred", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, 40, 20,
			BRect(40, 40, 60, 60)},
		{"all stretches", B_FOLLOW_ALL, 40, 20, BRect(20, 30, 80, 70)},
		{"all shrinks", B_FOLLOW_ALL, -10, -5, BRect(20, 30, 30, 45)},
		{"right bottom follows a shrink", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, -10, -5,
			BRect(10, 25, 30, 45)},
	};
	for (const Case& c : cases) {
		BView parent(BRect(0, 0, 100, 100), "parent", B_FOLLOW_NONE, 0);
		BView* child = new BView(BRect(20, 30, 40, 50), "child", c.mode, 0);
		parent.AddChild(child);
		parent.ResizeBy(c.dx, c.dy);
		EXPECT_EQ(child->Frame(), c.expected) << c.what << ": " << Describe(child->Frame());
	}
}

TEST(ViewResizing, FrameEventsReachOnlyViewsThatAskAndFollowTheTree)
{
	std::vector<std::string> log;
	FrameView parent(BRect(0, 0, 100, 100), "parent", B_FOLLOW_NONE, B_FRAME_EVENTS, &log);
	FrameView* panel
		= new FrameView(BRect(0, 0, 100, 80), "panel", B_FOLLOW_ALL, B_FRAME_EVENTS, &log);
	FrameView* corner = new FrameView(
		BRect(80, 60, 100, 80), "corner", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, B_FRAME_EVENTS, &log);
	FrameView* quiet = new FrameView(BRect(0, 0, 10, 10), "quiet", B_FOLLOW_ALL, 0, &log);
	parent.AddChild(panel);
	panel->AddChild(corner);
	panel->AddChild(quiet);

	parent.ResizeTo(150, 120);
	// The grandchild follows the child that follows the parent; the one
	// without B_FRAME_EVENTS is resized as well, but not told.
	EXPECT_EQ(log,
		(std::vector<std::string>{
			"corner moved 130,80", "panel resized 150x100", "parent resized 150x120"}));
	EXPECT_EQ(corner->Frame(), BRect(130, 80, 150, 100));
	EXPECT_EQ(quiet->Frame(), BRect(0, 0, 60, 30));

	// Moving a view leaves its children where they are in it; the same
	// size or place again tells nobody anything.
	log.clear();
	panel->MoveTo(5, 6);
	panel->MoveBy(0, 0);
	parent.ResizeTo(150, 120);
	EXPECT_EQ(log, (std::vector<std::string>{"panel moved 5,6"}));
	EXPECT_EQ(corner->Frame(), BRect(130, 80, 150, 100));
	BPoint point(0, 0);
	corner->ConvertToScreen(&point);
	EXPECT_EQ(point, BPoint(135, 86));
}

TEST(ViewScrolling, ScrollingMovesTheBoundsAndTheCoordinates)
{
	BView parent(BRect(0, 0, 200, 200), "parent", B_FOLLOW_NONE, 0);
	BView* view = new BView(BRect(10, 20, 110, 70), "view", B_FOLLOW_NONE, 0);
	parent.AddChild(view);
	view->ScrollTo(30, 40);
	EXPECT_EQ(view->Bounds(), BRect(30, 40, 130, 90));
	EXPECT_EQ(view->Frame(), BRect(10, 20, 110, 70));
	// The bounds' left top is where the frame's is.
	EXPECT_EQ(view->ConvertToParent(BPoint(30, 40)), BPoint(10, 20));
	EXPECT_EQ(view->ConvertFromParent(BPoint(10, 20)), BPoint(30, 40));
	EXPECT_EQ(view->ConvertToParent(view->Bounds()), view->Frame());
	EXPECT_EQ(view->ConvertFromParent(view->Frame()), view->Bounds());
	view->ScrollBy(-30, 5);
	EXPECT_EQ(view->Bounds().LeftTop(), BPoint(0, 45));
}

TEST(ViewScrolling, ScrolledChildrenAreDrawnAndClickedWhereTheyShow)
{
	HeadlessApp app;
	BWindow* window = new BWindow(BRect(100, 100, 500, 500), "Scrolling", B_TITLED_WINDOW, 0);
	BView* pane = new BView(BRect(0, 0, 400, 200), "pane", B_FOLLOW_NONE, 0);
	MarkerView* marker = new MarkerView(BRect(100, 100, 200, 119), "marker");
	pane->AddChild(marker);
	window->AddChild(pane);
	window->Show();
	// The window is 80 by 20 cells, centred on an 80 by 24 screen: its
	// content starts on row 2. The marker is at column 20, content row 5.
	ASSERT_TRUE(app.Screen().WaitForText(" marker", HeadlessApp::kWait));
	int column;
	int row;
	ASSERT_TRUE(app.Screen().Find("marker", &column, &row));
	EXPECT_EQ(column, 21);
	EXPECT_EQ(row, 2 + 5);

	// Scrolled by 50 to the right and 40 down, it shows 10 columns to the
	// left and 2 rows higher.
	HeadlessApp::Locked(window, [&] { pane->ScrollBy(50, 40); });
	ASSERT_TRUE(app.Screen().WaitFor(
		[](const BPrivate::ScreenFrame& frame) {
			return frame.screen.RowText(2 + 3).substr(10, 7) == " marker";
		},
		HeadlessApp::kWait));
	app.Screen().Click(11, 2 + 3);
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	HeadlessApp::Locked(window, [&] {
		ASSERT_EQ(marker->clicks.size(), 1u);
		// The middle of the cell, in the marker's own coordinates.
		EXPECT_EQ(marker->clicks[0], BPoint(11 * 5 + 2.5f + 50 - 100, 3 * 20 + 10 + 40 - 100));
	});
}
