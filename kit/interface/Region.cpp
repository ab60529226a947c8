/*
 * Does set arithmetic on pixel areas held as a list of integer rectangles with both edges
 * included. BRect arguments are converted by Whole and passed on to the clipping_rect overloads,
 * which do the work. Cutting goes through Subtract, one pair of rectangles at a time, and adding
 * cuts first, so the list stays free of overlaps. Operations that rebuild the list end with _Sort,
 * which restores the order and joins neighbours.
 */
#include <Region.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool IsEmpty(const clipping_rect& r)
{
	// Edges are inclusive, so left == right is still one pixel wide; only crossed edges mean
	// empty.
	return r.left > r.right || r.top > r.bottom;
}

clipping_rect Whole(BRect rect)
{
	if (!rect.IsValid())
		return clipping_rect{0, 0, -1, -1};
	// Rounds outwards: (0.5, 0, 9.2, 4) becomes {0, 0, 10, 4}. floor rather than a cast keeps this
	// true below zero, where a cast would round towards zero.
	return clipping_rect{int32(std::floor(rect.left)), int32(std::floor(rect.top)),
		int32(std::ceil(rect.right)), int32(std::ceil(rect.bottom))};
}

BRect AsRect(const clipping_rect& r)
{
	return BRect(float(r.left), float(r.top), float(r.right), float(r.bottom));
}

