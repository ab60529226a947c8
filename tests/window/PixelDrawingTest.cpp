// BView's drawing as the window display renders it: a view's calls land on
// exactly the pixels the platform's coordinates give, within the view and
// its update clip.
#include "PixelWizardFixture.h"

#include <View.h>

#include <functional>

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
		SetViewColor(kWhite);
	}

	void Draw(BRect) override { fDraw(this); }

private:
	std::function<void(BView*)> fDraw;
};

struct Probe {
	int x;
	int y;  // in the window
	Colour colour;
};

struct DrawingCase {
	const char* what;
	std::function<void(BView*)> draw;
	std::vector<Probe> probes;
};

// The view stands at (10, 10) in the window, 40 by 40 pixels.
const DrawingCase kCases[] = {
	{"a filled rectangle covers both edges",
		[](BView* v) {
			v->SetHighColor(kRed);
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
			v->FillRect(BRect(-20, -20, 100, 100));
		},
		{{10, 10, kRedPixel}, {49, 49, kRedPixel}, {9, 9, kPanel}, {50, 50, kPanel}}},
	{"a pattern paints its set bits high and clear ones low",
		[](BView* v) {
			v->SetHighColor(kRed);
			v->SetLowColor(kBlue);
			v->FillRect(BRect(0, 0, 7, 7), B_MIXED_COLORS);
		},
		{{10, 10, kRedPixel}, {11, 10, kBluePixel}, {10, 11, kBluePixel}, {11, 11, kRedPixel}}},
};

class PixelDrawing : public ::testing::Test {
protected:
	void TearDown() override { BPrivate::SetDisplayFactory(nullptr); }
};

TEST_F(PixelDrawing, ViewsDrawOnThePixelsTheirCoordinatesGive)
{
	Watchdog dog(std::chrono::seconds(60), "pixel drawing");
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new BApplication("application/x-vnd.Trellwick-pixels");
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	ASSERT_NE(display, nullptr);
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
				return shown && d.ImageOf(shown->id).width == 60;
			},
			kWait));
		ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000));
		const BPrivate::PixelImage image = display->ImageOf(shown->id);
		for (const Probe& probe : c.probes) {
			EXPECT_EQ(ColourOf(image.At(probe.x, probe.y)), probe.colour)
				<< "at (" << probe.x << ", " << probe.y << ")";
		}
		ASSERT_TRUE(window->Lock());
		window->Quit();
	}
	app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
}

}  // namespace
}  // namespace pixeltest
