#pragma once
// Reads the text a window shows back from its pixels with tesseract, as a
// person would read it: the words, whitespace between them made one space.
#include <Rect.h>

#include "PixelDisplay.h"

#include <string>

namespace pixeltest {

// The part of the image in the rectangle, scaled up by a whole factor
// (small text reads better large). Empty when tesseract is missing or
// fails. A line of text, such as a field's, reads better as one.
enum class OcrLayout { kBlock, kLine };
std::string OcrText(const BPrivate::PixelImage& image, BRect rect,
	OcrLayout layout = OcrLayout::kBlock, int scale = 3);

}  // namespace pixeltest
