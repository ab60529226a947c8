// BView's drawing calls as the cell displays show them: regions and
// clipping, shapes, triangles, inverting, the origin, line arrays, CopyBits
// and characters, each landing on the cells their pixels cover.
#include <HeadlessApp.h>

#include <Bitmap.h>
#include <LooperSync.h>
#include <Region.h>
#include <Shape.h>
#include <View.h>
#include <Window.h>

#include "WindowCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Ten seconds, as bigtime_t counts microseconds.
constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;
constexpr rgb_color kRed = {255, 0, 0, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kCyan = {0, 255, 255, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};

// Runs the given function as its Draw, so that a test can state its drawing calls in place. The
// white view colour is what makes untouched cells read as '.' in a picture. Whatever the function
// captures by reference has to live as long as the view may draw.
class DrawingView : public BView {
public:
	DrawingView(BRect frame, std::function<void(BView*)> draw)
		: BView(frame, "drawing", B_FOLLOW_NONE, B_WILL_DRAW),
		  fDraw(std::move(draw))
	{
		SetViewColor(kWhite);
	}

	void Draw(BRect) override { fDraw(this); }

private:
	std::function<void(BView*)> fDraw;
};

// A cell is 5 pixels wide and 20 high, so a content of 80 by 80 pixels gives the 16 columns and 4
// rows.
struct Case {
	const char* what;
	std::function<void(BView*)> draw;
	// The content's 16 by 4 cells: a blank cell '#' in red, '.' in white,
	// 'c' in cyan, 'k' in black; a character as itself.
	std::vector<std::string> picture;
};

const Case kCases[] = {
	{"a clipping region lets drawing through its rectangles only",
		[](BView* v) {
			// Rectangles include their right and bottom edges: 0 to 24 is columns 0 to 4 and 0 to
			// 39 is rows 0 and 1. The second rectangle covers columns 10 to 15 of rows 2 and 3.
			BRegion region(BRect(0, 0, 24, 39));
			region.Include(BRect(50, 40, 79, 79));
			v->ConstrainClippingRegion(&region);
			v->SetHighColor(kRed);
			v->FillRect(v->Bounds());
		},
		{"#####...........", "#####...........", "..........######", "..........######"}},
	{"a filled shape leaves out what two of its contours enclose",
		[](BView* v) {
			BShape shape;
			const BPoint outer[] = {BPoint(0, 0), BPoint(79, 0), BPoint(79, 79), BPoint(0, 79)};
			const BPoint inner[] = {BPoint(20, 20), BPoint(59, 20), BPoint(59, 59), BPoint(20, 59)};
			// Both contours run the same way round, so it is the even-odd rule that leaves the
			// middle empty; counting windings would fill it. The hole from 20 to 59 is columns 4
			// to 11 of rows 1 and 2.
			for (const BPoint* corners : {outer, inner}) {
				shape.MoveTo(corners[0]);
				for (int i = 1; i < 4; i++)
					shape.LineTo(corners[i]);
				shape.Close();
			}
			v->SetHighColor(kRed);
			v->FillShape(&shape);
		},
		{"################", "####........####", "####........####", "################"}},
	{"a stroked shape is lines",
		[](BView* v) {
			BShape shape;
			shape.MoveTo(BPoint(0, 10));
			shape.LineTo(BPoint(79, 10));
			// A second MoveTo starts a new contour, so no line joins the two strokes. The height
			// 10 falls in row 0, and x 2 in column 0.
			shape.MoveTo(BPoint(2, 40));
			shape.LineTo(BPoint(2, 79));
			v->StrokeShape(&shape);
		},
		{"────────────────", "................", "│...............", "│..............."}},
	{"a triangle fills the cells its corner covers",
		[](BView* v) {
			v->SetHighColor(kRed);
			// In row 0 a centre, at 2.5 + 5 * column, may be at most 69, which holds for columns 0
			// to 13: fourteen cells. The rows below allow 49, 29 and 9, so ten, six and two.
			v->FillTriangle(BPoint(0, 0), BPoint(79, 0), BPoint(0, 79));
		},
		// x + y <= 79 at the cells' centres (y 10, 30, 50, 70).
		{"##############..", "##########......", "######..........", "##.............."}},
	{"InvertRect inverts each cell's colours",
		[](BView* v) {
			v->SetHighColor(kRed);
			v->FillRect(BRect(0, 0, 39, 19));
			// Covers the eight red columns and the eight white ones beside them: red turns to cyan
			// and white to black.
			v->InvertRect(BRect(0, 0, 79, 19));
		},
		{"cccccccckkkkkkkk", "................", "................", "................"}},
	{"the origin moves the drawing calls",
		[](BView* v) {
			// The rectangle drawn at 0, 0 lands at 40, 20, which is column 8 of row 1.
			v->SetOrigin(40, 20);
			v->SetHighColor(kRed);
			v->FillRect(BRect(0, 0, 9, 19));
		},
		{"................", "........##......", "................", "................"}},
	{"CopyBits copies cells",
		[](BView* v) {
			v->SetHighColor(kRed);
			v->FillRect(BRect(0, 0, 9, 19));
			// The source stays as it was, so the two red cells appear twice, the copy at column 8
			// of row 2.
			v->CopyBits(BRect(0, 0, 9, 19), BRect(40, 40, 49, 59));
		},
		{"##..............", "................", "........##......", "................"}},
	{"characters stand on the baseline and move the pen",
		[](BView* v) {
			v->SetHighColor(kBlack);
			v->SetLowColor(kWhite);
			v->DrawChar('A', BPoint(0, 15));
			// Takes no point, so it lands beside the 'A' only if that call moved the pen by one
			// character. The next call draws just the first two letters of its string.
			v->DrawChar('B');
			v->DrawString("cdef", 2, BPoint(20, 35));
		},
		{"AB..............", "....cd..........", "................", "................"}},
	{"a bitmap's views draw in cells, which the bitmap shows, characters too",
		[](BView* v) {
			BBitmap bitmap(BRect(0, 0, 39, 39), B_RGB32, true);
			auto* offscreen = new BView(bitmap.Bounds(), "offscreen", B_FOLLOW_NONE, 0);
			bitmap.AddChild(offscreen);
			// The offscreen view draws under the bitmap's lock, and Sync has its drawing carried
			// out before the bitmap is used below.
			bitmap.Lock();
			offscreen->SetHighColor(kWhite);
			offscreen->FillRect(offscreen->Bounds());
			offscreen->SetHighColor(kRed);
			offscreen->FillRect(BRect(0, 0, 19, 19));
			offscreen->SetHighColor(kBlack);
			offscreen->SetLowColor(kWhite);
			offscreen->DrawString("hi", BPoint(20, 35));
			offscreen->Sync();
			bitmap.Unlock();
			// The bitmap is 8 columns by 2 rows and lands at column 8 of row 1. Its "hi", at
			// column 4 of its second row, therefore shows at column 12 of row 2.
			v->DrawBitmap(&bitmap, BPoint(40, 20));
		},
		{"................", "........####....", "............hi..", "................"}},
	{"a line array draws all its lines",
		[](BView* v) {
			// The 2 is the room reserved for the AddLine calls that follow.
			v->BeginLineArray(2);
			v->AddLine(BPoint(0, 10), BPoint(39, 10), kRed);
			v->AddLine(BPoint(0, 50), BPoint(79, 50), kBlack);
			v->EndLineArray();
		},
		{"────────........", "................", "────────────────", "................"}},
};

// Reads the content as the pictures are written: a character wins over its background, so the
// colours of lines and text are not compared. A blank cell in a colour without a letter gives '?',
// which matches no picture.
std::vector<std::string> Picture(const BPrivate::ScreenFrame& frame, const WindowCells& cells)
{
	std::vector<std::string> rows;
	for (int row = 0; row < 4; row++) {
		std::string text;
		for (int column = 0; column < 16; column++) {
			const BPrivate::Cell& cell = frame.screen.At(cells.column + column, cells.row + row);
			if (cell.Glyph() != " ") {
				text += cell.Glyph();
				continue;
			}
			const rgb_color back = cell.style.back;
			text += back == kRed ? '#'
				: back == kWhite ? '.'
				: back == kCyan  ? 'c'
				: back == kBlack ? 'k'
								 : '?';
		}
		rows.push_back(text);
	}
	return rows;
}

TEST(ViewDrawingCalls, LandOnTheCellsTheirPixelsCover)
{
	HeadlessApp app;
	int number = 0;
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.what);
		// A title that the window's 16 columns have room for.
		const std::string title = "case " + std::to_string(++number);
		auto* window = new BWindow(BRect(0, 0, 79, 79), title.c_str(), B_TITLED_WINDOW, 0);
		window->AddChild(new DrawingView(BRect(0, 0, 79, 79), c.draw));
		window->Show();
		ASSERT_TRUE(app.Screen().WaitForText("[x] " + title, HeadlessApp::kWait));
		// The title can be on the screen before the content is drawn, so the wait above is not
		// enough to read the cells.
		ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
		const WindowCells cells = WindowCells::Of(app.Screen(), title);
		EXPECT_EQ(Picture(app.Screen().Frame(), cells), c.picture);
		// Quit has to be called with the window locked, and it deletes the window, so the pointer
		// is not used again.
		ASSERT_TRUE(window->Lock());
		window->Quit();
	}
}