clipping_rect Intersection(const clipping_rect& a, const clipping_rect& b)
{
	// Rectangles that do not meet come out with crossed edges, so callers must test the result
	// with IsEmpty.
	return clipping_rect{std::max(a.left, b.left), std::max(a.top, b.top),
		std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The parts of a that b leaves: a band above, one below, and the pieces
// left and right of b between them.
void Subtract(const clipping_rect& a, const clipping_rect& b, std::vector<clipping_rect>* out)
{
	const clipping_rect common = Intersection(a, b);
	if (IsEmpty(common)) {
		out->push_back(a);
		return;
	}
	// Cutting {3, 3, 5, 5} from {0, 0, 9, 9} gives {0, 0, 9, 2}, {0, 3, 2, 5}, {6, 3, 9, 5} and
	// {0, 6, 9, 9}. The side pieces span only the common rows, so no two pieces overlap. Where b
	// reaches an edge of a, that piece has crossed edges and is dropped below.
	const clipping_rect pieces[] = {
		{a.left, a.top, a.right, common.top - 1},
		{a.left, common.top, common.left - 1, common.bottom},
		{common.right + 1, common.top, a.right, common.bottom},
		{a.left, common.bottom + 1, a.right, a.bottom},
	};
	for (const clipping_rect& piece : pieces) {
		if (!IsEmpty(piece))
			out->push_back(piece);
	}
}

}  // namespace

BRegion::BRegion() = default;

BRegion::BRegion(const BRegion& region) = default;

BRegion::BRegion(BRect rect)
{
	Set(rect);
}

BRegion::~BRegion() = default;

BRegion& BRegion::operator=(const BRegion& region) = default;

bool BRegion::operator==(const BRegion& other) const
{
	// Compares pixels, not lists: the same area may be cut up differently, so the two are equal
	// when nothing is in just one of them. Works on a copy because ExclusiveInclude changes its
	// object.
	BRegion difference(*this);
	difference.ExclusiveInclude(&other);
	return difference.CountRects() == 0;
}

void BRegion::Set(BRect rect)
{
	Set(Whole(rect));
}

void BRegion::Set(clipping_rect rect)
{
	fRects.clear();
	if (!IsEmpty(rect))
		fRects.push_back(rect);
}

BRect BRegion::Frame() const
{
	if (fRects.empty())
		return BRect();
	return AsRect(FrameInt());
}

clipping_rect BRegion::FrameInt() const
{
	if (fRects.empty())
		return clipping_rect{0, 0, -1, -1};
	clipping_rect frame = fRects.front();
	for (const clipping_rect& r : fRects) {
		frame.left = std::min(frame.left, r.left);
		frame.top = std::min(frame.top, r.top);
		frame.right = std::max(frame.right, r.right);
		frame.bottom = std::max(frame.bottom, r.bottom);
	}
	return frame;
}

BRect BRegion::RectAt(int32 index) const
{
	if (index < 0 || index >= CountRects())
		return BRect();
	return AsRect(fRects[size_t(index)]);
}

clipping_rect BRegion::RectAtInt(int32 index) const
{
	if (index < 0 || index >= CountRects())
		return clipping_rect{0, 0, -1, -1};
	return fRects[size_t(index)];
}

int32 BRegion::CountRects() const
{
	return int32(fRects.size());
}

bool BRegion::Intersects(BRect rect) const
{
	return Intersects(Whole(rect));
}

bool BRegion::Intersects(clipping_rect rect) const
{
	return std::any_of(fRects.begin(), fRects.end(),
		[&](const clipping_rect& r) { return !IsEmpty(Intersection(r, rect)); });
}

bool BRegion::Contains(BPoint point) const
{
	// floor puts -0.5 in pixel -1; a plain cast would put it in pixel 0.
	return Contains(int32(std::floor(point.x)), int32(std::floor(point.y)));
}

bool BRegion::Contains(int32 x, int32 y) const
{
	return std::any_of(fRects.begin(), fRects.end(), [&](const clipping_rect& r) {
		return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
	});
}

void BRegion::PrintToStream() const
{
	const clipping_rect frame = FrameInt();
	std::printf("BRegion: frame (%d, %d, %d, %d), %d rectangles\n", int(frame.left), int(frame.top),
		int(frame.right), int(frame.bottom), int(CountRects()));
	for (const clipping_rect& r : fRects) {
		std::printf("  (%d, %d, %d, %d)\n", int(r.left), int(r.top), int(r.right), int(r.bottom));
	}
}

void BRegion::OffsetBy(int32 dx, int32 dy)
{
	// Moving every rectangle equally changes neither their order nor which ones touch, so no _Sort
	// is needed.
	for (clipping_rect& r : fRects) {
		r.left += dx;
		r.right += dx;
		r.top += dy;
		r.bottom += dy;
	}
}

void BRegion::OffsetBy(const BPoint& delta)
{
	OffsetBy(int32(std::lround(delta.x)), int32(std::lround(delta.y)));
}

void BRegion::MakeEmpty()
{
	fRects.clear();
}

void BRegion::Include(BRect rect)
{
	Include(Whole(rect));
}

void BRegion::Include(clipping_rect rect)
{
	if (IsEmpty(rect))
		return;
	// Takes out the pixels already covered so that the new rectangle overlaps nothing.
	Exclude(rect);
	fRects.push_back(rect);
	_Sort();
}

void BRegion::Include(const BRegion* region)
{
	// Including a region in itself changes nothing, and the loop below would be walking the very
	// list that Include replaces.
	if (region == nullptr || region == this)
		return;
	for (const clipping_rect& r : region->fRects)
		Include(r);
}

void BRegion::Exclude(BRect rect)
{
	Exclude(Whole(rect));
}

void BRegion::Exclude(clipping_rect rect)
{
	if (IsEmpty(rect))
		return;
	std::vector<clipping_rect> left;
	left.reserve(fRects.size() + 4);
	for (const clipping_rect& r : fRects)
		Subtract(r, rect, &left);
	fRects.swap(left);
	_Sort();
}

void BRegion::Exclude(const BRegion* region)
{
	if (region == nullptr)
		return;
	// Handled apart because Exclude swaps fRects, which would invalidate the loop over the same
	// list.
	if (region == this) {
		MakeEmpty();
		return;
	}
	for (const clipping_rect& r : region->fRects)
		Exclude(r);
}

void BRegion::IntersectWith(const BRegion* region)
{
	if (region == nullptr || region == this)
		return;
	std::vector<clipping_rect> common;
	for (const clipping_rect& a : fRects) {
		for (const clipping_rect& b : region->fRects) {
			// Neither list overlaps itself, so the pairwise intersections cannot overlap each
			// other either.
			const clipping_rect both = Intersection(a, b);
			if (!IsEmpty(both))
				common.push_back(both);
		}
	}
	fRects.swap(common);
	_Sort();
}

void BRegion::ExclusiveInclude(const BRegion* region)
{
	if (region == nullptr)
		return;
	if (region == this) {
		MakeEmpty();
		return;
	}
	BRegion theirs(*region);
	// Must come before this region is cut, while it still holds the shared pixels. With {0, 0, 9,
	// 9} here and {5, 0, 14, 9} there, theirs becomes {10, 0, 14, 9}, this becomes {0, 0, 4, 9},
	// and the two are put together.
	theirs.Exclude(this);
	Exclude(region);
	for (const clipping_rect& r : theirs.fRects)
		fRects.push_back(r);
	_Sort();
}

void BRegion::_Sort()
{
	// Besides giving RectAt its order, the sort puts a left or upper neighbour before its partner,
	// so the merge need only test a against a later b.
	std::sort(fRects.begin(), fRects.end(), [](const clipping_rect& a, const clipping_rect& b) {
		return a.top != b.top ? a.top < b.top : a.left < b.left;
	});
	// Side by side with the same rows, or one above the other with the same
	// columns: one rectangle.
	for (bool merged = true; merged;) {
		// Each merge erases an element and may make a new match possible, so the search starts
		// over until a whole pass finds none. A merge keeps a's top and left, so the order holds.
		merged = false;
		for (size_t i = 0; i < fRects.size() && !merged; i++) {
			for (size_t j = i + 1; j < fRects.size() && !merged; j++) {
				clipping_rect& a = fRects[i];
				const clipping_rect& b = fRects[j];
				if (a.top == b.top && a.bottom == b.bottom && a.right + 1 == b.left) {
					a.right = b.right;
					merged = true;
				} else if (a.left == b.left && a.right == b.right && a.bottom + 1 == b.top) {
					a.bottom = b.bottom;
					merged = true;
				}
				if (merged)
					fRects.erase(fRects.begin() + std::ptrdiff_t(j));
			}
		}
	}
}
