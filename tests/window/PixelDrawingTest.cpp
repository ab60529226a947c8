// BView's drawing as the window display renders it: a view's calls land on
// exactly the pixels the platform's coordinates give, within the view and
// its update clip.
#include "PixelWizardFixture.h"

#include <Bitmap.h>
#include <Polygon.h>
#include <Region.h>
#include <Screen.h>
#include <Shape.h>
#include <View.h>

#include <functional>
#include <vector>

namespace pixeltest {
namespace {

// Draws through views in windows of an offscreen display and compares chosen pixels of the window
// images with exact colours. A table pairs drawing functions with probes; a parameterised test
// opens a window per case, waits for an image of the right size, syncs with the window's looper
// and reads the probes, at one and at two image pixels to a window pixel. A fixture with a running
// application then serves the tests of moving, resizing, flushing and pointer events. Probes are
// in window coordinates, so a view at (10, 10) adds 10 to what its drawing calls name.
constexpr rgb_color kRed = {255, 0, 0, 255};
constexpr rgb_color kBlue = {0, 0, 255, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
// The rgb_color constants are what views are given; these are the same colours in the type that
// ColourOf yields for an image pixel.
constexpr Colour kRedPixel{255, 0, 0};
constexpr Colour kBluePixel{0, 0, 255};
constexpr Colour kWhitePixel{255, 255, 255};
constexpr Colour kCyanPixel{0, 255, 255};
constexpr Colour kBlackPixel{0, 0, 0};

// Three lines of pen size 7 across the view, from x 10 to 20 at y 5, 15
// and 25, ending butt, square and round.
void StrokeCappedLines(BView* v)
{
	v->SetHighColor(kRed);
	v->SetPenSize(7);
	const cap_mode caps[] = {B_BUTT_CAP, B_SQUARE_CAP, B_ROUND_CAP};
	for (int i = 0; i < 3; i++) {
		// Pen size 7 reaches 3 pixels to each side of the line, and a square or round cap adds as
		// much past its end. The end at x 20 is window x 30: the butt line is white at 31, the
		// other two are still red at 33. At (33, 28) the square cap has its corner and the round
		// one has none.
		v->SetLineMode(caps[i], B_MITER_JOIN);
		v->StrokeLine(BPoint(10, 5 + 10 * i), BPoint(20, 5 + 10 * i));
	}
}

// Three squares stroked with pen size 11, joined miter, bevel and round,
// their left top corners at x 0, 14 and 28.
void StrokeJoinedSquares(BView* v)
{
	v->SetHighColor(kRed);
	v->SetPenSize(11);
	const join_mode joins[] = {B_MITER_JOIN, B_BEVEL_JOIN, B_ROUND_JOIN};
	for (int i = 0; i < 3; i++) {
		v->SetLineMode(B_BUTT_CAP, joins[i]);
		// The stroke lies inside the rectangle, so 13 pixel squares at steps of 14 leave a column
		// free between them. One pixel right and two down from the corner the bevel has cut the
		// colour away, white at (25, 12), while the round join keeps it, red at (39, 12). The
		// corner pixel itself is red with the miter alone.
		v->StrokeRect(BRect(14 * i, 0, 14 * i + 12, 12));
	}
}

class DrawingView : public BView {
public:
	DrawingView(BRect frame, std::function<void(BView*)> draw)
		: BView(frame, "drawing", B_FOLLOW_NONE, B_WILL_DRAW),
		  fDraw(std::move(draw))
	{
		// The background is painted in this colour before Draw runs, so pixels a case leaves alone
		// probe as white.
		SetViewColor(kWhite);
	}

	// The update rectangle is ignored: each call draws the whole case again, and the update clip
	// limits what lands.
	void Draw(BRect) override { fDraw(this); }

private:
	std::function<void(BView*)> fDraw;
};

// Draws a bitmap of width by height pixels, given row by row as
// 0xAARRGGBB, at the destination.
void DrawPixels(
	BView* view, color_space space, int width, std::vector<uint32> pixels, BRect destination)
{
	// The number of pixels has to be a multiple of width: four words at width 2 make two rows,
	// three at width 3 make one.
	const int height = int(pixels.size()) / width;
	BBitmap bitmap(BRect(0, 0, float(width - 1), float(height - 1)), space);
	// The source rows are packed without padding, while the bitmap's own rows may be longer, so
	// the bits are imported and not copied as one block.
	bitmap.ImportBits(
		pixels.data(), int32(pixels.size() * sizeof(uint32)), B_ANY_BYTES_PER_ROW, 0, space);
	view->DrawBitmap(&bitmap, destination);
}

// On a little-endian machine the bytes of such a word lie blue, green, red, alpha, which is the
// order of B_RGB32 and B_RGBA32.
constexpr uint32 kRedWord = 0xffff0000;
constexpr uint32 kBlueWord = 0xff0000ff;

// One expected pixel, counted at one to one; the test multiplies the position by the scale.
struct Probe {
	int x;
	int y;  // in the window
	Colour colour;
};

struct DrawingCase {
	const char* what;
	std::function<void(BView*)> draw;
	std::vector<Probe> probes;
	// Called on the view before it is added to its window.
	std::function<void(BView*)> setUp = nullptr;
};

// The view stands at (10, 10) in the window, 40 by 40 pixels.
const DrawingCase kCases[] = {
	{"a filled rectangle covers both edges",
		[](BView* v) {
			v->SetHighColor(kRed);
			// Right and bottom belong to a BRect: 2 to 5 is four columns, window x 12 to 15, so 16
			// is white again.
			v->FillRect(BRect(2, 3, 5, 6));
		},
		{{12, 13, kRedPixel}, {15, 16, kRedPixel}, {11, 13, kWhitePixel}, {16, 16, kWhitePixel},
			{12, 12, kWhitePixel}, {12, 17, kWhitePixel}}},
	{"a stroked rectangle is its edge pixels",
		[](BView* v) {
			v->SetHighColor(kBlue);
			v->StrokeRect(BRect(0, 0, 9, 9));
		},
		{{10, 10, kBluePixel}, {19, 19, kBluePixel}, {19, 10, kBluePixel}, {15, 10, kBluePixel},
			{11, 11, kWhitePixel}, {18, 18, kWhitePixel}, {20, 15, kWhitePixel}}},
	{"a line covers both ends",
		[](BView* v) {
			v->SetHighColor(kRed);
			v->StrokeLine(BPoint(3, 5), BPoint(8, 5));
		},
		{{13, 15, kRedPixel}, {18, 15, kRedPixel}, {12, 15, kWhitePixel}, {19, 15, kWhitePixel},
			{15, 14, kWhitePixel}, {15, 16, kWhitePixel}}},
	{"drawing stops at the view's edge",
		[](BView* v) {
			v->SetHighColor(kRed);
			// The rectangle is larger than the view on all sides; just outside, at (9, 9) and (50,
			// 50), the window's own ground must remain.
			v->FillRect(BRect(-20, -20, 100, 100));
		},
		{{10, 10, kRedPixel}, {49, 49, kRedPixel}, {9, 9, kPanel}, {50, 50, kPanel}}},
	{"a BPolygon fills the shape its points make",
		[](BView* v) {
			const BPoint corners[] = {BPoint(2, 2), BPoint(7, 2), BPoint(2, 7)};
			const BPolygon triangle(corners, 3);
			v->SetHighColor(kRed);
			// The slanted edge runs where x + y is 9. Window (13, 13) is (3, 3) in the view, sum 6
			// and inside; (16, 16) is (6, 6), sum 12 and outside.
			v->FillPolygon(&triangle);
		},
		{{13, 13, kRedPixel}, {14, 13, kRedPixel}, {16, 16, kWhitePixel}, {11, 13, kWhitePixel},
			{13, 11, kWhitePixel}}},
	{"a stroked polygon is its edges, the closing one only when closed",
		[](BView* v) {
			const BPoint open[] = {BPoint(0, 0), BPoint(9, 0), BPoint(9, 9), BPoint(0, 9)};
			const BPolygon polygon(open, 4);
			v->SetHighColor(kBlue);
			// Left open, the edge from (0, 9) back to (0, 0) is missing, so window (10, 15) is
			// white; the closed one has its left edge at (30, 15).
			v->StrokePolygon(&polygon, false);
			const BPoint closed[] = {BPoint(20, 0), BPoint(29, 0), BPoint(29, 9), BPoint(20, 9)};
			v->StrokePolygon(closed, 4, true);
		},
		{{10, 10, kBluePixel}, {19, 10, kBluePixel}, {19, 19, kBluePixel}, {10, 19, kBluePixel},
			{10, 15, kWhitePixel}, {11, 11, kWhitePixel}, {30, 15, kBluePixel},
			{39, 15, kBluePixel}, {35, 10, kBluePixel}, {35, 19, kBluePixel},
			{35, 15, kWhitePixel}}},
	{"a clipping region lets drawing through its rectangles only",
		[](BView* v) {
			BRegion region(BRect(0, 0, 9, 9));
			region.Include(BRect(20, 20, 29, 29));
			// The two rectangles do not touch. Window (25, 15) is inside the box around both but
			// in neither of them, so it shows that the region clips and not its bounds.
			v->ConstrainClippingRegion(&region);
			v->SetHighColor(kRed);
			v->FillRect(v->Bounds());
		},
		{{10, 10, kRedPixel}, {19, 19, kRedPixel}, {20, 20, kWhitePixel}, {25, 15, kWhitePixel},
			{30, 30, kRedPixel}, {39, 39, kRedPixel}, {40, 40, kWhitePixel}}},
	{"FillRegion fills each of its rectangles",
		[](BView* v) {
			BRegion region(BRect(2, 2, 4, 4));
			region.Include(BRect(10, 2, 12, 4));
			v->SetHighColor(kBlue);
			v->FillRegion(&region);
		},
		{{12, 12, kBluePixel}, {14, 14, kBluePixel}, {15, 12, kWhitePixel}, {20, 12, kBluePixel},
			{22, 14, kBluePixel}, {23, 14, kWhitePixel}}},
	{"InvertRect inverts the colours there",
		[](BView* v) {
			v->SetHighColor(kRed);
			v->FillRect(BRect(0, 0, 9, 9));
			// Half of the inverted area is red and turns cyan, the other half is the white
			// background and turns black.
			v->InvertRect(BRect(5, 0, 14, 9));
		},
		{{10, 10, kRedPixel}, {15, 10, kCyanPixel}, {19, 19, kCyanPixel}, {20, 10, kBlackPixel},
			{24, 19, kBlackPixel}, {25, 10, kWhitePixel}}},
	{"the origin moves what the drawing calls draw",
		[](BView* v) {
			// The view keeps its state from one Draw to the next.
			v->ConstrainClippingRegion(nullptr);
			v->SetOrigin(5, 5);
			v->SetHighColor(kRed);
			v->FillRect(BRect(0, 0, 2, 2));
			// The clipping region is taken where the origin puts it.
			BRegion region(BRect(10, 0, 11, 0));
			// With the origin at (5, 5) the region's x 10 to 11 at y 0 becomes 15 to 16 at y 5 in
			// the view, window (25, 15) and (26, 15). The large fill that follows shows there and
			// nowhere else.
			v->ConstrainClippingRegion(&region);
			v->FillRect(BRect(0, 0, 30, 30));
		},
		{{15, 15, kRedPixel}, {17, 17, kRedPixel}, {14, 14, kWhitePixel}, {18, 18, kWhitePixel},
			{25, 15, kRedPixel}, {26, 15, kRedPixel}, {27, 15, kWhitePixel},
			{25, 16, kWhitePixel}}},
	{"a triangle fills the corner its points make",
		[](BView* v) {
			v->SetHighColor(kBlue);
			// The slanted edge is at x + y = 19: window (20, 12) is (10, 2) in the view and
			// filled, (26, 26) is (16, 16) and not.
			v->FillTriangle(BPoint(0, 0), BPoint(19, 0), BPoint(0, 19));
			v->StrokeTriangle(BPoint(20, 20), BPoint(39, 20), BPoint(20, 39));
		},
		{{11, 11, kBluePixel}, {20, 12, kBluePixel}, {26, 26, kWhitePixel}, {30, 30, kBluePixel},
			{40, 30, kBluePixel}, {32, 32, kWhitePixel}}},
	{"a filled shape leaves out what two of its contours enclose",
		[](BView* v) {
			BShape shape;
			shape.MoveTo(BPoint(0, 0));
			shape.LineTo(BPoint(20, 0));
			shape.LineTo(BPoint(20, 20));
			shape.LineTo(BPoint(0, 20));
			shape.Close();
			shape.MoveTo(BPoint(6, 6));
			shape.LineTo(BPoint(14, 6));
			shape.LineTo(BPoint(14, 14));
			shape.LineTo(BPoint(6, 14));
			shape.Close();
			v->SetHighColor(kRed);
			// Both contours turn the same way, so counting turns would fill the inner square too;
			// the hole at 6 to 14 comes from filling where an odd number of contours encloses the
			// point.
			v->FillShape(&shape);
		},
		{{12, 12, kRedPixel}, {28, 28, kRedPixel}, {20, 20, kWhitePixel}, {22, 18, kWhitePixel},
			{35, 35, kWhitePixel}}},
	{"a stroked arc runs over the top when it turns clockwise",
		[](BView* v) {
			BShape shape;
			shape.MoveTo(BPoint(5, 20));
			// The ends are 20 apart, twice the radius, so the arc is a half circle about (15, 20)
			// and its direction alone decides between top and bottom. The top, (15, 10), is window
			// (25, 20); the bottom, window (25, 40), must stay white.
			shape.ArcTo(10, 10, 0, false, false, BPoint(25, 20));
			v->SetHighColor(kBlue);
			v->SetPenSize(3);
			v->StrokeShape(&shape);
		},
		{{25, 20, kBluePixel}, {25, 30, kWhitePixel}, {25, 40, kWhitePixel},
			{25, 25, kWhitePixel}}},
	{"wide lines end butt, square or round", StrokeCappedLines,
		{{25, 15, kRedPixel}, {32, 15, kWhitePixel}, {31, 15, kWhitePixel}, {33, 25, kRedPixel},
			{33, 28, kRedPixel}, {34, 25, kWhitePixel}, {33, 35, kRedPixel}, {33, 38, kWhitePixel},
			{34, 35, kWhitePixel}}},
	{"wide strokes turn their corners miter, bevel or round", StrokeJoinedSquares,
		{{10, 10, kRedPixel}, {24, 10, kWhitePixel}, {25, 12, kWhitePixel}, {30, 10, kRedPixel},
			{38, 10, kWhitePixel}, {39, 12, kRedPixel}}},
	{"a line array draws each line in its own colour, then the high colour is back",
		[](BView* v) {
			v->SetHighColor(kBlue);
			// The count is the most lines the array may take. The added lines carry their own
			// colours, and the blue fill after EndLineArray shows that the high colour was not
			// changed by them.
			v->BeginLineArray(2);
			v->AddLine(BPoint(0, 0), BPoint(9, 0), kRed);
			v->AddLine(BPoint(0, 2), BPoint(9, 2), kWhite);
			v->EndLineArray();
			v->FillRect(BRect(0, 4, 9, 4));
		},
		{{10, 10, kRedPixel}, {19, 10, kRedPixel}, {10, 12, kWhitePixel}, {10, 14, kBluePixel}}},
	{"CopyBits copies what is drawn, scaled to the destination",
		[](BView* v) {
			v->SetHighColor(kRed);
			v->FillRect(BRect(0, 0, 4, 4));
			v->SetHighColor(kBlue);
			v->FillRect(BRect(0, 0, 1, 4));
			// Five columns go to ten, so each becomes two: the two blue ones fill window x 30 to
			// 33 and red begins at 34. The height stays five rows.
			v->CopyBits(BRect(0, 0, 4, 4), BRect(20, 20, 29, 24));
		},
		{{30, 30, kBluePixel}, {33, 34, kBluePixel}, {34, 30, kRedPixel}, {39, 34, kRedPixel},
			{40, 30, kWhitePixel}, {30, 35, kWhitePixel}}},
	{"what views draw into a bitmap shows where the bitmap is drawn",
		[](BView* v) {
			// The last argument lets the bitmap take child views; it owns the view added below and
			// deletes it when it goes.
			BBitmap bitmap(BRect(0, 0, 19, 19), B_RGB32, true);
			auto* offscreen = new BView(bitmap.Bounds(), "offscreen", B_FOLLOW_NONE, 0);
			bitmap.AddChild(offscreen);
			bitmap.Lock();
			offscreen->SetHighColor(kBlue);
			offscreen->FillRect(offscreen->Bounds());
			offscreen->SetHighColor(kRed);
			offscreen->FillRect(BRect(5, 5, 9, 9));
			// Drawing calls are buffered; the sync waits until they are rendered, so that
			// DrawBitmap finds the finished pixels.
			offscreen->Sync();
			bitmap.Unlock();
			v->DrawBitmap(&bitmap, BPoint(10, 10));
		},
		{{20, 20, kBluePixel}, {25, 25, kRedPixel}, {29, 29, kRedPixel}, {30, 30, kBluePixel},
			{39, 39, kBluePixel}, {40, 40, kWhitePixel}, {19, 19, kWhitePixel}}},
	{"B_OP_SUBTRACT takes the high colour from what is there",
		[](BView* v) {
			// The mode and pen stay from one Draw to the next.
			v->SetDrawingMode(B_OP_COPY);
			v->SetPenSize(1);
			v->SetHighColor(200, 100, 50);
			v->FillRect(BRect(0, 0, 9, 9));
			v->SetDrawingMode(B_OP_SUBTRACT);
			v->SetHighColor(100, 150, 25);
			// Each channel stops at 0: (200, 100, 50) less (100, 150, 25) gives (100, 0, 25). On
			// the white beside it the result is (155, 105, 230).
			v->FillRect(BRect(0, 0, 19, 9));
			v->SetPenSize(3);
			// Pen size 3 about y 20 covers window rows 29 to 31, so row 32 is white.
			v->StrokeLine(BPoint(0, 20), BPoint(30, 20));
		},
		{{10, 10, Colour{100, 0, 25}}, {25, 15, Colour{155, 105, 230}},
			{15, 30, Colour{155, 105, 230}}, {15, 32, kWhitePixel}}},
	{"B_OP_SELECT swaps the high and the low colour and leaves the rest",
		[](BView* v) {
			// The view is still in B_OP_SELECT if Draw runs a second time, and the two fills below
			// need plain copying.
			v->SetDrawingMode(B_OP_COPY);
			v->SetHighColor(kRed);
			v->FillRect(BRect(0, 0, 9, 9));
			v->SetHighColor(kBlue);
			v->FillRect(BRect(10, 0, 19, 9));
			v->SetDrawingMode(B_OP_SELECT);
			v->SetHighColor(kRed);
			v->SetLowColor(kBlue);
			// The fill passes over ten columns each of red, blue and white: red becomes the low
			// colour, blue the high one, and white, being neither, is left.
			v->FillRect(BRect(0, 0, 29, 9));
		},
		{{15, 15, kBluePixel}, {25, 15, kRedPixel}, {35, 15, kWhitePixel}}},
	{"a view bitmap is repeated across the view under what Draw draws",
		[](BView* v) {
			v->SetHighColor(kBlue);
			v->FillRect(BRect(0, 0, 0, 0));
		},
		{{10, 10, kBluePixel}, {11, 10, kRedPixel}, {13, 10, kWhitePixel}, {14, 10, kRedPixel},
			{12, 11, kRedPixel}, {49, 49, kWhitePixel}, {48, 48, kRedPixel}},
		[](BView* v) {
			// Red on a white column, placed so that a tile starts at x 2.
			BBitmap bitmap(BRect(0, 0, 2, 0), B_RGB32);
			const uint32 words[] = {kRedWord, 0xffffffff, kRedWord};
			bitmap.ImportBits(words, sizeof words, B_ANY_BYTES_PER_ROW, 0, B_RGB32);
			// The tile is three pixels wide with its white one in the middle, so a column is white
			// where (x - 2) mod 3 is 1. Window x 49 is view x 39, remainder 1 and white; 48 has
			// remainder 0 and is red. View x 0 would be white too, but Draw's blue pixel covers
			// it.
			v->SetViewBitmap(&bitmap, bitmap.Bounds(), BRect(2, 0, 4, 0));
		}},
	{"B_OP_OVER leaves out a B_CMAP8 bitmap's transparent index",
		[](BView* v) {
			v->SetDrawingMode(B_OP_OVER);
			BBitmap bitmap(BRect(0, 0, 1, 0), B_CMAP8);
			// The index for red comes from the screen's colour map, so the case does not depend on
			// a fixed palette position.
			const uint8 indices[] = {B_TRANSPARENT_MAGIC_CMAP8, BScreen().IndexForColor(255, 0, 0)};
			bitmap.SetBits(indices, 2, 0, B_CMAP8);
			v->DrawBitmap(&bitmap, BRect(0, 0, 1, 0));
			v->SetDrawingMode(B_OP_COPY);
		},
		{{10, 10, kWhitePixel}, {11, 10, kRedPixel}}},
	{"B_RGB16 and B_GRAY8 bitmaps are drawn in their colours",
		[](BView* v) {
			BBitmap sixteen(BRect(0, 0, 0, 0), B_RGB16);
			// The low byte comes first: 0x001f has all five blue bits set, which must widen to a
			// full 255.
			const uint8 blue[] = {0x1f, 0x00};
			sixteen.SetBits(blue, 2, 0, B_RGB16);
			v->DrawBitmap(&sixteen, BRect(0, 0, 0, 0));
			BBitmap grey(BRect(0, 0, 0, 0), B_GRAY8);
			const uint8 level[] = {0x80};
			grey.SetBits(level, 1, 0, B_GRAY8);
			v->DrawBitmap(&grey, BRect(1, 0, 1, 0));
		},
		{{10, 10, kBluePixel}, {11, 10, Colour{0x80, 0x80, 0x80}}}},
	{"a pattern paints its set bits high and clear ones low",
		[](BView* v) {
			v->SetHighColor(kRed);
			v->SetLowColor(kBlue);
			// The pattern is a checkerboard, so the colours alternate along a row and swap places
			// on the next.
			v->FillRect(BRect(0, 0, 7, 7), B_MIXED_COLORS);
		},
		{{10, 10, kRedPixel}, {11, 10, kBluePixel}, {10, 11, kBluePixel}, {11, 11, kRedPixel}}},
	{"a bitmap lands pixel for pixel on its destination",
		[](BView* v) {
			DrawPixels(
				v, B_RGB32, 2, {kRedWord, kBlueWord, kBlueWord, kRedWord}, BRect(4, 4, 5, 5));
		},
		{{14, 14, kRedPixel}, {15, 14, kBluePixel}, {14, 15, kBluePixel}, {15, 15, kRedPixel},
			{13, 14, kWhitePixel}, {16, 15, kWhitePixel}, {14, 16, kWhitePixel}}},
	{"a bitmap is stretched over its destination",
		[](BView* v) {
			// Two pixels over ten columns give five each, with a hard edge between window x 14 and
			// 15 and no blended colour there.
			DrawPixels(v, B_RGB32, 2, {kRedWord, kBlueWord}, BRect(0, 0, 9, 3));
		},
		{{10, 10, kRedPixel}, {14, 13, kRedPixel}, {15, 10, kBluePixel}, {19, 13, kBluePixel},
			{20, 10, kWhitePixel}, {10, 14, kWhitePixel}}},
	{"B_OP_OVER leaves out a bitmap's transparent pixels",
		[](BView* v) {
			v->SetDrawingMode(B_OP_OVER);
			const rgb_color t = B_TRANSPARENT_32_BIT;
			// Packs the transparent colour in the layout DrawPixels expects, with the alpha byte
			// left 0.
			const uint32 transparent = uint32(t.red) << 16 | uint32(t.green) << 8 | t.blue;
			DrawPixels(v, B_RGB32, 2, {transparent, kRedWord}, BRect(0, 0, 1, 0));
		},
		{{10, 10, kWhitePixel}, {11, 10, kRedPixel}}},
	{"B_OP_ALPHA blends a bitmap's pixels by their alpha",
		[](BView* v) {
			v->SetDrawingMode(B_OP_ALPHA);
			// Alpha 0x80 is 128 of 255: red over white keeps 255 in red and leaves 255 - 128 = 127
			// in green and blue. Alpha 0 leaves the white, alpha 255 replaces it.
			DrawPixels(v, B_RGBA32, 3, {0x80ff0000, 0x000000ff, kBlueWord}, BRect(0, 0, 2, 0));
		},
		{{10, 10, Colour{255, 127, 127}}, {11, 10, kWhitePixel}, {12, 10, kBluePixel}}},
};

// At each density: image pixels to a window pixel, and the display that
// renders at it.
struct Density {
	int scale;
	BPrivate::DisplayFactory factory;
};

class PixelDrawing : public ::testing::TestWithParam<Density> {
protected:
	// Runs after a failed assertion as well, so the next test does not start with this one's
	// display factory.
	void TearDown() override { BPrivate::SetDisplayFactory(nullptr); }
};

// On a denser screen every window pixel is scale by scale image pixels, all
// of them the colour the window pixel has at one to one.
TEST_P(PixelDrawing, ViewsDrawOnThePixelsTheirCoordinatesGive)
{
	Watchdog dog(std::chrono::seconds(60), "pixel drawing");
	const int scale = GetParam().scale;
	BPrivate::SetDisplayFactory(GetParam().factory);
	auto* app = new BApplication("application/x-vnd.Trellwick-pixels");
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	ASSERT_NE(display, nullptr);
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	for (const DrawingCase& c : kCases) {
		SCOPED_TRACE(c.what);
		auto* window = new BWindow(BRect(50, 50, 109, 109), c.what, B_TITLED_WINDOW, 0);
		auto* view = new DrawingView(BRect(10, 10, 49, 49), c.draw);
		// An empty std::function tests false, so cases without a setUp skip this.
		if (c.setUp)
			c.setUp(view);
		window->AddChild(view);
		window->Show();
		std::optional<BPrivate::DeskWindow> shown;
		ASSERT_TRUE(display->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) {
				shown = d.Find(c.what);
				// The window's rectangle runs from 50 to 109, both included, which makes 60 pixels
				// a side before scaling. Find goes by title, so each case needs a name of its own.
				return shown && d.ImageOf(shown->id).width == 60 * scale;
			},
			kWait));
		// An image of the right size may not have been drawn on yet; the sync lets the window work
		// through its pending messages before the image is taken.
		ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000));
		const BPrivate::PixelImage image = display->ImageOf(shown->id);
		EXPECT_EQ(image.height, 60 * scale);
		for (const Probe& probe : c.probes) {
			for (int dy = 0; dy < scale; dy++) {
				for (int dx = 0; dx < scale; dx++) {
					// At scale 2 the window pixel (12, 13) is image x 24 and 25 by y 26 and 27,
					// and all four must have the colour.
					const int x = probe.x * scale + dx;
					const int y = probe.y * scale + dy;
					EXPECT_EQ(ColourOf(image.At(x, y)), probe.colour)
						<< "window pixel (" << probe.x << ", " << probe.y << "), image pixel (" << x
						<< ", " << y << ")";
				}
			}
		}
		ASSERT_TRUE(window->Lock());
		// Quit must be called with the lock held and deletes the window along with its view, so
		// neither pointer may be used afterwards.
		window->Quit();
	}
	app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
}

