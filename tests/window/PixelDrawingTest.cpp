// BView's drawing as the window display renders it: a view's calls land on
// exactly the pixels the platform's coordinates give, within the view and
// its update clip.
#include "PixelWizardFixture.h"

#include <Bitmap.h>
#include <Polygon.h>
#include <View.h>

#include <functional>
#include <vector>

namespace pixeltest {
namespace {

constexpr rgb_color kRed = {255, 0, 0, 255};
constexpr rgb_color kBlue = {0, 0, 255, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr Colour kRedPixel{255, 0, 0};
constexpr Colour kBluePixel{0, 0, 255};
constexpr Colour kWhitePixel{255, 255, 255};

class DrawingView : public BView {
public:
	DrawingView(BRect frame, std::function<void(BView*)> draw)
		: BView(frame, "drawing", B_FOLLOW_NONE, B_WILL_DRAW),
		  fDraw(std::move(draw))
	{
		// The ground is painted white before Draw, so a white probe inside the view means nothing
		// was drawn there, while kPanel means the window itself.
		SetViewColor(kWhite);
	}

	// The update rectangle is ignored: the whole drawing is repeated at each update, and clipping
	// is left to the view.
	void Draw(BRect) override { fDraw(this); }

private:
	std::function<void(BView*)> fDraw;
};

// Draws a bitmap of width by height pixels, given row by row as
// 0xAARRGGBB, at the destination.
void DrawPixels(
	BView* view, color_space space, int width, std::vector<uint32> pixels, BRect destination)
{
	// Four pixels at width 2 make two rows. The count must be a multiple of the width, or the last
	// pixels get no row.
	const int height = int(pixels.size()) / width;
	// A BRect includes its right and bottom edges, hence the minus one.
	BBitmap bitmap(BRect(0, 0, float(width - 1), float(height - 1)), space);
	bitmap.ImportBits(
		pixels.data(), int32(pixels.size() * sizeof(uint32)), B_ANY_BYTES_PER_ROW, 0, space);
	// The bitmap is destroyed on return, so this needs the synchronous DrawBitmap; DrawBitmapAsync
	// would want a Sync before the end.
	view->DrawBitmap(&bitmap, destination);
}

constexpr uint32 kRedWord = 0xffff0000;
constexpr uint32 kBlueWord = 0xff0000ff;

// Coordinates are those of the view plus 10, counted in window pixels whatever the density.
struct Probe {
	int x;
	int y;  // in the window
	Colour colour;
};

struct DrawingCase {
	// Also the window's title, by which the test finds it on the display.
	const char* what;
	std::function<void(BView*)> draw;
	std::vector<Probe> probes;
};

// The view stands at (10, 10) in the window, 40 by 40 pixels.
const DrawingCase kCases[] = {
	{"a filled rectangle covers both edges",
		[](BView* v) {
			v->SetHighColor(kRed);
			// Four by four pixels: view columns 2 to 5 are window columns 12 to 15, rows 3 to 6
			// are 13 to 16. The white probes lie one pixel outside.
			v->FillRect(BRect(2, 3, 5, 6));
		},
		{{12, 13, kRedPixel}, {15, 16, kRedPixel}, {11, 13, kWhitePixel}, {16, 16, kWhitePixel},
			{12, 12, kWhitePixel}, {12, 17, kWhitePixel}}},
	{"a stroked rectangle is its edge pixels",
		[](BView* v) {
			v->SetHighColor(kBlue);
			// The edge runs from 10 to 19 in the window; 11 and 18 are the first pixels inside it
			// and must stay white.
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
			// The view ends at window pixel 49, so 9 and 50 must keep the window's own colour
			// although the rectangle reaches past them.
			v->FillRect(BRect(-20, -20, 100, 100));
		},
		{{10, 10, kRedPixel}, {49, 49, kRedPixel}, {9, 9, kPanel}, {50, 50, kPanel}}},
	{"a BPolygon fills the shape its points make",
		[](BView* v) {
			const BPoint corners[] = {BPoint(2, 2), BPoint(7, 2), BPoint(2, 7)};
			// The slanted side is where x + y is 9 in the view. Window (14, 13) is view (4, 3),
			// sum 7, inside; (16, 16) is (6, 6), sum 12, outside.
			const BPolygon triangle(corners, 3);
			v->SetHighColor(kRed);
			v->FillPolygon(&triangle);
		},
		{{13, 13, kRedPixel}, {14, 13, kRedPixel}, {16, 16, kWhitePixel}, {11, 13, kWhitePixel},
			{13, 11, kWhitePixel}}},
	{"a stroked polygon is its edges, the closing one only when closed",
		[](BView* v) {
			const BPoint open[] = {BPoint(0, 0), BPoint(9, 0), BPoint(9, 9), BPoint(0, 9)};
			const BPolygon polygon(open, 4);
			v->SetHighColor(kBlue);
			// Left open, the four points give three edges; the missing one is the left side, so
			// window (10, 15) stays white. The closed square below has blue at its counterpart,
			// (30, 15).
			v->StrokePolygon(&polygon, false);
			const BPoint closed[] = {BPoint(20, 0), BPoint(29, 0), BPoint(29, 9), BPoint(20, 9)};
			v->StrokePolygon(closed, 4, true);
		},
		{{10, 10, kBluePixel}, {19, 10, kBluePixel}, {19, 19, kBluePixel}, {10, 19, kBluePixel},
			{10, 15, kWhitePixel}, {11, 11, kWhitePixel}, {30, 15, kBluePixel},
			{39, 15, kBluePixel}, {35, 10, kBluePixel}, {35, 19, kBluePixel},
			{35, 15, kWhitePixel}}},
	{"a pattern paints its set bits high and clear ones low",
		[](BView* v) {
			v->SetHighColor(kRed);
			v->SetLowColor(kBlue);
			// Neighbouring pixels alternate across and down. The default mode, B_OP_COPY, is what
			// paints the clear bits in the low colour; B_OP_OVER would leave them out.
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
			// Two pixels over ten columns and four rows: each takes five columns, 10 to 14 red and
			// 15 to 19 blue. The probes at 14 and 15 demand a sharp step, so smoothed scaling
			// would fail.
			DrawPixels(v, B_RGB32, 2, {kRedWord, kBlueWord}, BRect(0, 0, 9, 3));
		},
		{{10, 10, kRedPixel}, {14, 13, kRedPixel}, {15, 10, kBluePixel}, {19, 13, kBluePixel},
			{20, 10, kWhitePixel}, {10, 14, kWhitePixel}}},
	{"B_OP_OVER leaves out a bitmap's transparent pixels",
		[](BView* v) {
			v->SetDrawingMode(B_OP_OVER);
			const rgb_color t = B_TRANSPARENT_32_BIT;
			// Packed in the bitmap's own layout, with the top byte left at zero, so that the pixel
			// equals the transparent colour.
			const uint32 transparent = uint32(t.red) << 16 | uint32(t.green) << 8 | t.blue;
			DrawPixels(v, B_RGB32, 2, {transparent, kRedWord}, BRect(0, 0, 1, 0));
		},
		{{10, 10, kWhitePixel}, {11, 10, kRedPixel}}},
	{"B_OP_ALPHA blends a bitmap's pixels by their alpha",
		[](BView* v) {
			v->SetDrawingMode(B_OP_ALPHA);
			// Alpha 0x80 is 128 of 255, so red over white keeps 255 - 128 = 127 of green and blue.
			// Alpha 0 leaves the ground, and 0xff replaces it.
			DrawPixels(v, B_RGBA32, 3, {0x80ff0000, 0x000000ff, kBlueWord}, BRect(0, 0, 2, 0));
		},
		{{10, 10, Colour{255, 127, 127}}, {11, 10, kWhitePixel}, {12, 10, kBluePixel}}},
};

// At each density: image pixels to a window pixel, and the display that
// renders at it.
struct Density {
	// Must match what the factory's display renders at, since the expected image size and every
	// probe are multiplied by it.
	int scale;
	BPrivate::DisplayFactory factory;
};

class PixelDrawing : public ::testing::TestWithParam<Density> {
protected:
	// Runs after a failed ASSERT too, so the next test does not inherit this display.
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
	// A new application is locked by the thread that made it. Run is called on another thread, so
	// the lock is given up first.
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	for (const DrawingCase& c : kCases) {
		SCOPED_TRACE(c.what);
		auto* window = new BWindow(BRect(50, 50, 109, 109), c.what, B_TITLED_WINDOW, 0);
		window->AddChild(new DrawingView(BRect(10, 10, 49, 49), c.draw));
		window->Show();
		std::optional<BPrivate::DeskWindow> shown;
		ASSERT_TRUE(display->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) {
				shown = d.Find(c.what);
				return shown && d.ImageOf(shown->id).width == 60 * scale;
			},
			kWait));
		// The right width only shows that the image exists; this waits until the window has
		// handled its messages before the pixels are read.
		ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000));
		const BPrivate::PixelImage image = display->ImageOf(shown->id);
		EXPECT_EQ(image.height, 60 * scale);
		for (const Probe& probe : c.probes) {
			for (int dy = 0; dy < scale; dy++) {
				for (int dx = 0; dx < scale; dx++) {
					// At scale 2, window pixel (15, 10) is image columns 30 and 31 in rows 20 and
					// 21.
					const int x = probe.x * scale + dx;
					const int y = probe.y * scale + dy;
					EXPECT_EQ(ColourOf(image.At(x, y)), probe.colour)
						<< "window pixel (" << probe.x << ", " << probe.y << "), image pixel (" << x
						<< ", " << y << ")";
				}
			}
		}
		ASSERT_TRUE(window->Lock());
		// Quit needs the lock and deletes the window itself, so there is no delete here.
		window->Quit();
	}
	app->PostMessage(B_QUIT_REQUESTED);
	// Run still uses the application on the other thread until the join returns.
	loop.join();
	delete app;
}

