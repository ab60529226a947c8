/*
 * Describes a rectangle by four public edges that callers may set directly. Nothing puts the edges
 * in order, so a rectangle can be invalid, and IsValid is how to tell. Methods that change it
 * return a reference to it, which lets calls be chained.
 */
#pragma once
// BRect: left, top, right, bottom. Width() is right - left, as on the
// platform: the rectangle (0, 0, 400, 400) is 400 wide.
#include <Point.h>
#include <Size.h>
#include <SupportDefs.h>

class BRect {
public:
	// Starts out invalid, with right and bottom at -1, so that it holds no point and counts as
	// nothing in a union.
	constexpr BRect()
		: left(0),
		  top(0),
		  right(-1),
		  bottom(-1)
	{
	}
	constexpr BRect(float l, float t, float r, float b)
		: left(l),
		  top(t),
		  right(r),
		  bottom(b)
	{
	}
	constexpr BRect(BPoint leftTop, BPoint rightBottom)
		: left(leftTop.x),
		  top(leftTop.y),
		  right(rightBottom.x),
		  bottom(rightBottom.y)
	{
	}

	void Set(float l, float t, float r, float b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
	}
	void PrintToStream() const;

	constexpr BPoint LeftTop() const { return BPoint(left, top); }
	constexpr BPoint RightBottom() const { return BPoint(right, bottom); }
	constexpr BPoint LeftBottom() const { return BPoint(left, bottom); }
	constexpr BPoint RightTop() const { return BPoint(right, top); }
	// The corner setters move two edges and leave the other two, so the size changes; OffsetTo
	// moves the whole rectangle and keeps its size.
	void SetLeftTop(BPoint point)
	{
		left = point.x;
		top = point.y;
	}
	void SetRightBottom(BPoint point)
	{
		right = point.x;
		bottom = point.y;
	}
	void SetLeftBottom(BPoint point)
	{
		left = point.x;
		bottom = point.y;
	}
	void SetRightTop(BPoint point)
	{
		right = point.x;
		top = point.y;
	}

	// Can be negative: the default rectangle is -1 wide.
	constexpr float Width() const { return right - left; }
	constexpr float Height() const { return bottom - top; }
	// Whole pixels, as the platform counts them: the width rounded up.
	int32 IntegerWidth() const;
	int32 IntegerHeight() const;
	BSize Size() const;
	// Equal edges are valid: (3, 3, 3, 3) has a width of 0 yet contains the point (3, 3).
	constexpr bool IsValid() const { return left <= right && top <= bottom; }

	BRect& InsetBy(float dx, float dy);
	BRect& OffsetBy(float dx, float dy);
	BRect& OffsetBy(BPoint delta);
	BRect& OffsetTo(float x, float y);
	BRect& OffsetTo(BPoint where);
	BRect& InsetBy(BPoint inset);
	// The ...Self forms change the rectangle and return it, as the plain
	// ones do; the ...Copy forms leave it and return the changed copy.
	BRect& InsetBySelf(float dx, float dy) { return InsetBy(dx, dy); }
	BRect& InsetBySelf(BPoint inset) { return InsetBy(inset); }
	BRect& OffsetBySelf(float dx, float dy) { return OffsetBy(dx, dy); }
	BRect& OffsetBySelf(BPoint delta) { return OffsetBy(delta); }
	BRect& OffsetToSelf(float x, float y) { return OffsetTo(x, y); }
	BRect& OffsetToSelf(BPoint where) { return OffsetTo(where); }
	// Returned by value, so further calls chained onto the result change only that copy.
	BRect InsetByCopy(float dx, float dy) const;
	BRect InsetByCopy(BPoint inset) const;
	BRect OffsetByCopy(float dx, float dy) const;
	BRect OffsetByCopy(BPoint delta) const;
	BRect OffsetToCopy(float x, float y) const;
	BRect OffsetToCopy(BPoint where) const;

	bool Contains(BPoint point) const;
	bool Contains(BRect rect) const;
	bool Intersects(BRect rect) const;
	BRect operator&(BRect other) const;  // intersection
	BRect operator|(BRect other) const;  // union
	// Compares the edges exactly, so two invalid rectangles with different edges are not equal.
	constexpr bool operator==(const BRect& o) const
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}
	constexpr bool operator!=(const BRect& o) const { return !(*this == o); }

	float left;
	float top;
	float right;
	float bottom;
};