INSTANTIATE_TEST_SUITE_P(Densities, PixelDrawing,
	testing::Values(Density{1, BPrivate::MakeOffscreenDisplay},
		Density{2, BPrivate::MakeDenseOffscreenDisplay}),
	[](const testing::TestParamInfo<Density>& info) {
		// Test name suffixes may hold letters and digits alone, hence words for the scales.
		return info.param.scale == 1 ? std::string("OneToOne") : std::string("Double");
	});

}  // namespace
}  // namespace pixeltest

namespace pixeltest {
namespace {

// A window on the offscreen display, its application running.
class PixelWindow : public ::testing::Test {
protected:
	void SetUp() override
	{
		BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
		fApp = new BApplication("application/x-vnd.Trellwick-pixel-window");
		fDisplay = BPrivate::OffscreenDisplay::Current();
		ASSERT_NE(fDisplay, nullptr);
		fApp->Unlock();
		fLoop = std::thread([this] { fApp->Run(); });
		fWindow = new BWindow(BRect(50, 50, 109, 109), "pixel window", B_TITLED_WINDOW, 0);
		// Draws nothing, so what a test puts on the view from outside Draw vanishes once that part
		// is redrawn.
		fView = new DrawingView(BRect(10, 10, 49, 49), [](BView*) {});
		fWindow->AddChild(fView);
		fWindow->Show();
		ASSERT_TRUE(WaitForImage(60, 60));
	}

