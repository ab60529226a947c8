// The view tree, and views as the window draws them and routes clicks to
// them.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <LooperSync.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// Tells which hooks ran, in a log shared by the views of a test.
class LoggingView : public BView {
public:
	LoggingView(const char* name, std::vector<std::string>* log)
		: BView(BRect(0, 0, 10, 10), name, B_FOLLOW_NONE, 0),
		  fLog(log)
	{
	}
	~LoggingView() override { fLog->push_back(std::string("deleted ") + Name()); }
	void AttachedToWindow() override { fLog->push_back(std::string("attached ") + Name()); }
	void AllAttached() override { fLog->push_back(std::string("all attached ") + Name()); }
	void DetachedFromWindow() override { fLog->push_back(std::string("detached ") + Name()); }

private:
	std::vector<std::string>* fLog;
};

std::vector<std::string> Names(const BView* parent)
{
	std::vector<std::string> names;
	for (int32 i = 0; i < parent->CountChildren(); i++)
		names.push_back(parent->ChildAt(i)->Name());
	return names;
}

}  // namespace

TEST(ViewTree, ChildrenKeepTheOrderTheyWereAddedIn)
{
	std::vector<std::string> log;
	BView* root = new LoggingView("root", &log);
	BView* first = new LoggingView("first", &log);
	BView* second = new LoggingView("second", &log);
	BView* between = new LoggingView("between", &log);
	root->AddChild(first);
	root->AddChild(second);
	root->AddChild(between, second);
	EXPECT_EQ(Names(root), (std::vector<std::string>{"first", "between", "second"}));
	EXPECT_EQ(first->NextSibling(), between);
	EXPECT_EQ(second->PreviousSibling(), between);
	EXPECT_EQ(second->NextSibling(), nullptr);
	EXPECT_EQ(between->Parent(), root);

	// A view that already has a parent is not taken twice.
	root->AddChild(first);
	EXPECT_EQ(root->CountChildren(), 3);

	EXPECT_TRUE(root->RemoveChild(between));
	EXPECT_FALSE(root->RemoveChild(between));
	EXPECT_EQ(between->Parent(), nullptr);
	EXPECT_EQ(Names(root), (std::vector<std::string>{"first", "second"}));
	delete between;

	// Deleting a view deletes its children; nothing was ever attached.
	log.clear();
	first->AddChild(new LoggingView("grandchild", &log));
	delete root;
	EXPECT_EQ(log,
		(std::vector<std::string>{
			"deleted root", "deleted first", "deleted grandchild", "deleted second"}));
}

TEST(ViewTree, FindViewAndCoordinates)
{
	BView root(BRect(0, 0, 400, 400), "root", B_FOLLOW_ALL, 0);
	BView* box = new BView(BRect(5, 170, 250, 330), "box", B_FOLLOW_NONE, 0);
	BView* field = new BView(BRect(10, 80, 240, 110), "field", B_FOLLOW_NONE, 0);
	root.AddChild(box);
	box->AddChild(field);
	EXPECT_EQ(root.FindView("field"), field);
	EXPECT_EQ(root.FindView("box"), box);
	EXPECT_EQ(root.FindView("missing"), nullptr);

	EXPECT_EQ(field->Bounds(), BRect(0, 0, 230, 30));
	EXPECT_EQ(field->ConvertToParent(BPoint(1, 2)), BPoint(11, 82));
	EXPECT_EQ(field->ConvertFromParent(BPoint(11, 82)), BPoint(1, 2));
	BPoint point(0, 0);
	field->ConvertToScreen(&point);
	EXPECT_EQ(point, BPoint(15, 250));
	field->ConvertFromScreen(&point);
	EXPECT_EQ(point, BPoint(0, 0));

	box->Hide();
	EXPECT_TRUE(field->IsHidden());
	EXPECT_FALSE(field->IsHidden(box));
	box->Show();
	EXPECT_FALSE(field->IsHidden());
}

