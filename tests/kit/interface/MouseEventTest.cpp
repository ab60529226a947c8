// The pointer as views see it: moves with their transit, releases, the
// event masks that widen what a view hears, and where GetMouse says the
// pointer is.
#include <HeadlessApp.h>

#include <LooperSync.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// Logs its mouse hooks as "name what x,y", into a log shared by the views
// of a window; the test reads it with the window locked.
class PointerView : public BView {
public:
	PointerView(BRect frame, const char* name, std::vector<std::string>* log)
		: BView(frame, name, B_FOLLOW_NONE, 0),
		  fLog(log)
	{
	}
	void MouseDown(BPoint where) override
	{
		_Log("down", where);
		if (maskOnDown != 0)
			maskResult = SetMouseEventMask(maskOnDown, B_LOCK_WINDOW_FOCUS);
	}
	void MouseUp(BPoint where) override { _Log("up", where); }
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override
	{
		static const char* const kTransits[] = {"entered", "inside", "exited", "outside"};
		_Log(kTransits[transit], where);
		EXPECT_EQ(dragMessage, nullptr);
	}

	uint32 maskOnDown = 0;
	status_t maskResult = B_OK;

private:
	void _Log(const char* what, BPoint where)
	{
		fLog->push_back(std::string(Name()) + " " + what + " " + std::to_string(int(where.x)) + ","
			+ std::to_string(int(where.y)));
	}

	std::vector<std::string>* fLog;
};

// A window of 80 by 20 cells, centred on the screen: its title row is
// row 1. Two views on the first two content rows (screen rows 2 and 3):
// left covers columns 0 to 19, right columns 40 to 59.
class MouseEventTest : public ::testing::Test {
protected:
	MouseEventTest()
	{
		window = new BWindow(BRect(100, 100, 500, 500), "Pointer", B_TITLED_WINDOW, 0);
		left = new PointerView(BRect(0, 0, 99, 39), "left", &log);
		right = new PointerView(BRect(200, 0, 299, 39), "right", &log);
		window->AddChild(left);
		window->AddChild(right);
		window->Show();
		EXPECT_TRUE(app.Screen().WaitForText("Pointer", HeadlessApp::kWait));
	}

	// What the views logged since the last call.
	std::vector<std::string> Logged()
	{
		EXPECT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
		std::vector<std::string> logged;
		HeadlessApp::Locked(window, [&] { logged.swap(log); });
		return logged;
	}

	HeadlessApp app;
	BWindow* window;
	PointerView* left;
	PointerView* right;
	std::vector<std::string> log;  // guarded by the window's lock
};

}  // namespace

TEST_F(MouseEventTest, MovesTellEachViewWhetherThePointerEnteredStayedOrLeft)
{
	using Log = std::vector<std::string>;
	struct Step {
		int column;
		int row;
		Log expected;
	};
	// Cell (c, r) is the pixel (5c + 2, 20(r - 2) + 10) of the window.
	const Step steps[] = {
		{1, 2, Log{"left entered 7,10"}},
		{2, 3, Log{"left inside 12,30"}},
		{41, 2, Log{"left exited 207,10", "right entered 7,10"}},
		// Over the window but none of the two, then out of the window.
		{70, 10, Log{"right exited 152,170"}},
		{42, 3, Log{"right entered 12,30"}},
		{42, 0, Log{"right exited 12,-30"}},
	};
	for (const Step& step : steps) {
		app.Screen().MouseMove(step.column, step.row);
		EXPECT_EQ(Logged(), step.expected) << step.column << "," << step.row;
	}
}

