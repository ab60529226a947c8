// BRect's and BPoint's conveniences: the Self and Copy forms, the corners,
// whole-pixel sizes, BSize; BPoint's unary minus.
#include <Point.h>
#include <Rect.h>
#include <Size.h>

#include <gtest/gtest.h>

TEST(RectTest, SelfAndCopyFormsAgreeWithThePlainOnes)
{
	const BRect start(10, 20, 30, 60);
	// The same operation in two forms: copy leaves its argument alone and returns a new rectangle,
	// self changes the one it is given.
	struct Case {
		const char* what;
		BRect (*copy)(const BRect&);
		BRect& (*self)(BRect&);
		BRect expected;
	};
	// Insetting moves all four sides: by (2, 5), left and top grow to 12 and 25, right and bottom
	// shrink to 28 and 55. A negative inset widens, so -1 gives 9 and 31. Offsetting to a point
	// keeps the size of 20 by 40.
	const Case cases[] = {
		{"inset by a point", [](const BRect& r) { return r.InsetByCopy(BPoint(2, 5)); },
			[](BRect& r) -> BRect& { return r.InsetBySelf(BPoint(2, 5)); }, BRect(12, 25, 28, 55)},
		{"inset by numbers", [](const BRect& r) { return r.InsetByCopy(-1, 1); },
			[](BRect& r) -> BRect& { return r.InsetBySelf(-1, 1); }, BRect(9, 21, 31, 59)},
		{"offset by a point", [](const BRect& r) { return r.OffsetByCopy(BPoint(5, -5)); },
			[](BRect& r) -> BRect& { return r.OffsetBySelf(BPoint(5, -5)); },
			BRect(15, 15, 35, 55)},
		{"offset to a point", [](const BRect& r) { return r.OffsetToCopy(BPoint(0, 0)); },
			[](BRect& r) -> BRect& { return r.OffsetToSelf(BPoint(0, 0)); }, BRect(0, 0, 20, 40)},
		{"offset to numbers", [](const BRect& r) { return r.OffsetToCopy(1, 2); },
			[](BRect& r) -> BRect& { return r.OffsetToSelf(1, 2); }, BRect(1, 2, 21, 42)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.copy(start), c.expected);
		BRect changed = start;
		BRect& returned = c.self(changed);
		// Compares addresses: the Self form must return the rectangle itself, not an equal one,
		// for calls to be chained.
		EXPECT_EQ(&returned, &changed);
		EXPECT_EQ(changed, c.expected);
	}
	BRect inset = start;
	EXPECT_EQ(inset.InsetBy(BPoint(1, 1)), BRect(11, 21, 29, 59));
}

TEST(RectTest, CornersAndWholePixelSizes)
{
	BRect rect(0, 0, 10, 10);
	rect.SetLeftTop(BPoint(1, 2));
	rect.SetRightBottom(BPoint(11.5f, 12.25f));
	EXPECT_EQ(rect, BRect(1, 2, 11.5f, 12.25f));
	// Each corner sets two sides and leaves the others: this one left and bottom, the next right
	// and top, so together they replace all four.
	rect.SetLeftBottom(BPoint(0, 20));
	rect.SetRightTop(BPoint(30, 5));
	EXPECT_EQ(rect, BRect(0, 5, 30, 20));

	struct Case {
		BRect rect;
		int32 width;
		int32 height;
	};
	// Sizes are plain differences of the sides, rounded up: 9.5 gives 10, 0.2 gives 1, and a
	// single point gives 0.
	for (const Case& c : {Case{BRect(0, 0, 10, 20), 10, 20}, Case{BRect(0, 0, 9.5f, 0.2f), 10, 1},
			 Case{BRect(1, 1, 1, 1), 0, 0}}) {
		EXPECT_EQ(c.rect.IntegerWidth(), c.width);
		EXPECT_EQ(c.rect.IntegerHeight(), c.height);
		EXPECT_EQ(c.rect.Size(), BSize(c.rect.Width(), c.rect.Height()));
	}
	BSize size;
	// A size made without values counts as unset until Set() is called.
	EXPECT_FALSE(size.IsWidthSet());
	size.Set(2.5f, 3);
	EXPECT_TRUE(size.IsWidthSet());
	EXPECT_EQ(size.IntegerWidth(), 3);
	EXPECT_EQ(size.IntegerHeight(), 3);
}

TEST(RectTest, APointNegated)
{
	EXPECT_EQ(-BPoint(3, -4), BPoint(-3, 4));
	EXPECT_EQ(BPoint(1, 1) + -BPoint(1, 1), B_ORIGIN);
}