// Hide and Show nest: a view hidden twice needs two Shows, and a Show with
// no Hide to undo changes nothing.
TEST(ViewTree, HideAndShowNest)
{
	struct Case {
		const char* calls;  // H for Hide, S for Show, in order
		bool hidden;
	};
	const Case cases[] = {
		{"", false},
		{"H", true},
		{"HS", false},
		{"HHS", true},
		{"HHSS", false},
		{"HSHS", false},
		{"SH", true},
		{"SSH", true},
		{"HSSH", true},
		{"HHHSS", true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.calls);
		BView parent(BRect(0, 0, 50, 50), "parent", B_FOLLOW_NONE, 0);
		BView* child = new BView(BRect(0, 0, 10, 10), "child", B_FOLLOW_NONE, 0);
		parent.AddChild(child);
		for (const char* call = c.calls; *call != '\0'; call++)
			*call == 'H' ? parent.Hide() : parent.Show();
		EXPECT_EQ(parent.IsHidden(), c.hidden);
		EXPECT_EQ(child->IsHidden(), c.hidden);
		EXPECT_FALSE(child->IsHidden(&parent));
	}
}

TEST(ViewTree, AttachingToAWindowReachesTheWholeSubtree)
{
	std::vector<std::string> log;
	BWindow* window = new BWindow(BRect(0, 0, 100, 100), "w", B_TITLED_WINDOW, 0);
	BView* page = new LoggingView("page", &log);
	BView* child = new LoggingView("child", &log);
	page->AddChild(child);
	EXPECT_EQ(child->Window(), nullptr);

	window->AddChild(page);
	EXPECT_EQ(log,
		(std::vector<std::string>{
			"attached page", "attached child", "all attached child", "all attached page"}));
	EXPECT_EQ(child->Window(), window);
	EXPECT_EQ(child->Looper(), window);
	// A view added to the window itself has no parent view.
	EXPECT_EQ(page->Parent(), nullptr);
	EXPECT_EQ(window->FindView("child"), child);

	// A view added later to an attached one is attached at once.
	log.clear();
	BView* late = new LoggingView("late", &log);
	child->AddChild(late);
	EXPECT_EQ(log, (std::vector<std::string>{"attached late", "all attached late"}));

	log.clear();
	EXPECT_TRUE(window->RemoveChild(page));
	EXPECT_EQ(log, (std::vector<std::string>{"detached page", "detached child", "detached late"}));
	EXPECT_EQ(late->Window(), nullptr);
	EXPECT_EQ(late->Looper(), nullptr);
	window->AddChild(page);

	// The window deletes its views with it; it was never shown.
	log.clear();
	window->Quit();
	EXPECT_EQ(log.back(), "deleted late");
	EXPECT_NE(std::find(log.begin(), log.end(), "detached page"), log.end());
}

namespace {

// A window of 80 by 20 content cells centred in an 80 by 24 screen: its
// title row is screen row 1 and its content starts on row 2.
constexpr int kContentTop = 2;

class ViewInWindowTest : public ::testing::Test {
protected:
	ViewInWindowTest()
	{
		window = new BWindow(BRect(100, 100, 500, 500), "Views", B_TITLED_WINDOW, 0);
	}

	void Show()
	{
		window->Show();
		ASSERT_TRUE(app.Screen().WaitForText("Views", HeadlessApp::kWait));
	}

	void Sync() { ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout)); }

	HeadlessApp app;
	BWindow* window;
};

}  // namespace

