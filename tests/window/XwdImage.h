#pragma once
// XwdImage: a window's pixels as xwd writes them (the X Window Dump
// format), read without the X libraries: the test programs stay out of X
// and ask xwd for the picture.
//
// The dump is a header of big-endian 32-bit fields, the window's name up
// to the header's size, the colour map's 12-byte entries, then the rows.
// Only true-colour images of 24 or 32 bits a pixel, in either byte order,
// are read; anything else leaves the image empty with the reason.
#include <SupportDefs.h>

#include <string>
#include <string_view>
#include <vector>

class XwdImage {
public:
	XwdImage() = default;
	static XwdImage FromDump(std::string_view dump);
	// An empty image with the reason.
	static XwdImage Failed(std::string problem);

	bool Empty() const { return fPixels.empty(); }
	const std::string& Problem() const { return fProblem; }
	int Width() const { return fWidth; }
	int Height() const { return fHeight; }
	// 0xRRGGBB
	uint32 At(int x, int y) const { return fPixels[size_t(y) * size_t(fWidth) + size_t(x)]; }

private:
	int fWidth = 0;
	int fHeight = 0;
	std::vector<uint32> fPixels;
	std::string fProblem;
};
