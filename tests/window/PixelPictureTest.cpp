// Pictures on the window display: a recorded picture drawn again, and one
// flattened and read back, give the same pixels as the drawing itself.
#include "PixelWizardFixture.h"

#include <Bitmap.h>
#include <DataIO.h>
#include <Picture.h>
#include <Region.h>
#include <Shape.h>
#include <View.h>

namespace pixeltest {
namespace {

// Each copy of the scene has a cell of 40 by 40 pixels, three side by side: drawn directly from x
// 0, replayed from 40, read back from 80. Scene must stay inside its cell, or it spills into the
// next one.
constexpr int kSceneWidth = 40;
constexpr int kViewWidth = 3 * kSceneWidth;
constexpr int kViewHeight = 40;

// Something of every kind a picture keeps: fills and strokes of each
// shape, antialiased edges, patterns and modes, wide lines with caps and
// joins, text, a bitmap, a clipping region.
void Scene(BView* v)
{
	v->SetHighColor(255, 0, 0);
	v->SetLowColor(0, 0, 255);
	// The pattern mixes both colours, so the low colour set above shows here too.
	v->FillRect(BRect(0, 0, 9, 9), B_MIXED_COLORS);
	v->FillEllipse(BRect(12, 0, 27, 11));
	v->SetPenSize(3);
	v->SetLineMode(B_ROUND_CAP, B_BEVEL_JOIN);
	// Left open, the zigzag has two round caps and two bevelled joins.
	const BPoint zigzag[] = {BPoint(2, 14), BPoint(12, 24), BPoint(22, 14), BPoint(32, 24)};
	v->StrokePolygon(zigzag, 4, false);
	v->SetPenSize(1);
	BShape shape;
	shape.MoveTo(BPoint(30, 2));
	shape.BezierTo(BPoint(40, 2), BPoint(40, 12), BPoint(30, 12));
	shape.Close();
	v->FillShape(&shape);
	v->SetDrawingMode(B_OP_INVERT);
	v->FillRoundRect(BRect(0, 26, 15, 39), 4, 4);
	v->SetDrawingMode(B_OP_COPY);
	BBitmap bitmap(BRect(0, 0, 1, 1), B_RGB32);
	// A chequer of green and black, two pixels square, which the 8 by 8 target rectangle enlarges
	// to blocks of four.
	const uint32 words[] = {0xff00ff00, 0xff000000, 0xff000000, 0xff00ff00};
	bitmap.ImportBits(words, sizeof words, B_ANY_BYTES_PER_ROW, 0, B_RGB32);
	v->DrawBitmap(&bitmap, BRect(18, 28, 25, 35));
	// Columns 32 and 33 stay outside the region, so text reaching them is cut.
	BRegion region(BRect(26, 26, 31, 39));
	region.Include(BRect(34, 26, 39, 39));
	v->ConstrainClippingRegion(&region);
	v->SetHighColor(0, 0, 0);
	v->DrawString("Wg", BPoint(26, 38));
	v->ConstrainClippingRegion(nullptr);
}

class PictureView : public BView {
public:
	PictureView(BRect frame)
		: BView(frame, "pictures", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(255, 255, 255);
	}

	void Draw(BRect) override
	{
		// Scene leaves colours and line mode changed; popping them lets the recording start from
		// the same state as the direct drawing.
		PushState();
		Scene(this);
		PopState();
		BPicture picture;
		BeginPicture(&picture);
		Scene(this);
		EXPECT_EQ(EndPicture(), &picture);
		DrawPicture(&picture, BPoint(kSceneWidth, 0));

		BMallocIO stream;
		ASSERT_EQ(picture.Flatten(&stream), B_OK);
		// Flatten leaves the stream at its end, and Unflatten reads from the current position.
		stream.Seek(0, SEEK_SET);
		BPicture readBack;
		ASSERT_EQ(readBack.Unflatten(&stream), B_OK);
		// Without a point, DrawPicture places the picture at the pen.
		MovePenTo(2 * kSceneWidth, 0);
		DrawPicture(&readBack);
	}
};

TEST(PixelPicture, APictureDrawnAgainIsTheDrawingItRecorded)
{
	Watchdog dog(std::chrono::seconds(60), "pixel picture");
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new BApplication("application/x-vnd.Trellwick-pictures");
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	ASSERT_NE(display, nullptr);
	// The constructing thread holds the application's lock, which the thread in Run needs.
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	auto* window
		= new BWindow(BRect(50, 50, 50 + kViewWidth + 19, 109), "pictures", B_TITLED_WINDOW, 0);
	window->AddChild(new PictureView(BRect(10, 10, 10 + kViewWidth - 1, 10 + kViewHeight - 1)));
	window->Show();
	std::optional<BPrivate::DeskWindow> shown;
	ASSERT_TRUE(display->WaitFor(
		[&](BPrivate::OffscreenDisplay& d) {
			shown = d.Find("pictures");
			// Both edges of a BRect count: 50 to 189 is 140 pixels, the view's 120 and a margin of
			// 10 on either side.
			return shown && d.ImageOf(shown->id).width == kViewWidth + 20;
		},
		kWait));
	ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000));
	const BPrivate::PixelImage image = display->ImageOf(shown->id);
	int inked = 0;
	for (int y = 10; y < 10 + kViewHeight; y++) {
		for (int x = 10; x < 10 + kSceneWidth; x++) {
			const Colour drawn = ColourOf(image.At(x, y));
			// Counts pixels that are not the white ground, as three blank cells would also match.
			inked += drawn == Colour{255, 255, 255} ? 0 : 1;
			// For example, (12, 15) is compared with (52, 15) and (92, 15).
			EXPECT_EQ(ColourOf(image.At(x + kSceneWidth, y)), drawn)
				<< "(" << x << ", " << y << ")";
			EXPECT_EQ(ColourOf(image.At(x + 2 * kSceneWidth, y)), drawn)
				<< "read back, (" << x << ", " << y << ")";
		}
	}
	// The scene drew something to compare.
	EXPECT_GT(inked, kSceneWidth * kViewHeight / 4);
	// Quit needs the window locked by its caller.
	ASSERT_TRUE(window->Lock());
	window->Quit();
	app->PostMessage(B_QUIT_REQUESTED);
	// The loop's thread still uses the application until Run returns, so the join comes before the
	// delete.
	loop.join();
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

}  // namespace
}  // namespace pixeltest
