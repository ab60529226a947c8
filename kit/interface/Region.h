#pragma once
// BRegion: an area of whole pixels, kept as rectangles that do not overlap.
// A BRect is taken as the pixels it touches: its left and top rounded down,
// its right and bottom rounded up, both edges included. RectAt gives the
// rectangles top to bottom, then left to right.
#include <GraphicsDefs.h>
#include <Rect.h>

#include <vector>

class BRegion {
public:
	BRegion();
	BRegion(const BRegion& region);
	BRegion(BRect rect);
	virtual ~BRegion();

	BRegion& operator=(const BRegion& region);
	// The same pixels, however they are cut into rectangles.
	bool operator==(const BRegion& other) const;

	void Set(BRect rect);
	void Set(clipping_rect rect);

	// The smallest rectangle around the region; invalid when it is empty.
	BRect Frame() const;
	clipping_rect FrameInt() const;
	// The index's rectangle; invalid when there is none.
	BRect RectAt(int32 index) const;
	clipping_rect RectAtInt(int32 index) const;
	int32 CountRects() const;

	bool Intersects(BRect rect) const;
	bool Intersects(clipping_rect rect) const;
	bool Contains(BPoint point) const;
	bool Contains(int32 x, int32 y) const;
	void PrintToStream() const;

	void OffsetBy(int32 dx, int32 dy);
	void OffsetBy(const BPoint& delta);
	void MakeEmpty();

	void Include(BRect rect);
	void Include(clipping_rect rect);
	void Include(const BRegion* region);
	void Exclude(BRect rect);
	void Exclude(clipping_rect rect);
	void Exclude(const BRegion* region);
	void IntersectWith(const BRegion* region);
	// What is in one of the two but not in both.
	void ExclusiveInclude(const BRegion* region);

private:
	void _Sort();

	std::vector<clipping_rect> fRects;
};