TEST_F(ViewInWindowTest, HiddenSubtreeIsNeitherDrawnNorClicked)
{
	BView* group = new BView(BRect(0, 0, 200, 100), "group", B_FOLLOW_NONE, B_WILL_DRAW);
	MarkerView* inner = new MarkerView(BRect(100, 40, 150, 55), "inner");
	MarkerView* behind = new MarkerView(BRect(0, 0, 400, 400), "behind");
	window->AddChild(behind);
	window->AddChild(group);
	group->AddChild(inner);
	Show();
	ASSERT_TRUE(app.Screen().WaitForText(" inner", HeadlessApp::kWait));
	int column;
	int row;
	ASSERT_TRUE(app.Screen().Find("inner", &column, &row));
	EXPECT_EQ(column, 21);  // x 100 is column 20, after the focus mark
	EXPECT_EQ(row, kContentTop + 2);

	app.Screen().Click(column, row);
	Sync();
	HeadlessApp::Locked(window, [&] {
		ASSERT_EQ(inner->clicks.size(), 1u);
		// The centre of the cell, in inner's own coordinates.
		EXPECT_EQ(inner->clicks[0], BPoint(21 * 5 + 2.5f - 100, 2 * 20 + 10 - 40));
		group->Hide();
	});
	ASSERT_TRUE(app.Screen().WaitForNoText("inner", HeadlessApp::kWait));
	app.Screen().Click(column, row);
	Sync();
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(inner->clicks.size(), 1u);
		EXPECT_EQ(behind->clicks.size(), 1u);  // the view under it takes the click
		group->Show();
	});
	EXPECT_TRUE(app.Screen().WaitForText(" inner", HeadlessApp::kWait));
}

TEST_F(ViewInWindowTest, LaterSiblingsLieAboveEarlierOnes)
{
	MarkerView* under = new MarkerView(BRect(0, 0, 100, 40), "under");
	MarkerView* over = new MarkerView(BRect(50, 20, 150, 60), "over");
	window->AddChild(under);
	window->AddChild(over);
	Show();
	ASSERT_TRUE(app.Screen().WaitForText(" over", HeadlessApp::kWait));
	// Where they overlap, the later one shows and takes the click.
	const BPrivate::ScreenFrame frame = app.Screen().Frame();
	EXPECT_EQ(frame.screen.At(10, kContentTop + 1).Glyph(), " ");  // over's first cell
	EXPECT_EQ(frame.screen.At(11, kContentTop + 1).Glyph(), "o");
	app.Screen().Click(12, kContentTop + 1);
	app.Screen().Click(2, kContentTop + 1);
	Sync();
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(over->clicks.size(), 1u);
		EXPECT_EQ(under->clicks.size(), 1u);
	});
}

TEST_F(ViewInWindowTest, ChildrenAreClippedToTheirParent)
{
	BView* box = new BView(BRect(0, 0, 100, 20), "box", B_FOLLOW_NONE, B_WILL_DRAW);
	box->SetViewColor(255, 255, 255);
	box->AddChild(new MarkerView(BRect(60, 0, 300, 15), "clipped-away"));
	window->AddChild(box);
	Show();
	ASSERT_TRUE(app.Screen().WaitForText(" clipped", HeadlessApp::kWait));
	const std::vector<std::string> rows = app.Screen().Rows();
	// The box covers columns 0 to 19; the child starts at column 12.
	EXPECT_EQ(rows[kContentTop].substr(0, 22), std::string(12, ' ') + " clipped  ");
	const BPrivate::ScreenFrame frame = app.Screen().Frame();
	EXPECT_EQ(frame.screen.At(19, kContentTop).style.back, (rgb_color{255, 255, 255, 255}));
	EXPECT_EQ(frame.screen.At(20, kContentTop).style.back, ui_color(B_PANEL_BACKGROUND_COLOR));
}

namespace {

// Draws with the program's drawing calls.
class DrawingView : public BView {
public:
	DrawingView()
		: BView(BRect(0, 0, 400, 400), "drawing", B_FOLLOW_ALL, B_WILL_DRAW)
	{
	}