// What a view may draw on: while it draws, what the window draws again
// within its constraint; otherwise what shows of it within its parent.
TEST(ViewDrawingCalls, TheClippingRegionIsWhatShowsWithinTheConstraint)
{
	HeadlessApp app;
	BRect duringDraw;
	auto* window = new BWindow(BRect(0, 0, 79, 79), "Clipping", B_TITLED_WINDOW, 0);
	auto* parent = new BView(BRect(0, 0, 49, 79), "parent", B_FOLLOW_NONE, 0);
	// Starts 10 pixels into a parent 50 wide and reaches past its right edge, so 40 pixels of it
	// show: 0 to 39 in its own coordinates.
	auto* view = new DrawingView(BRect(10, 0, 89, 79), [&](BView* v) {
		BRegion constraint(BRect(0, 0, 24, 39));
		v->ConstrainClippingRegion(&constraint);
		BRegion region;
		v->GetClippingRegion(&region);
		duringDraw = region.Frame();
		// Lifts the constraint again, as the region asked for after drawing is expected to be
		// limited by the parent alone.
		v->ConstrainClippingRegion(nullptr);
	});
	parent->AddChild(view);
	window->AddChild(parent);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Clipping", HeadlessApp::kWait));
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(duringDraw, BRect(0, 0, 24, 39));
		BRegion region;
		view->GetClippingRegion(&region);
		EXPECT_EQ(region.Frame(), BRect(0, 0, 39, 79));
		// In the drawing calls' coordinates, which the origin moves.
		view->SetOrigin(5, 5);
		view->GetClippingRegion(&region);
		// The same area as before with 5 taken from each edge: 39 becomes 34 and 79 becomes 74.
		EXPECT_EQ(region.Frame(), BRect(-5, -5, 34, 74));
		view->SetOrigin(0, 0);
	});
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

