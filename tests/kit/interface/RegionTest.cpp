/*
 * Runs BRegion through random set operations and compares it after each step with a grid of
 * booleans given the same operations one pixel at a time. Mark applies a rectangle to the grid and
 * ExpectSamePixels does the comparing. Two further tests use rectangles worked out by hand for
 * exclusive include, fractional edges, joining, offsets and emptiness. Integer edges are
 * inclusive, so 0 to 9 is ten pixels.
 */
#include <Region.h>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// A grid of pixels, the region's model: 0..kSize-1 on both axes.
constexpr int kSize = 24;
using Grid = std::array<std::array<bool, kSize>, kSize>;

// Clamping keeps the writes inside the array, and a rectangle wholly off the grid marks nothing
// because its loop bounds cross.
void Mark(Grid* grid, const clipping_rect& r, bool value)
{
	for (int y = std::max(0, int(r.top)); y <= std::min(kSize - 1, int(r.bottom)); y++) {
		for (int x = std::max(0, int(r.left)); x <= std::min(kSize - 1, int(r.right)); x++)
			(*grid)[y][x] = value;
	}
}

void ExpectSamePixels(const BRegion& region, const Grid& grid)
{
	for (int y = 0; y < kSize; y++) {
		for (int x = 0; x < kSize; x++)
			ASSERT_EQ(region.Contains(x, y), grid[y][x]) << "pixel (" << x << ", " << y << ")";
	}
	// Its rectangles do not overlap: their pixels add up to the region's.
	int inRects = 0;
	// This sum also takes in pixels outside the grid, which the loop above does not probe.
	for (int32 i = 0; i < region.CountRects(); i++) {
		const clipping_rect r = region.RectAtInt(i);
		inRects += (r.right - r.left + 1) * (r.bottom - r.top + 1);
	}
	int inGrid = 0;
	for (const auto& row : grid)
		inGrid += int(std::count(row.begin(), row.end(), true));
	EXPECT_EQ(inRects, inGrid);
}

TEST(Region, IncludeExcludeAndIntersectAgreeWithAGridOfPixels)
{
	std::mt19937 random(22);
	std::uniform_int_distribution<int> coordinate(0, kSize - 1);
	// Sorting each pair keeps the rectangle from being inverted; equal coordinates make it one
	// pixel wide or high.
	auto someRect = [&] {
		int a = coordinate(random), b = coordinate(random);
		int c = coordinate(random), d = coordinate(random);
		return clipping_rect{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
	};
	for (int round = 0; round < 40; round++) {
		SCOPED_TRACE(round);
		BRegion region;
		Grid grid{};
		for (int step = 0; step < 12; step++) {
			const clipping_rect r = someRect();
			switch (step % 4) {
				case 0:
				case 1:
					region.Include(r);
					Mark(&grid, r, true);
					break;
				case 2:
					region.Exclude(r);
					Mark(&grid, r, false);
					break;
				case 3: {
					BRegion other;
					other.Include(r);
					other.Include(someRect());
					Grid kept{};
					// The mask comes from the second region's own rectangles, so this step relies
					// on Include, which the first two cases check.
					for (int32 i = 0; i < other.CountRects(); i++)
						Mark(&kept, other.RectAtInt(i), true);
					for (int y = 0; y < kSize; y++) {
						for (int x = 0; x < kSize; x++)
							grid[y][x] = grid[y][x] && kept[y][x];
					}
					region.IntersectWith(&other);
					break;
				}
			}
			ExpectSamePixels(region, grid);
		}
	}
}

TEST(Region, ExclusiveIncludeKeepsWhatIsInOneOnly)
{
	BRegion a(BRect(0, 0, 9, 9));
	const BRegion b(BRect(5, 0, 14, 9));
	a.ExclusiveInclude(&b);
	EXPECT_TRUE(a.Contains(0, 0));
	EXPECT_TRUE(a.Contains(14, 9));
	// Columns 5 to 9 are in both and drop out, leaving 0 to 4 and 10 to 14; the frame still spans
	// the gap.
	EXPECT_FALSE(a.Contains(5, 5));
	EXPECT_FALSE(a.Contains(9, 0));
	EXPECT_EQ(a.Frame(), BRect(0, 0, 14, 9));
	EXPECT_EQ(a.CountRects(), 2);
}

TEST(Region, RectanglesTouchTheirPixelsAndJoinWhereTheyLineUp)
{
	// A rectangle's fractional edges take the pixels they touch.
	BRegion region(BRect(0.5f, 1.2f, 3.4f, 4.0f));
	EXPECT_EQ(region.Frame(), BRect(0, 1, 4, 4));
	// 4.9 falls in pixel 4, the last one on both axes.
	EXPECT_TRUE(region.Contains(BPoint(4.9f, 4.9f)));
	EXPECT_FALSE(region.Contains(BPoint(5, 4)));

	// Two halves side by side are one rectangle; RectAt goes top down.
	BRegion halves;
	halves.Include(BRect(0, 0, 4, 9));
	halves.Include(BRect(5, 0, 9, 9));
	EXPECT_EQ(halves.CountRects(), 1);
	EXPECT_EQ(halves.RectAt(0), BRect(0, 0, 9, 9));
	// It lies further right but higher up, so it comes before the joined one.
	halves.Include(BRect(20, -5, 22, -1));
	EXPECT_EQ(halves.RectAt(0), BRect(20, -5, 22, -1));
	EXPECT_FALSE(halves.RectAt(2).IsValid());
	EXPECT_EQ(halves, BRegion(halves));
	EXPECT_FALSE(halves == BRegion(BRect(0, 0, 9, 9)));

	halves.OffsetBy(10, 100);
	EXPECT_EQ(halves.Frame(), BRect(10, 95, 32, 109));
	EXPECT_TRUE(halves.Intersects(BRect(15, 100, 15, 100)));
	EXPECT_FALSE(halves.Intersects(BRect(0, 0, 9, 9)));

	halves.MakeEmpty();
	EXPECT_EQ(halves.CountRects(), 0);
	EXPECT_FALSE(halves.Frame().IsValid());
	EXPECT_FALSE(BRegion(BRect()).Contains(0, 0));
}

}  // namespace
