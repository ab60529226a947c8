#pragma once
// BSize: a width and a height, as BRect::Size gives them (right - left and
// bottom - top). B_SIZE_UNSET marks a side that has not been given.
#include <SupportDefs.h>

#include <cmath>

#define B_SIZE_UNSET (-2.0f)
#define B_SIZE_UNLIMITED (1e16f)

class BSize {
public:
	constexpr BSize()
		: width(B_SIZE_UNSET),
		  height(B_SIZE_UNSET)
	{
	}
	constexpr BSize(float width, float height)
		: width(width),
		  height(height)
	{
	}

	constexpr float Width() const { return width; }
	constexpr float Height() const { return height; }
	void Set(float newWidth, float newHeight)
	{
		width = newWidth;
		height = newHeight;
	}
	void SetWidth(float newWidth) { width = newWidth; }
	void SetHeight(float newHeight) { height = newHeight; }
	int32 IntegerWidth() const { return int32(std::ceil(width)); }
	int32 IntegerHeight() const { return int32(std::ceil(height)); }
	constexpr bool IsWidthSet() const { return width != B_SIZE_UNSET; }
	constexpr bool IsHeightSet() const { return height != B_SIZE_UNSET; }

	constexpr bool operator==(const BSize& other) const
	{
		return width == other.width && height == other.height;
	}
	constexpr bool operator!=(const BSize& other) const { return !(*this == other); }

	float width;
	float height;
};
