#include <Shape.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// What the iterator is handed, a line a call: "M x y", "L n", "B n", "Z".
class Recorder : public BShapeIterator {
public:
	status_t IterateMoveTo(BPoint* point) override
	{
		calls.push_back("M " + std::to_string(int(point->x)) + " " + std::to_string(int(point->y)));
		return B_OK;
	}
	status_t IterateLineTo(int32 count, BPoint* points) override
	{
		calls.push_back("L " + std::to_string(count));
		last = points[count - 1];
		return B_OK;
	}
	status_t IterateBezierTo(int32 count, BPoint* points) override
	{
		calls.push_back("B " + std::to_string(count));
		for (int32 i = 0; i < 3 * count; i++)
			curvePoints.push_back(points[i]);
		last = points[3 * count - 1];
		return B_OK;
	}
	status_t IterateClose() override
	{
		calls.push_back("Z");
		return stopAtClose ? B_ERROR : B_OK;
	}

	std::vector<std::string> calls;
	std::vector<BPoint> curvePoints;
	BPoint last;
	bool stopAtClose = false;
};

TEST(Shape, TheIteratorGetsRunsOfLinesAndCurvesTogether)
{
	BShape shape;
	shape.MoveTo(BPoint(1, 2));
	shape.LineTo(BPoint(10, 2));
	shape.LineTo(BPoint(10, 20));
	shape.BezierTo(BPoint(10, 30), BPoint(0, 30), BPoint(0, 20));
	shape.Close();
	// A line after a close starts a contour where the last one began.
	shape.LineTo(BPoint(5, 5));
	EXPECT_EQ(shape.Bounds(), BRect(0, 2, 10, 30));
	EXPECT_EQ(shape.CurrentPosition(), BPoint(5, 5));

	Recorder recorder;
	EXPECT_EQ(recorder.Iterate(&shape), B_OK);
	const std::vector<std::string> expected = {"M 1 2", "L 2", "B 1", "Z", "M 1 2", "L 1"};
	EXPECT_EQ(recorder.calls, expected);

	// A hook that fails stops the walk and says so.
	Recorder stopping;
	stopping.stopAtClose = true;
	EXPECT_EQ(stopping.Iterate(&shape), B_ERROR);
	EXPECT_EQ(stopping.calls.back(), "Z");

	BShape copy(shape);
	EXPECT_TRUE(copy == shape);
	copy.AddShape(&shape);
	EXPECT_TRUE(copy != shape);
	copy.Clear();
	EXPECT_FALSE(copy.Bounds().IsValid());
	EXPECT_EQ(copy.CurrentPosition(), BPoint(0, 0));
}

struct ArcCase {
	const char* what;
	bool largeArc;
	bool counterClockwise;
	BPoint through;  // a point of the arc of radius 10 from (0, 0) to (20, 0)
};

TEST(Shape, ArcsAreCurvesOnTheirEllipseBetweenTheEnds)
{
	const ArcCase cases[] = {
		{"clockwise on the screen goes over the top", false, false, BPoint(10, -10)},
		{"counter-clockwise goes under", false, true, BPoint(10, 10)},
		{"a radius too small for the ends grows to reach them", true, false, BPoint(10, -10)},
	};
	for (const ArcCase& c : cases) {
		SCOPED_TRACE(c.what);
		BShape shape;
		shape.MoveTo(BPoint(0, 0));
		const float radius = c.largeArc ? 4 : 10;
		shape.ArcTo(radius, radius, 0, c.largeArc, c.counterClockwise, BPoint(20, 0));
		Recorder recorder;
		recorder.Iterate(&shape);
		ASSERT_EQ(recorder.calls.size(), 2u);
		EXPECT_EQ(recorder.calls[1], "B 2");
		EXPECT_EQ(recorder.last, BPoint(20, 0));
		// Each quarter's end lies on the circle around (10, 0).
		const BPoint middle = recorder.curvePoints[2];
		EXPECT_NEAR(middle.x, c.through.x, 0.01);
		EXPECT_NEAR(middle.y, c.through.y, 0.01);
	}
	// No radius: a line.
	BShape flat;
	flat.MoveTo(BPoint(0, 0));
	flat.ArcTo(0, 5, 0, false, false, BPoint(7, 0));
	Recorder recorder;
	recorder.Iterate(&flat);
	EXPECT_EQ(recorder.calls.back(), "L 1");
}

}  // namespace
