/*
 * Holds a pair of float coordinates with component-wise arithmetic; the plain operators return a
 * new point, while += and -= change this one and return it.
 */
#pragma once
#include <SupportDefs.h>

/* Must stay a forward declaration: Rect.h includes this header and needs BPoint complete. */
class BRect;

class BPoint {
public:
	constexpr BPoint()
		: x(0),
		  y(0)
	{
	}
	constexpr BPoint(float x, float y)
		: x(x),
		  y(y)
	{
	}

	void Set(float newX, float newY)
	{
		x = newX;
		y = newY;
	}
	void ConstrainTo(BRect rect);
	void PrintToStream() const;

	constexpr BPoint operator-() const { return BPoint(-x, -y); }
	constexpr BPoint operator+(const BPoint& other) const
	{
		return BPoint(x + other.x, y + other.y);
	}
	constexpr BPoint operator-(const BPoint& other) const
	{
		return BPoint(x - other.x, y - other.y);
	}
	BPoint& operator+=(const BPoint& other)
	{
		x += other.x;
		y += other.y;
		return *this;
	}
	BPoint& operator-=(const BPoint& other)
	{
		x -= other.x;
		y -= other.y;
		return *this;
	}
	/* Compares exactly, with no tolerance, so points differing by rounding alone are unequal. */
	constexpr bool operator==(const BPoint& other) const { return x == other.x && y == other.y; }
	constexpr bool operator!=(const BPoint& other) const { return !(*this == other); }

	float x;
	float y;
};

extern const BPoint B_ORIGIN;
