#include <Point.h>

#include <Rect.h>

#include <algorithm>
#include <cstdio>

// A constant expression, so the origin is usable while the program starts.
constinit const BPoint B_ORIGIN(0, 0);

void BPoint::ConstrainTo(BRect rect)
{
	x = std::max(rect.left, std::min(x, rect.right));
	y = std::max(rect.top, std::min(y, rect.bottom));
}

void BPoint::PrintToStream() const
{
	std::printf("BPoint(x:%.0f, y:%.0f)\n", x, y);
	std::fflush(stdout);
}
