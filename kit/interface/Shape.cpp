/*
 * Stores an outline as two parallel lists, operations and the points they use, and plays it back
 * through an iterator's hooks. An operation does not record where its points are: readers find
 * them by counting through the list, so both lists must change together. The drawing calls append
 * to them, and ArcTo() reduces an arc to BezierTo() calls, or to a single LineTo() when a radius
 * is zero. The archive constructor rebuilds both lists and empties the shape if they cannot be
 * matched.
 */
#include <Shape.h>

#include <Message.h>

#include <algorithm>
#include <cmath>
#include <numbers>

BShapeIterator::BShapeIterator() = default;

BShapeIterator::~BShapeIterator() = default;

status_t BShapeIterator::IterateMoveTo(BPoint*)
{
	return B_OK;
}

status_t BShapeIterator::IterateLineTo(int32, BPoint*)
{
	return B_OK;
}

status_t BShapeIterator::IterateBezierTo(int32, BPoint*)
{
	return B_OK;
}

status_t BShapeIterator::IterateClose()
{
	return B_OK;
}

status_t BShapeIterator::Iterate(BShape* shape)
{
	if (shape == nullptr)
		return B_BAD_VALUE;
	const std::vector<BShape::Op>& ops = shape->fOps;
	// The hooks get pointers into the shape's own storage, so they can change points in place. A
	// hook must not add parts to the shape: the vectors may move, which would leave this pointer
	// dangling.
	BPoint* points = shape->fPoints.data();
	size_t point = 0;
	for (size_t i = 0; i < ops.size();) {
		// A run of the same part.
		size_t end = i;
		// Move, line, line, close thus becomes IterateMoveTo(), one IterateLineTo() with a count
		// of 2, and IterateClose().
		while (end < ops.size() && ops[end] == ops[i])
			end++;
		const int32 count = int32(end - i);
		status_t status = B_OK;
		switch (ops[i]) {
			case BShape::kMoveTo:
				// Each move on its own: only the last of a run is a start.
				end = i + 1;
				status = IterateMoveTo(points + point);
				point++;
				break;
			case BShape::kLineTo:
				status = IterateLineTo(count, points + point);
				point += size_t(count);
				break;
			case BShape::kBezierTo:
				status = IterateBezierTo(count, points + point);
				point += 3 * size_t(count);
				break;
			case BShape::kClose:
				end = i + 1;
				status = IterateClose();
				break;
		}
		if (status != B_OK)
			return status;
		i = end;
	}
	return B_OK;
}

BShape::BShape() = default;

BShape::BShape(const BShape& other)
	: BArchivable(),
	  fOps(other.fOps),
	  fPoints(other.fPoints)
{
}

BShape::~BShape() = default;

BShape& BShape::operator=(const BShape& other) = default;

bool BShape::operator==(const BShape& other) const
{
	return fOps == other.fOps && fPoints == other.fPoints;
}

bool BShape::operator!=(const BShape& other) const
{
	return !(*this == other);
}

void BShape::Clear()
{
	fOps.clear();
	fPoints.clear();
}

BRect BShape::Bounds() const
{
	if (fPoints.empty())
		return BRect();
	BRect bounds(fPoints.front(), fPoints.front());
	for (const BPoint& point : fPoints)
		bounds = bounds | BRect(point, point);
	return bounds;
}

BPoint BShape::CurrentPosition() const
{
	if (fOps.empty())
		return BPoint(0, 0);
	// The last point stored for a move, a line or a curve is where it ends.
	if (fOps.back() != kClose)
		return fPoints.back();
	// Closed: back where the contour started.
	size_t point = fPoints.size();
	for (size_t i = fOps.size(); i-- > 0;) {
		if (fOps[i] == kBezierTo)
			point -= 3;
		else if (fOps[i] != kClose)
			point--;
		if (fOps[i] == kMoveTo)
			return fPoints[point];
	}
	return BPoint(0, 0);
}

status_t BShape::AddShape(const BShape* other)
{
	if (other == nullptr)
		return B_BAD_VALUE;
	// Copied first because other may be this shape, and a vector cannot insert a range of its own
	// elements into itself.
	const BShape copy(*other);
	fOps.insert(fOps.end(), copy.fOps.begin(), copy.fOps.end());
	fPoints.insert(fPoints.end(), copy.fPoints.begin(), copy.fPoints.end());
	return B_OK;
}

status_t BShape::MoveTo(BPoint point)
{
	fOps.push_back(kMoveTo);
	fPoints.push_back(point);
	return B_OK;
}

status_t BShape::LineTo(BPoint point)
{
	// A part with no contour to go on starts one where the pen is.
	if (fOps.empty() || fOps.back() == kClose)
		MoveTo(CurrentPosition());
	fOps.push_back(kLineTo);
	fPoints.push_back(point);
	return B_OK;
}

status_t BShape::BezierTo(BPoint controlPoints[3])
{
	if (controlPoints == nullptr)
		return B_BAD_VALUE;
	return BezierTo(controlPoints[0], controlPoints[1], controlPoints[2]);
}

status_t BShape::BezierTo(const BPoint& control1, const BPoint& control2, const BPoint& endPoint)
{
	// As in LineTo(), a curve after a close starts a new contour, at the point the closed one
	// returned to.
	if (fOps.empty() || fOps.back() == kClose)
		MoveTo(CurrentPosition());
	fOps.push_back(kBezierTo);
	fPoints.push_back(control1);
	fPoints.push_back(control2);
	fPoints.push_back(endPoint);
	return B_OK;
}