	void TearDown() override
	{
		// The window goes first, while its application's loop still runs; the loop has to end
		// before the application is deleted.
		if (fWindow != nullptr && fWindow->Lock())
			fWindow->Quit();
		if (fApp != nullptr) {
			fApp->PostMessage(B_QUIT_REQUESTED);
			fLoop.join();
			delete fApp;
		}
		BPrivate::SetDisplayFactory(nullptr);
	}

	// The window's image once it is width by height and the predicate
	// holds for it.
	bool WaitForImage(
		int width, int height, std::function<bool(const BPrivate::PixelImage&)> holds = nullptr)
	{
		return fDisplay->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) {
				// The window last found is kept in fShown, from which the tests read its id and
				// frame after a wait.
				fShown = d.Find("pixel window");
				if (!fShown)
					return false;
				const BPrivate::PixelImage image = d.ImageOf(fShown->id);
				// The size is compared before the predicate is called, so a predicate may read any
				// pixel within width by height.
				return image.width == width && image.height == height
					&& (holds == nullptr || holds(image));
			},
			kWait);
	}

	// Declared first and so destroyed last: the watchdog covers SetUp, the test and TearDown.
	Watchdog fDog{std::chrono::seconds(60), "pixel window"};
	BApplication* fApp = nullptr;
	BPrivate::OffscreenDisplay* fDisplay = nullptr;
	std::thread fLoop;
	BWindow* fWindow = nullptr;
	BView* fView = nullptr;
	std::optional<BPrivate::DeskWindow> fShown;
};