INSTANTIATE_TEST_SUITE_P(Densities, PixelDrawing,
	testing::Values(Density{1, BPrivate::MakeOffscreenDisplay},
		Density{2, BPrivate::MakeDenseOffscreenDisplay}),
	[](const testing::TestParamInfo<Density>& info) {
		// Names must be unique within the suite, so a third density would need a name of its own:
		// anything but 1 is called Double.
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
		fView = new DrawingView(BRect(10, 10, 49, 49), [](BView*) {});
		fWindow->AddChild(fView);
		fWindow->Show();
		ASSERT_TRUE(WaitForImage(60, 60));
	}

	void TearDown() override
	{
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
				fShown = d.Find("pixel window");
				if (!fShown)
					return false;
				const BPrivate::PixelImage image = d.ImageOf(fShown->id);
				// The size is compared first, so the predicate may read fixed coordinates without
				// leaving the image.
				return image.width == width && image.height == height
					&& (holds == nullptr || holds(image));
			},
			kWait);
	}

	Watchdog fDog{std::chrono::seconds(60), "pixel window"};
	BApplication* fApp = nullptr;
	BPrivate::OffscreenDisplay* fDisplay = nullptr;
	std::thread fLoop;
	BWindow* fWindow = nullptr;
	BView* fView = nullptr;
	// Refreshed by each try of WaitForImage, so it holds the latest frame found, and is empty if
	// the window was not there.
	std::optional<BPrivate::DeskWindow> fShown;
};

