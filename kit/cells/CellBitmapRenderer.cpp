/*
 * Lets a canvas that works in cells draw on a bitmap of pixels. The constructor averages the
 * pixels into a cell surface, Begin lays a canvas over it, and Finish paints changed cells back as
 * blocks of their ground colour. Characters do not reach the pixels; they stay in the cells, which
 * BitmapCells hands out.
 */
#include "CellBitmapRenderer.h"

#include <Bitmap.h>

#include "CellGeometry.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

// The bitmap's width and height in cells, a cell for any part of one.
int Columns(const BBitmap& bitmap)
{
	// Bounds end on the last pixel, so their width is one short of the pixel count: 20 pixels in
	// columns of 8 would give (19 + 1) / 8 = 2.5, so 3.
	return int(std::ceil((bitmap.Bounds().Width() + 1) / kColumnWidth));
}

int Rows(const BBitmap& bitmap)
{
	return int(std::ceil((bitmap.Bounds().Height() + 1) / kRowHeight)) + kTitleRows;
}

// The pixels of a surface cell that lie in the bitmap.
struct PixelSpan {
	int left, top, right, bottom;  // right and bottom excluded
};

PixelSpan SpanOf(const BBitmap& bitmap, int column, int row)
{
	const BRect pixels = PixelsOf(CellRect{column, row, column + 1, row + 1});
	const int width = bitmap.BytesPerRow() / 4;
	const int height = bitmap.BitsLength() / bitmap.BytesPerRow();
	// PixelsOf includes its last pixel, hence the + 1; clipping to the buffer may leave the span
	// empty.
	return PixelSpan{std::max(0, int(pixels.left)), std::max(0, int(pixels.top)),
		std::min(width, int(pixels.right) + 1), std::min(height, int(pixels.bottom) + 1)};
}

bool ThirtyTwoBits(const BBitmap& bitmap)
{
	return bitmap.IsValid() && (bitmap.ColorSpace() == B_RGB32 || bitmap.ColorSpace() == B_RGBA32);
}

}  // namespace

CellBitmapRenderer::CellBitmapRenderer(BBitmap& bitmap)
	: fBitmap(bitmap),
	  fSurface(Columns(bitmap), Rows(bitmap))
{
	// The cells start as the average of the pixels they cover.
	if (ThirtyTwoBits(bitmap)) {
		const auto* bits = static_cast<const uint8*>(bitmap.Bits());
		for (int row = kTitleRows; row < fSurface.Rows(); row++) {
			for (int column = 0; column < fSurface.Columns(); column++) {
				const PixelSpan span = SpanOf(bitmap, column, row);
				uint64 sums[3] = {0, 0, 0};
				uint64 count = 0;
				for (int y = span.top; y < span.bottom; y++) {
					const uint8* pixel = bits + y * bitmap.BytesPerRow() + span.left * 4;
					for (int x = span.left; x < span.right; x++, pixel += 4, count++) {
						for (int i = 0; i < 3; i++)
							sums[i] += pixel[i];
					}
				}
				// A cell without pixels keeps its initial style, and the division below needs a
				// count.
				if (count == 0)
					continue;
				// Pixels are stored blue, green, red, so sums[2] is red.
				fSurface.At(column, row).style.back = rgb_color{
					uint8(sums[2] / count), uint8(sums[1] / count), uint8(sums[0] / count), 255};
			}
		}
	}
	fBefore = fSurface;
}

Canvas* CellBitmapRenderer::Begin()
{
	// Replaces any earlier canvas, so the pointer lasts until the next Begin or Finish.
	fCanvas.emplace(fSurface);
	return &*fCanvas;
}

void CellBitmapRenderer::Finish()
{
	fCanvas.reset();
	if (!ThirtyTwoBits(fBitmap))
		return;
	auto* bits = static_cast<uint8*>(fBitmap.Bits());
	for (int row = kTitleRows; row < fSurface.Rows(); row++) {
		for (int column = 0; column < fSurface.Columns(); column++) {
			// Unchanged cells keep their pixels in full detail; painting them would flatten them
			// to their average.
			if (fSurface.At(column, row) == fBefore.At(column, row))
				continue;
			const rgb_color ground = fSurface.At(column, row).style.back;
			const PixelSpan span = SpanOf(fBitmap, column, row);
			for (int y = span.top; y < span.bottom; y++) {
				uint8* pixel = bits + y * fBitmap.BytesPerRow() + span.left * 4;
				for (int x = span.left; x < span.right; x++, pixel += 4) {
					pixel[0] = ground.blue;
					pixel[1] = ground.green;
					pixel[2] = ground.red;
					pixel[3] = 255;
				}
			}
		}
	}
	fBefore = fSurface;
}

const CellGrid* BitmapCells(const BBitmap& bitmap)
{
	// Null for a bitmap with no renderer or one of another kind.
	const auto* cells = dynamic_cast<const CellBitmapRenderer*>(bitmap._Renderer());
	return cells != nullptr ? &cells->Cells() : nullptr;
}

}  // namespace BPrivate