TEST_F(PixelWindow, MovedAndResizedWindowsTakeTheirNewFrameAndImage)
{
	ASSERT_TRUE(fWindow->Lock());
	fWindow->MoveTo(70, 80);
	// Sizes are one less than the pixel count: 99 by 39 gives an image of 100 by 40 and a frame
	// ending at 70 + 99 = 169 and 80 + 39 = 119.
	fWindow->ResizeTo(99, 39);
	fWindow->Unlock();
	ASSERT_TRUE(WaitForImage(100, 40));
	EXPECT_EQ(fShown->frame, BRect(70, 80, 169, 119));
	// The new part of the image is the window's, drawn as any other.
	const BPrivate::PixelImage image = fDisplay->ImageOf(fShown->id);
	// x 95 lies beyond the old width of 60, in the part that the resize added.
	EXPECT_EQ(ColourOf(image.At(95, 35)), kPanel);
}

TEST_F(PixelWindow, DrawingOutsideDrawShowsOnFlushAndStays)
{
	ASSERT_TRUE(fWindow->Lock());
	fView->SetHighColor(kRed);
	fView->FillRect(BRect(0, 0, 4, 4));
	// Sends the buffered calls on without waiting for them to be rendered, which is why the image
	// is polled below.
	fView->Flush();
	fWindow->Unlock();
	auto red = [](const BPrivate::PixelImage& image) {
		return ColourOf(image.At(10, 10)) == kRedPixel && ColourOf(image.At(14, 14)) == kRedPixel;
	};
	ASSERT_TRUE(WaitForImage(60, 60, red));
	BPrivate::PixelImage image = fDisplay->ImageOf(fShown->id);
	EXPECT_EQ(ColourOf(image.At(15, 15)), kWhitePixel);

	// A redraw of another part leaves it alone; the view's own Draw
	// (which draws nothing here) paints it over.
	ASSERT_TRUE(fWindow->Lock());
	// This is window (40, 40) to (49, 49), well away from the red square at 10 to 14.
	fView->Invalidate(BRect(30, 30, 39, 39));
	fWindow->Unlock();
	// The pixel checked next should not change, so there is no new state to poll for; the sync
	// makes sure the redraw was handled.
	ASSERT_TRUE(BPrivate::SyncLooper(fWindow, 10000000));
	image = fDisplay->ImageOf(fShown->id);
	EXPECT_EQ(ColourOf(image.At(10, 10)), kRedPixel);
	ASSERT_TRUE(fWindow->Lock());
	fView->Invalidate();
	fWindow->Unlock();
	ASSERT_TRUE(WaitForImage(60, 60,
		[](const BPrivate::PixelImage& i) { return ColourOf(i.At(10, 10)) == kWhitePixel; }));
}

}  // namespace
}  // namespace pixeltest

