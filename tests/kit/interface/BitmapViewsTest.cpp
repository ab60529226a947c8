// Bitmaps that accept views: the views they hold, their lock, and what the
// views draw landing in the bitmap's pixels on the cell displays.
#include <HeadlessApp.h>

#include <Bitmap.h>
#include <View.h>

#include <gtest/gtest.h>

namespace {

constexpr rgb_color kRed = {255, 0, 0, 255};

rgb_color PixelAt(const BBitmap& bitmap, int x, int y)
{
	const uint8* bits = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow() + x * 4;
	return rgb_color{bits[2], bits[1], bits[0], bits[3]};
}

// Counts its attachments and tells when it is deleted.
class CountingView : public BView {
public:
	CountingView(BRect frame, const char* name, bool* deleted = nullptr)
		: BView(frame, name, B_FOLLOW_NONE, 0),
		  fDeleted(deleted)
	{
	}
	~CountingView() override
	{
		if (fDeleted != nullptr)
			*fDeleted = true;
	}
	void AttachedToWindow() override { attached++; }
	void AllAttached() override { allAttached++; }
	void DetachedFromWindow() override { detached++; }

	int attached = 0;
	int allAttached = 0;
	int detached = 0;

private:
	bool* fDeleted;
};

TEST(BitmapViews, ABitmapThatAcceptsViewsHoldsThemAndDeletesThoseLeft)
{
	bool deleted = false;
	{
		BBitmap bitmap(BRect(0, 0, 49, 49), B_RGB32, true);
		auto* outer = new CountingView(BRect(0, 0, 49, 49), "outer", &deleted);
		auto* inner = new CountingView(BRect(10, 10, 19, 19), "inner");
		outer->AddChild(inner);
		bitmap.AddChild(outer);
		EXPECT_EQ(outer->attached, 1);
		EXPECT_EQ(inner->attached, 1);
		EXPECT_EQ(inner->allAttached, 1);
		EXPECT_EQ(bitmap.CountChildren(), 1);
		EXPECT_EQ(bitmap.ChildAt(0), outer);
		EXPECT_EQ(bitmap.ChildAt(1), nullptr);
		EXPECT_EQ(bitmap.FindView("inner"), inner);
		EXPECT_EQ(bitmap.FindView(BPoint(15, 15)), inner);
		EXPECT_EQ(bitmap.FindView(BPoint(5, 5)), outer);
		EXPECT_EQ(bitmap.FindView(BPoint(60, 5)), nullptr);

		auto* second = new CountingView(BRect(0, 0, 9, 9), "second");
		bitmap.AddChild(second);
		EXPECT_TRUE(bitmap.RemoveChild(second));
		EXPECT_EQ(second->detached, 1);
		EXPECT_FALSE(bitmap.RemoveChild(second));
		EXPECT_FALSE(bitmap.RemoveChild(inner));  // not the bitmap's own child
		delete second;
		EXPECT_EQ(bitmap.CountChildren(), 1);

		EXPECT_FALSE(bitmap.IsLocked());
		EXPECT_TRUE(bitmap.Lock());
		EXPECT_TRUE(bitmap.IsLocked());
		bitmap.Unlock();
		EXPECT_FALSE(bitmap.IsLocked());
	}
	EXPECT_TRUE(deleted);

	// A bitmap made without accepting views takes none.
	BBitmap plain(BRect(0, 0, 9, 9), B_RGB32);
	CountingView view(BRect(0, 0, 9, 9), "view");
	plain.AddChild(&view);
	EXPECT_EQ(plain.CountChildren(), 0);
	EXPECT_FALSE(plain.Lock());
}

// On a cell display views draw in the bitmap's cells (5 by 20 pixels), and
// Sync leaves each drawn cell's ground in the pixels it covers; pixels that
// no drawing reached keep what they held.
TEST(BitmapViews, WhatTheViewsDrawLandsInTheBitsOnSync)
{
	HeadlessApp app;
	BBitmap bitmap(BRect(0, 0, 19, 39), B_RGB32, true);
	auto* view = new BView(bitmap.Bounds(), "offscreen", B_FOLLOW_NONE, 0);
	bitmap.AddChild(view);
	ASSERT_TRUE(bitmap.Lock());
	view->SetHighColor(kRed);
	view->FillRect(BRect(5, 20, 9, 39));
	// Clipped to the view: a child's drawing stays inside it.
	auto* child = new BView(BRect(0, 0, 4, 19), "child", B_FOLLOW_NONE, 0);
	view->AddChild(child);
	child->SetHighColor(kRed);
	child->FillRect(BRect(0, 0, 100, 100));
	EXPECT_EQ(PixelAt(bitmap, 5, 20), (rgb_color{0, 0, 0, 0}));
	view->Sync();
	bitmap.Unlock();
	EXPECT_EQ(PixelAt(bitmap, 5, 20), kRed);
	EXPECT_EQ(PixelAt(bitmap, 9, 39), kRed);
	EXPECT_EQ(PixelAt(bitmap, 0, 0), kRed);
	EXPECT_EQ(PixelAt(bitmap, 4, 19), kRed);
	EXPECT_EQ(PixelAt(bitmap, 10, 20), (rgb_color{0, 0, 0, 0}));
	EXPECT_EQ(PixelAt(bitmap, 5, 0), (rgb_color{0, 0, 0, 0}));
	EXPECT_EQ(PixelAt(bitmap, 0, 20), (rgb_color{0, 0, 0, 0}));
}

}  // namespace