// The line mode, the origin and the constraint are part of the state that
// PushState saves and PopState puts back; characters move the pen by their
// width.
TEST(ViewDrawingCalls, PushStateKeepsTheLineModeOriginAndConstraint)
{
	// No window is needed here: the state and the pen are kept by the view, and its clipping
	// region is then its bounds.
	BView view(BRect(0, 0, 99, 99), "view", B_FOLLOW_NONE, 0);
	EXPECT_EQ(view.LineCapMode(), B_BUTT_CAP);
	EXPECT_EQ(view.LineJoinMode(), B_MITER_JOIN);
	EXPECT_EQ(view.LineMiterLimit(), B_DEFAULT_MITER_LIMIT);
	view.PushState();
	view.SetLineMode(B_ROUND_CAP, B_BEVEL_JOIN, 3);
	view.SetOrigin(7, 8);
	BRegion constraint(BRect(0, 0, 9, 9));
	view.ConstrainClippingRegion(&constraint);
	EXPECT_EQ(view.LineCapMode(), B_ROUND_CAP);
	EXPECT_EQ(view.LineJoinMode(), B_BEVEL_JOIN);
	EXPECT_EQ(view.LineMiterLimit(), 3);
	EXPECT_EQ(view.Origin(), BPoint(7, 8));
	BRegion region;
	view.GetClippingRegion(&region);
	// The constraint was given after the origin had moved to 7, 8 and reads back unchanged, so
	// both calls use the origin's coordinates.
	EXPECT_EQ(region.Frame(), BRect(0, 0, 9, 9));
	view.PopState();
	EXPECT_EQ(view.LineCapMode(), B_BUTT_CAP);
	EXPECT_EQ(view.Origin(), BPoint(0, 0));
	view.GetClippingRegion(&region);
	EXPECT_EQ(region.Frame(), BRect(0, 0, 99, 99));

	view.MovePenTo(10, 20);
	view.MovePenBy(5, -5);
	EXPECT_EQ(view.PenLocation(), BPoint(15, 15));
	view.DrawChar('W');
	EXPECT_EQ(view.PenLocation(), BPoint(15 + view.StringWidth("W"), 15));
	EXPECT_FALSE(view.IsPrinting());
}

}  // namespace

namespace {

// A view bitmap is drawn under Draw, repeated across the view: a cell's
// worth of red beside one of white, every other cell red.
TEST(ViewDrawingCalls, AViewBitmapIsRepeatedUnderDraw)
{
	HeadlessApp app;
	BBitmap tile(BRect(0, 0, 9, 19), B_RGB32);
	// One word per pixel, row by row and ten to a row, all white at first; the loops then turn the
	// left five of each row red.
	std::vector<uint32> words(10 * 20, 0xffffffff);
	for (int y = 0; y < 20; y++) {
		for (int x = 0; x < 5; x++)
			words[size_t(y * 10 + x)] = 0xffff0000;
	}
	// The length is in bytes: 200 pixels of 4 bytes make 800.
	tile.ImportBits(words.data(), int32(words.size() * 4), B_ANY_BYTES_PER_ROW, 0, B_RGB32);
	auto* window = new BWindow(BRect(0, 0, 79, 79), "tiles", B_TITLED_WINDOW, 0);
	// Draws nothing itself, so red cells can come only from the view bitmap.
	auto* view = new DrawingView(BRect(0, 0, 79, 79), [](BView*) {});
	view->SetViewBitmap(&tile);
	window->AddChild(view);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("[x] tiles", HeadlessApp::kWait));
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	// The tile is two columns wide and one row high, so it fits eight times across and four times
	// down.
	const std::vector<std::string> tiled(4, "#.#.#.#.#.#.#.#.");
	EXPECT_EQ(Picture(app.Screen().Frame(), WindowCells::Of(app.Screen(), "tiles")), tiled);
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

}  // namespace