namespace pixeltest {
namespace {

// Keeps the pointer events it gets, in order.
class PointerView : public BView {
public:
	// For releases the transit is stored as 0 and means nothing.
	struct Event {
		uint32 what;
		BPoint where;
		uint32 transit;  // for moves
	};

	explicit PointerView(BRect frame)
		: BView(frame, "pointer", B_FOLLOW_NONE, 0)
	{
	}

	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		events.push_back({B_MOUSE_MOVED, where, transit});
	}
	void MouseUp(BPoint where) override { events.push_back({B_MOUSE_UP, where, 0}); }

	// Filled on the window's thread, so the test reads and clears it under the window's lock.
	std::vector<Event> events;
};

TEST_F(PixelWindow, PointerMovesAndReleasesReachTheViewUnder)
{
	// At the window's left top, so that view and window coordinates are the same, and ending at y
	// 9, just above the fixture's view.
	auto* pointer = new PointerView(BRect(0, 0, 59, 9));
	ASSERT_TRUE(fWindow->Lock());
	fWindow->AddChild(pointer);
	fWindow->Unlock();
	const uint64 id = fShown->id;

	// Without a button held, a move reaches no one who did not ask.
	fDisplay->MouseMoved(id, BPoint(5, 5), 0);
	// The first move was not delivered and does not count as entering, so this one, with a button
	// held, arrives as B_ENTERED_VIEW.
	fDisplay->MouseMoved(id, BPoint(6, 5), B_PRIMARY_MOUSE_BUTTON);
	fDisplay->MouseUp(id, BPoint(7, 5));
	ASSERT_TRUE(BPrivate::SyncLooper(fWindow, 10000000));
	ASSERT_TRUE(fWindow->Lock());
	ASSERT_EQ(pointer->events.size(), 2u);
	EXPECT_EQ(pointer->events[0].what, uint32(B_MOUSE_MOVED));
	EXPECT_EQ(pointer->events[0].where, BPoint(6, 5));
	EXPECT_EQ(pointer->events[0].transit, uint32(B_ENTERED_VIEW));
	EXPECT_EQ(pointer->events[1].what, uint32(B_MOUSE_UP));
	EXPECT_EQ(pointer->events[1].where, BPoint(7, 5));
	pointer->events.clear();
	// From here moves without a button are wanted too. The view was entered already, so the next
	// one comes as B_INSIDE_VIEW.
	pointer->SetEventMask(B_POINTER_EVENTS);
	fWindow->Unlock();

	// Asked for, every move comes, and leaving the window is the last.
	fDisplay->MouseMoved(id, BPoint(8, 5), 0);
	fDisplay->MouseLeft(id, BPoint(8, 5));
	ASSERT_TRUE(BPrivate::SyncLooper(fWindow, 10000000));
	ASSERT_TRUE(fWindow->Lock());
	ASSERT_EQ(pointer->events.size(), 2u);
	EXPECT_EQ(pointer->events[0].where, BPoint(8, 5));
	EXPECT_EQ(pointer->events[0].transit, uint32(B_INSIDE_VIEW));
	EXPECT_EQ(pointer->events[1].transit, uint32(B_EXITED_VIEW));
	fWindow->Unlock();
}

}  // namespace
}  // namespace pixeltest