TEST_F(PixelWindow, MovedAndResizedWindowsTakeTheirNewFrameAndImage)
{
	ASSERT_TRUE(fWindow->Lock());
	fWindow->MoveTo(70, 80);
	// ResizeTo takes the right and bottom offsets, one less than the pixel counts: 99 and 39 give
	// an image of 100 by 40, and a right edge at 70 + 99 = 169.
	fWindow->ResizeTo(99, 39);
	fWindow->Unlock();
	ASSERT_TRUE(WaitForImage(100, 40));
	EXPECT_EQ(fShown->frame, BRect(70, 80, 169, 119));
	// The new part of the image is the window's, drawn as any other.
	const BPrivate::PixelImage image = fDisplay->ImageOf(fShown->id);
	EXPECT_EQ(ColourOf(image.At(95, 35)), kPanel);
}

TEST_F(PixelWindow, DrawingOutsideDrawShowsOnFlushAndStays)
{
	ASSERT_TRUE(fWindow->Lock());
	fView->SetHighColor(kRed);
	fView->FillRect(BRect(0, 0, 4, 4));
	// Outside Draw, drawing calls may wait in a buffer; the flush sends them on without an update.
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
	// Window pixels 40 to 49, clear of the red square at 10 to 14. Were the whole view repainted,
	// its white ground would cover the red.
	fView->Invalidate(BRect(30, 30, 39, 39));
	fWindow->Unlock();
	// White repainted on white changes no pixel to wait for, so the looper is synced instead.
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

	// Filled on the window's thread, so the test reads and clears it with the window locked.
	std::vector<Event> events;
};

TEST_F(PixelWindow, PointerMovesAndReleasesReachTheViewUnder)
{
	// At the window's origin, so view and window coordinates are equal, and above the fixture's
	// view, which starts at row 10.
	auto* pointer = new PointerView(BRect(0, 0, 59, 9));
	ASSERT_TRUE(fWindow->Lock());
	fWindow->AddChild(pointer);
	fWindow->Unlock();
	const uint64 id = fShown->id;

	// Without a button held, a move reaches no one who did not ask.
	fDisplay->MouseMoved(id, BPoint(5, 5), 0);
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
	// Emptied so that the checks after the mask is set count from zero again.
	pointer->events.clear();
	pointer->SetEventMask(B_POINTER_EVENTS);
	fWindow->Unlock();

	// Asked for, every move comes, and leaving the window is the last.
	fDisplay->MouseMoved(id, BPoint(8, 5), 0);
	fDisplay->MouseLeft(id, BPoint(8, 5));
	ASSERT_TRUE(BPrivate::SyncLooper(fWindow, 10000000));
	ASSERT_TRUE(fWindow->Lock());
	ASSERT_EQ(pointer->events.size(), 2u);
	EXPECT_EQ(pointer->events[0].where, BPoint(8, 5));
	// Inside rather than entered, as the view has known of the pointer since the earlier move.
	EXPECT_EQ(pointer->events[0].transit, uint32(B_INSIDE_VIEW));
	EXPECT_EQ(pointer->events[1].transit, uint32(B_EXITED_VIEW));
	fWindow->Unlock();
}

}  // namespace
}  // namespace pixeltest