	void Draw(BRect) override
	{
		SetHighColor(200, 0, 0);
		SetLowColor(255, 255, 255);
		FillRect(BRect(0, 0, 22.5f, 30));  // centres of columns 0 to 4, rows 0 and 1
		DrawString("Hello", BPoint(50, 15));
		DrawString(", again");  // goes on where the pen stopped
		StrokeRect(BRect(100, 40, 150, 100));
		SetDrawingMode(B_OP_OVER);
		MovePenTo(0, 75);
		DrawString("over");
	}
};

}  // namespace

TEST_F(ViewInWindowTest, DrawingCallsLandInCells)
{
	window->AddChild(new DrawingView);
	Show();
	ASSERT_TRUE(app.Screen().WaitForText("Hello, again", HeadlessApp::kWait));
	const BPrivate::ScreenFrame frame = app.Screen().Frame();
	const rgb_color red = {200, 0, 0, 255};
	const rgb_color white = {255, 255, 255, 255};
	EXPECT_EQ(frame.screen.At(0, kContentTop).style.back, red);
	EXPECT_EQ(frame.screen.At(4, kContentTop + 1).style.back, red);
	EXPECT_EQ(frame.screen.At(5, kContentTop).style.back, white);  // the view's own colour
	EXPECT_EQ(frame.screen.At(0, kContentTop + 2).style.back, white);

	int column;
	int row;
	ASSERT_TRUE(app.Screen().Find("Hello", &column, &row));
	EXPECT_EQ(column, 10);
	EXPECT_EQ(row, kContentTop);
	EXPECT_EQ(frame.screen.At(10, row).style.fore, red);

	// The rectangle's corners: x 100 to 150, y 40 to 100 are columns 20 to
	// 29 and content rows 2 to 4.
	EXPECT_EQ(frame.screen.At(20, kContentTop + 2).Glyph(), "┌");
	EXPECT_EQ(frame.screen.At(29, kContentTop + 4).Glyph(), "┘");
	EXPECT_EQ(frame.screen.At(25, kContentTop + 4).Glyph(), "─");
	EXPECT_EQ(frame.screen.At(20, kContentTop + 3).Glyph(), "│");

	// Text drawn over keeps the background under it.
	ASSERT_TRUE(app.Screen().Find("over", &column, &row));
	EXPECT_EQ(row, kContentTop + 3);
	EXPECT_EQ(frame.screen.At(column, row).style.back, white);
}

TEST_F(ViewInWindowTest, MessagesReachTheViewTheyAreAddressedTo)
{
	class Receiver : public BView {
	public:
		Receiver()
			: BView(BRect(0, 0, 10, 10), "receiver", B_FOLLOW_NONE, 0)
		{
		}
		void MessageReceived(BMessage* message) override { codes.push_back(message->what); }
		std::vector<uint32> codes;
	};
	Receiver* receiver = new Receiver;
	window->AddChild(receiver);
	Show();
	BMessage message('1015');
	EXPECT_EQ(window->PostMessage(&message, receiver), B_OK);
	Sync();
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(receiver->codes, (std::vector<uint32>{'1015'})); });
}

namespace {

// Frames itself over its children, as a box does.
class FramedView : public BView {
public:
	FramedView()
		: BView(BRect(0, 0, 100, 60), "framed", B_FOLLOW_NONE, B_WILL_DRAW | B_DRAW_ON_CHILDREN)
	{
	}
	void DrawAfterChildren(BRect) override
	{
		SetPenSize(2);
		StrokeRect(Bounds());
	}
};

}  // namespace

TEST_F(ViewInWindowTest, DrawingAfterChildrenLiesOverThem)
{
	FramedView* framed = new FramedView;
	// A child whose last row is the frame's bottom row.
	framed->AddChild(new MarkerView(BRect(10, 20, 90, 60), "child"));
	window->AddChild(framed);
	Show();
	ASSERT_TRUE(app.Screen().WaitForText(" child", HeadlessApp::kWait));
	// The frame is columns 0 to 19 and content rows 0 to 2; the child
	// covers columns 2 to 17 of rows 1 and 2.
	const BPrivate::CellGrid screen = app.Screen().Frame().screen;
	EXPECT_EQ(screen.At(3, kContentTop + 1).Glyph(), "c");
	EXPECT_EQ(screen.At(19, kContentTop + 1).Glyph(), "┃");
	EXPECT_EQ(screen.At(0, kContentTop + 2).Glyph(), "┗");
	EXPECT_EQ(screen.At(10, kContentTop + 2).Glyph(), "━");
	EXPECT_EQ(screen.At(19, kContentTop + 2).Glyph(), "┛");
}