TEST_F(MouseEventTest, AMouseEventMaskKeepsThePointerUntilTheRelease)
{
	HeadlessApp::Locked(window, [&] {
		left->maskOnDown = B_POINTER_EVENTS;
		// Not while no button is held.
		EXPECT_EQ(right->SetMouseEventMask(B_POINTER_EVENTS), B_ERROR);
	});
	app.Screen().MouseDown(1, 2);
	app.Screen().MouseMove(41, 2, B_PRIMARY_MOUSE_BUTTON);
	app.Screen().MouseMove(42, 2, B_PRIMARY_MOUSE_BUTTON);
	// Let go over the title row, outside the content: the window still
	// has the pointer, and the view with the mask hears of it.
	app.Screen().MouseMove(1, 1, B_PRIMARY_MOUSE_BUTTON);
	app.Screen().MouseUp(1, 1);
	EXPECT_EQ(Logged(),
		(std::vector<std::string>{"left down 7,10", "left exited 207,10", "right entered 7,10",
			"right inside 12,10", "left outside 212,10", "right exited -192,-10",
			"left outside 7,-10", "left up 7,-10"}));
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(left->maskResult, B_OK); });

	// After the release the mask is gone, and a release over a view
	// reaches that view alone.
	app.Screen().MouseDown(41, 2);
	app.Screen().MouseMove(1, 2);
	app.Screen().MouseUp(1, 2);
	EXPECT_EQ(Logged(),
		(std::vector<std::string>{
			"right down 7,10", "right exited -192,10", "left entered 7,10", "left up 7,10"}));
}

TEST_F(MouseEventTest, AnEventMaskHearsEveryMoveAndGetMouseSaysWhereThePointerIs)
{
	auto& screen = app.Screen();
	EXPECT_FALSE(screen.MovesWanted());
	HeadlessApp::Locked(window, [&] { right->SetEventMask(B_POINTER_EVENTS); });
	EXPECT_TRUE(screen.MovesWanted());
	EXPECT_EQ(right->EventMask(), uint32(B_POINTER_EVENTS));

	screen.MouseMove(1, 2);
	screen.MouseMove(1, 3, B_SECONDARY_MOUSE_BUTTON);
	EXPECT_EQ(Logged(),
		(std::vector<std::string>{"left entered 7,10", "right outside -192,10", "left inside 7,30",
			"right outside -192,30"}));
	HeadlessApp::Locked(window, [&] {
		BPoint where;
		uint32 buttons = 0;
		right->GetMouse(&where, &buttons);
		EXPECT_EQ(where, BPoint(-192.5f, 30));
		EXPECT_EQ(buttons, uint32(B_SECONDARY_MOUSE_BUTTON));
		left->GetMouse(&where, &buttons, false);
		EXPECT_EQ(where, BPoint(7.5f, 30));
	});

	// The display stops asking for every move once no view wants them.
	HeadlessApp::Locked(window, [&] { right->SetEventMask(0); });
	EXPECT_FALSE(screen.MovesWanted());
	HeadlessApp::Locked(window, [&] { right->SetEventMask(B_POINTER_EVENTS); });
	EXPECT_TRUE(screen.MovesWanted());
	HeadlessApp::Locked(window, [&] { window->RemoveChild(right); });
	EXPECT_FALSE(screen.MovesWanted());
	delete right;
}

TEST(MouseBetweenWindows, AWindowThePointerLeavesTellsItsView)
{
	HeadlessApp app;
	std::vector<std::string> firstLog;
	std::vector<std::string> secondLog;
	// Side by side at their frames: columns 0 to 39 and 40 to 79, title
	// rows on row 0.
	BWindow* first = new BWindow(BRect(0, 20, 199, 99), "First", B_TITLED_WINDOW, 0);
	BWindow* second = new BWindow(BRect(200, 20, 399, 99), "Second", B_TITLED_WINDOW, 0);
	first->AddChild(new PointerView(BRect(0, 0, 199, 79), "one", &firstLog));
	second->AddChild(new PointerView(BRect(0, 0, 199, 79), "two", &secondLog));
	first->Show();
	second->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] First", HeadlessApp::kWait));
	ASSERT_TRUE(app.Screen().WaitForText("[x] Second", HeadlessApp::kWait));

	app.Screen().MouseMove(10, 2);
	app.Screen().MouseMove(50, 2);
	ASSERT_TRUE(BPrivate::SyncLooper(first, kSyncTimeout));
	ASSERT_TRUE(BPrivate::SyncLooper(second, kSyncTimeout));
	HeadlessApp::Locked(first, [&] {
		EXPECT_EQ(firstLog, (std::vector<std::string>{"one entered 52,30", "one exited 252,30"}));
	});
	HeadlessApp::Locked(
		second, [&] { EXPECT_EQ(secondLog, (std::vector<std::string>{"two entered 52,30"})); });
}
