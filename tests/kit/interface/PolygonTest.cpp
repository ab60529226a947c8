/*
 * Checks that a polygon's frame follows its points as they are mapped and added, and that a copy
 * keeps its own.
 */
#include <Polygon.h>

#include <gtest/gtest.h>

TEST(Polygon, FrameHoldsEveryPointAndMapToMovesThemWithIt)
{
	const BPoint corners[] = {BPoint(10, 20), BPoint(30, 5), BPoint(20, 40)};
	BPolygon polygon(corners, 3);
	EXPECT_EQ(polygon.CountPoints(), 3);
	EXPECT_EQ(polygon.Frame(), BRect(10, 5, 30, 40));

	const BPolygon copy(&polygon);
	// Width 20 becomes 10 and height 35 becomes 70, so x is halved and y doubled.
	polygon.MapTo(BRect(10, 5, 30, 40), BRect(0, 0, 10, 70));
	EXPECT_EQ(polygon.Frame(), BRect(0, 0, 10, 70));
	EXPECT_EQ(copy.Frame(), BRect(10, 5, 30, 40));

	const BPoint more[] = {BPoint(-5, 100)};
	polygon.AddPoints(more, 1);
	EXPECT_EQ(polygon.CountPoints(), 4);
	EXPECT_EQ(polygon.Frame(), BRect(-5, 0, 10, 100));
	EXPECT_FALSE(BPolygon().Frame().IsValid());
}