namespace {

// Fills itself with its colour and keeps the rectangles it was asked to
// draw; the test reads and sets them with the window locked.
class CountingView : public BView {
public:
	CountingView(BRect frame, const char* name, uint32 flags)
		: BView(frame, name, B_FOLLOW_NONE, flags)
	{
	}

	void Draw(BRect updateRect) override
	{
		updates.push_back(updateRect);
		SetHighColor(colour);
		FillRect(Bounds());
	}

	void DrawAfterChildren(BRect updateRect) override { afterChildren.push_back(updateRect); }

	rgb_color colour = {200, 0, 0, 255};
	std::vector<BRect> updates;
	std::vector<BRect> afterChildren;
};

}  // namespace

TEST_F(ViewInWindowTest, OnlyViewsThatSayTheyDrawAreAskedTo)
{
	CountingView* drawing = new CountingView(BRect(0, 0, 100, 40), "drawing", B_WILL_DRAW);
	CountingView* silent = new CountingView(BRect(0, 60, 100, 100), "silent", 0);
	CountingView* over
		= new CountingView(BRect(200, 0, 300, 40), "over", B_WILL_DRAW | B_DRAW_ON_CHILDREN);
	silent->SetViewColor(0, 0, 255);
	window->AddChild(drawing);
	window->AddChild(silent);
	window->AddChild(over);
	Show();
	Sync();
	HeadlessApp::Locked(window, [&] {
		EXPECT_FALSE(drawing->updates.empty());
		EXPECT_TRUE(drawing->afterChildren.empty());
		EXPECT_TRUE(silent->updates.empty());
		EXPECT_TRUE(silent->afterChildren.empty());
		EXPECT_EQ(over->afterChildren.size(), over->updates.size());
		EXPECT_FALSE(over->afterChildren.empty());
	});
	// The window still shows a silent view's colour.
	const BPrivate::CellGrid screen = app.Screen().Frame().screen;
	EXPECT_EQ(screen.At(0, kContentTop).style.back, (rgb_color{200, 0, 0, 255}));
	EXPECT_EQ(screen.At(0, kContentTop + 4).style.back, (rgb_color{0, 0, 255, 255}));
}

TEST_F(ViewInWindowTest, InvalidatingARectangleDrawsOnlyItsCellsAgain)
{
	CountingView* view = new CountingView(BRect(0, 0, 400, 400), "counting", B_WILL_DRAW);
	window->AddChild(view);
	Show();
	Sync();
	// The cells whose centres lie in it: columns 20 to 29, content rows 2
	// and 3.
	const BRect rect(101, 45, 148, 75);
	const BRect cells(100, 40, 149, 79);
	// The window draws into the image it showed before the last, which
	// catches up with what the last draw changed: after one round the
	// last change is this rectangle too.
	HeadlessApp::Locked(window, [&] { view->Invalidate(rect); });
	Sync();
	HeadlessApp::Locked(window, [&] {
		view->updates.clear();
		view->colour = {0, 160, 0, 255};
		view->Invalidate(rect);
	});
	Sync();
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(view->updates, std::vector<BRect>{cells}); });
	const BPrivate::CellGrid screen = app.Screen().Frame().screen;
	const rgb_color green = {0, 160, 0, 255};
	const rgb_color red = {200, 0, 0, 255};
	EXPECT_EQ(screen.At(20, kContentTop + 2).style.back, green);
	EXPECT_EQ(screen.At(29, kContentTop + 3).style.back, green);
	EXPECT_EQ(screen.At(19, kContentTop + 2).style.back, red);
	EXPECT_EQ(screen.At(30, kContentTop + 3).style.back, red);
	EXPECT_EQ(screen.At(25, kContentTop + 1).style.back, red);
	EXPECT_EQ(screen.At(25, kContentTop + 4).style.back, red);
}