status_t BShape::ArcTo(
	float rx, float ry, float angle, bool largeArc, bool counterClockwise, const BPoint& point)
{
	const BPoint from = CurrentPosition();
	// With equal ends the ellipse is not determined, and the divisions below would be by zero.
	if (from == point)
		return B_OK;
	double xRadius = std::fabs(rx);
	double yRadius = std::fabs(ry);
	if (xRadius == 0 || yRadius == 0)
		return LineTo(point);
	// The centre, from the ends (SVG's implementation notes, F.6.5), with
	// y down: clockwise on the screen is the positive sweep.
	const bool sweep = !counterClockwise;
	const double phi = angle * std::numbers::pi / 180;
	const double c = std::cos(phi);
	const double s = std::sin(phi);
	const double dx = (from.x - point.x) / 2.0;
	const double dy = (from.y - point.y) / 2.0;
	const double x1 = c * dx + s * dy;
	const double y1 = -s * dx + c * dy;
	const double lambda = x1 * x1 / (xRadius * xRadius) + y1 * y1 / (yRadius * yRadius);
	// Above 1 the ellipse is too small to reach both ends, so both radii grow until it just does.
	// From (0, 0) to (20, 0) with radii of 5, x1 is -10 and lambda 100 / 25 = 4, so the radii
	// double to 10.
	if (lambda > 1) {
		xRadius *= std::sqrt(lambda);
		yRadius *= std::sqrt(lambda);
	}
	const double rx2 = xRadius * xRadius;
	const double ry2 = yRadius * yRadius;
	const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
	// Rounding after that scaling can push the quotient just below zero, where the square root
	// would give NaN.
	double factor = std::sqrt(std::max(0.0, (rx2 * ry2 - denominator) / denominator));
	// Two ellipses of this size pass through both ends; the sign picks the centre that gives the
	// wanted arc.
	if (largeArc == sweep)
		factor = -factor;
	const double cx1 = factor * xRadius * y1 / yRadius;
	const double cy1 = -factor * yRadius * x1 / xRadius;
	const double cx = c * cx1 - s * cy1 + (from.x + point.x) / 2.0;
	const double cy = s * cx1 + c * cy1 + (from.y + point.y) / 2.0;
	auto angleOf = [](double ux, double uy) { return std::atan2(uy, ux); };
	const double start = angleOf((x1 - cx1) / xRadius, (y1 - cy1) / yRadius);
	double delta = angleOf((-x1 - cx1) / xRadius, (-y1 - cy1) / yRadius) - start;
	// A whole turn is added or taken off to give delta the sign of the sweep. From 170 to -170
	// degrees the difference is -340, which becomes 20 for a positive sweep and stays as it is for
	// a negative one.
	if (sweep && delta < 0)
		delta += 2 * std::numbers::pi;
	else if (!sweep && delta > 0)
		delta -= 2 * std::numbers::pi;

	// Quarter turns at most, each one curve.
	const int pieces = std::max(1, int(std::ceil(std::fabs(delta) / (std::numbers::pi / 2))));
	const double step = delta / pieces;
	// The control points' distance along the tangents, about 0.552 of the radius for a quarter
	// turn. It takes the sign of step, so the same formulas serve both directions.
	const double k = 4.0 / 3.0 * std::tan(step / 4);
	auto onEllipse = [&](double ux, double uy) {
		return BPoint(float(cx + xRadius * ux * c - yRadius * uy * s),
			float(cy + xRadius * ux * s + yRadius * uy * c));
	};
	for (int i = 0; i < pieces; i++) {
		const double t1 = start + i * step;
		const double t2 = t1 + step;
		const BPoint control1
			= onEllipse(std::cos(t1) - k * std::sin(t1), std::sin(t1) + k * std::cos(t1));
		const BPoint control2
			= onEllipse(std::cos(t2) + k * std::sin(t2), std::sin(t2) - k * std::cos(t2));
		// The last curve ends on the caller's point itself, not a computed one, so rounding leaves
		// no gap before the next part.
		BezierTo(
			control1, control2, i == pieces - 1 ? point : onEllipse(std::cos(t2), std::sin(t2)));
	}
	return B_OK;
}

status_t BShape::Close()
{
	// Closing an empty or already closed shape adds nothing and still succeeds.
	if (!fOps.empty() && fOps.back() != kClose)
		fOps.push_back(kClose);
	return B_OK;
}

BShape::BShape(BMessage* archive)
	: BArchivable(archive)
{
	if (archive == nullptr)
		return;
	size_t needed = 0;
	for (int32 i = 0, op = 0; archive->FindInt32("ops", i, &op) == B_OK; i++) {
		// An unknown operation has no known number of points, so those after it could not be
		// matched; the whole shape is dropped.
		if (op < kMoveTo || op > kClose) {
			Clear();
			return;
		}
		fOps.push_back(Op(op));
		needed += op == kBezierTo ? 3 : op == kClose ? 0 : 1;
	}
	// Reads as many points as the operations call for. If one is missing the shape is emptied,
	// since Iterate() would otherwise run past the end of fPoints.
	for (int32 i = 0; size_t(i) < needed; i++) {
		BPoint point;
		if (archive->FindPoint("pts", i, &point) != B_OK) {
			Clear();
			return;
		}
		fPoints.push_back(point);
	}
}

status_t BShape::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	// The enum's numbers are the stored format: reordering Op would change what saved shapes mean,
	// and the constructor's range check needs kMoveTo first and kClose last.
	for (size_t i = 0; status == B_OK && i < fOps.size(); i++)
		status = into->AddInt32("ops", fOps[i]);
	for (size_t i = 0; status == B_OK && i < fPoints.size(); i++)
		status = into->AddPoint("pts", fPoints[i]);
	return status;
}

BArchivable* BShape::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BShape") ? new BShape(archive) : nullptr;
}