namespace {

// Draws with the view's state, at an offset in its window.
class StateView : public BView {
public:
	StateView()
		: BView(BRect(50, 20, 250, 180), "state", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void Draw(BRect) override
	{
		SetHighColor(200, 0, 0);
		FillEllipse(BPoint(40, 40), 20, 20);
		PushState();
		SetHighColor(0, 0, 200);
		SetPenSize(3);
		StrokeRect(BRect(100, 0, 150, 60));
		PopState();
		StrokeRect(BRect(100, 80, 150, 140));
		const BPoint triangle[] = {{0, 100}, {40, 100}, {0, 140}};
		FillPolygon(triangle, 3);
		DrawString("pen", BPoint(60, 155));
		penAfterText = PenLocation();
		colourAfterPop = HighColor();
		penSizeAfterPop = PenSize();
	}

	BPoint penAfterText;
	rgb_color colourAfterPop = {};
	float penSizeAfterPop = 0;
};

}  // namespace

TEST_F(ViewInWindowTest, DrawingCallsUseTheViewsStateWhereTheViewLies)
{
	StateView* view = new StateView;
	window->AddChild(view);
	Show();
	ASSERT_TRUE(app.Screen().WaitForText("pen", HeadlessApp::kWait));
	Sync();
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(view->penAfterText, BPoint(75, 155));
		EXPECT_EQ(view->colourAfterPop, (rgb_color{200, 0, 0, 255}));
		EXPECT_EQ(view->penSizeAfterPop, 1);
	});
	const BPrivate::CellGrid screen = app.Screen().Frame().screen;
	const rgb_color red = {200, 0, 0, 255};
	const rgb_color white = {255, 255, 255, 255};
	// The circle: window x 70 to 110 and y 40 to 80, whose rows 2 and 3
	// it covers from column 15 to 20; the view starts at column 10 and
	// content row 1.
	EXPECT_EQ(screen.At(15, kContentTop + 2).style.back, red);
	EXPECT_EQ(screen.At(20, kContentTop + 3).style.back, red);
	EXPECT_EQ(screen.At(14, kContentTop + 2).style.back, white);
	EXPECT_EQ(screen.At(21, kContentTop + 3).style.back, white);
	EXPECT_EQ(screen.At(18, kContentTop + 1).style.back, white);
	// A heavy frame in the pushed colour, and a light one in the colour
	// put back.
	EXPECT_EQ(screen.At(30, kContentTop + 1).Glyph(), "┏");
	EXPECT_EQ(screen.At(30, kContentTop + 1).style.fore, (rgb_color{0, 0, 200, 255}));
	EXPECT_EQ(screen.At(30, kContentTop + 5).Glyph(), "┌");
	EXPECT_EQ(screen.At(30, kContentTop + 5).style.fore, red);
	// The polygon, at the view's offset too.
	EXPECT_EQ(screen.At(10, kContentTop + 6).style.back, red);
	EXPECT_EQ(screen.At(15, kContentTop + 6).style.back, red);
	EXPECT_EQ(screen.At(16, kContentTop + 6).style.back, white);
	EXPECT_EQ(screen.At(11, kContentTop + 7).style.back, red);
	EXPECT_EQ(screen.At(12, kContentTop + 7).style.back, white);
	int column;
	int row;
	ASSERT_TRUE(app.Screen().Find("pen", &column, &row));
	EXPECT_EQ(column, 22);
	EXPECT_EQ(row, kContentTop + 8);
}
