/*
 * Draws shapes, bitmaps and text on a cairo image surface by the platform's pixel rules, where a
 * rectangle includes the pixels of its right and bottom edges. Fill() and Stroke() let _Source()
 * choose the colour and operator for the drawing mode, then _Path() lay out the outline. Two modes
 * go through _Combine() instead, which changes the pixels one by one under a coverage mask. The
 * clips are kept twice, in fClips and in cairo's saved states, and the two must move in step.
 */
#include "PixelCanvas.h"

#include <Bitmap.h>

#include "PangoFontBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace BPrivate {

namespace {

bool IsSolid(const pattern& fill, uint8 value)
{
	return std::all_of(
		std::begin(fill.data), std::end(fill.data), [value](uint8 row) { return row == value; });
}

void SetColour(cairo_t* cairo, rgb_color colour, bool withAlpha)
{
	cairo_set_source_rgba(cairo, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
		withAlpha ? colour.alpha / 255.0 : 1.0);
}

// The pattern as a tile of 8 by 8 pixels: set bits in one colour, clear
// bits in the other, or left clear.
cairo_pattern_t* Tile(const pattern& fill, rgb_color set, const rgb_color* clear)
{
	cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
	cairo_surface_flush(tile);
	unsigned char* data = cairo_image_surface_get_data(tile);
	const int stride = cairo_image_surface_get_stride(tile);
	auto pixel = [](rgb_color c) {
		return uint32(0xff000000) | uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue;
	};
	for (int y = 0; y < 8; y++) {
		uint32* row = reinterpret_cast<uint32*>(data + y * stride);
		for (int x = 0; x < 8; x++) {
			// The highest bit is the leftmost pixel: a row of 0xaa sets pixels 0, 2, 4 and 6.
			const bool on = (fill.data[y] & (0x80 >> x)) != 0;
			row[x] = on ? pixel(set) : clear != nullptr ? pixel(*clear) : 0;
		}
	}
	cairo_surface_mark_dirty(tile);
	cairo_pattern_t* made = cairo_pattern_create_for_surface(tile);
	cairo_surface_destroy(tile);
	// The tile repeats from the origin of the drawing space, not from the shape, so neighbouring
	// shapes share one unbroken pattern. Nearest filtering keeps its dots sharp on a scaled
	// canvas.
	cairo_pattern_set_extend(made, CAIRO_EXTEND_REPEAT);
	cairo_pattern_set_filter(made, CAIRO_FILTER_NEAREST);
	return made;
}

}  // namespace

PixelCanvas::PixelCanvas(cairo_surface_t* surface, double scale)
	: fCairo(cairo_create(surface))
{
	cairo_scale(fCairo, scale, scale);
	// The size in drawing units, rounded up so that a part of a unit at the edge can still be
	// drawn: 801 pixels at scale 2 are 400.5 units, and the first clip runs from 0 to 400.
	const double width = cairo_image_surface_get_width(surface) / scale;
	const double height = cairo_image_surface_get_height(surface) / scale;
	fClips.push_back(BRect(0, 0, float(std::ceil(width) - 1), float(std::ceil(height) - 1)));
}

PixelCanvas::~PixelCanvas()
{
	cairo_destroy(fCairo);
}

void PixelCanvas::PushClip(BRect rect)
{
	// Whole pixels: a clip's edges are pixels of it, as a rectangle's are.
	BRect whole(std::floor(rect.left + 0.5f), std::floor(rect.top + 0.5f),
		std::floor(rect.right + 0.5f), std::floor(rect.bottom + 0.5f));
	// Cut to the clip below it, so the last entry alone says where drawing may land.
	fClips.push_back(fClips.back() & whole);
	cairo_save(fCairo);
	const BRect& clip = fClips.back();
	// Clips that do not meet leave an invalid rectangle; a clip of no size then shuts out all
	// drawing until the matching PopClip().
	if (clip.IsValid())
		cairo_rectangle(fCairo, clip.left, clip.top, clip.Width() + 1, clip.Height() + 1);
	else
		cairo_rectangle(fCairo, 0, 0, 0, 0);
	cairo_clip(fCairo);
}

void PixelCanvas::PopClip()
{
	// The first clip, the whole surface, stays: it has no cairo_save() to restore, and the other
	// methods read fClips.back() without asking whether there is one.
	if (fClips.size() <= 1)
		return;
	fClips.pop_back();
	cairo_restore(fCairo);
}

BRect PixelCanvas::ClipBounds() const
{
	return fClips.back();
}

void PixelCanvas::_Path(cairo_t* cairo, const Shape& shape, bool fill, float penSize)
{
	cairo_new_path(cairo);
	// Filled, a shape covers its pixels whole: from the left edge of its
	// first to the right edge of its last. Stroked, the pen runs through
	// the centres of its edge pixels, and a wider pen grows inwards.
	const double inset = fill ? 0 : std::max(1.0f, penSize) / 2.0;
	// Bounds of 0 to 9 give edges at 0 and 10 when filled. Stroked with a pen of 1 they give 0.5
	// and 9.5, and with a pen of 3, 1.5 and 8.5, so in both cases the ink ends at 0 and 10.
	const BRect& r = shape.bounds;
	const double left = r.left + inset;
	const double top = r.top + inset;
	const double right = r.right + 1 - inset;
	const double bottom = r.bottom + 1 - inset;
	switch (shape.kind) {
		case Shape::kLine:
			// The half leads from the corner of a point's pixel to its centre.
			cairo_move_to(cairo, shape.start.x + 0.5, shape.start.y + 0.5);
			cairo_line_to(cairo, shape.end.x + 0.5, shape.end.y + 0.5);
			break;
		case Shape::kRect:
			cairo_rectangle(cairo, left, top, right - left, bottom - top);
			break;
		case Shape::kRoundRect: {
			// Held to half of each side, so that two corners can meet but not cross.
			const double rx = std::min<double>(shape.xRadius, (right - left) / 2);
			const double ry = std::min<double>(shape.yRadius, (bottom - top) / 2);
			if (rx <= 0 || ry <= 0) {
				cairo_rectangle(cairo, left, top, right - left, bottom - top);
				break;
			}
			// A quarter of a unit circle, stretched to the two radii. cairo_restore() brings back
			// the transform but keeps the path, so the quarters gather in one outline, and
			// cairo_arc() joins each to the one before with a straight side.
			auto corner = [&](double cx, double cy, double from) {
				cairo_save(cairo);
				cairo_translate(cairo, cx, cy);
				cairo_scale(cairo, rx, ry);
				cairo_arc(cairo, 0, 0, 1, from, from + std::numbers::pi / 2);
				cairo_restore(cairo);
			};
			// Clockwise from the top right; in another order the joining sides would run across
			// the shape.
			corner(right - rx, top + ry, -std::numbers::pi / 2);
			corner(right - rx, bottom - ry, 0);
			corner(left + rx, bottom - ry, std::numbers::pi / 2);
			corner(left + rx, top + ry, std::numbers::pi);
			cairo_close_path(cairo);
			break;
		}
		case Shape::kEllipse:
		case Shape::kArc: {
			const double rx = (right - left) / 2;
			const double ry = (bottom - top) / 2;
			if (rx <= 0 || ry <= 0)
				break;
			cairo_save(cairo);
			cairo_translate(cairo, left + rx, top + ry);
			cairo_scale(cairo, rx, ry);
			if (shape.kind == Shape::kEllipse) {
				cairo_arc(cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
				cairo_close_path(cairo);
			} else {
				// The platform's angles turn counter-clockwise with y up;
				// cairo's turn clockwise with y down.
				const double start = -shape.startAngle * std::numbers::pi / 180;
				// A start of 0 and an arc of 90 become 0 and -pi/2: from three o'clock up to
				// twelve.
				const double end = -(shape.startAngle + shape.arcAngle) * std::numbers::pi / 180;
				// Filled, the arc is a slice that starts at the centre and closes back to it;
				// stroked, it is the curve alone.
				if (fill)
					cairo_move_to(cairo, 0, 0);
				// The sign picks the direction. cairo adds full turns to an end angle that lies
				// the wrong way, so the other call would draw the rest of the ellipse.
				if (shape.arcAngle >= 0)
					cairo_arc_negative(cairo, 0, 0, 1, start, end);
				else
					cairo_arc(cairo, 0, 0, 1, start, end);
				if (fill)
					cairo_close_path(cairo);
			}
			// The stretch ends before the caller strokes, or the pen would be stretched along with
			// the ellipse.
			cairo_restore(cairo);
			break;
		}
		case Shape::kPolygon:
			for (size_t i = 0; i < shape.points.size(); i++) {
				const double x = shape.points[i].x + 0.5;
				const double y = shape.points[i].y + 0.5;
				if (i == 0)
					cairo_move_to(cairo, x, y);
				else
					cairo_line_to(cairo, x, y);
			}
			// Closed when stroked too, so the last point is joined to the first.
			cairo_close_path(cairo);
			break;
		case Shape::kPath: {
			size_t first = 0;
			for (const Contour& contour : shape.contours) {
				// The contours take their points in turn from one shared list; a count larger than
				// what remains is cut to it, so no read passes the end.
				const size_t count = std::min<size_t>(contour.count, shape.points.size() - first);
				for (size_t i = 0; i < count; i++) {
					const double x = shape.points[first + i].x + 0.5;
					const double y = shape.points[first + i].y + 0.5;
					if (i == 0)
						cairo_move_to(cairo, x, y);
					else
						cairo_line_to(cairo, x, y);
				}
				// A contour of one point is a dot.
				if (count == 1)
					cairo_rel_line_to(cairo, 0, 0);
				if (count > 0 && (fill || contour.closed))
					cairo_close_path(cairo);
				first += count;
			}
			break;
		}
	}
}

void PixelCanvas::DrawBitmap(
	const BBitmap& bitmap, BRect source, BRect destination, const Paint& paint)
{
	if (!bitmap.IsValid() || !source.IsValid() || !destination.IsValid())
		return;
	const int32 bytesPerRow = bitmap.BytesPerRow();
	const int width = bytesPerRow / 4;
	const int height = bitmap.BitsLength() / bytesPerRow;
	// The source's whole pixels that lie in the bitmap.
	const int left = std::max(0, int(std::floor(source.left)));
	const int top = std::max(0, int(std::floor(source.top)));
	const int right = std::min(width - 1, int(std::floor(source.right)));
	const int bottom = std::min(height - 1, int(std::floor(source.bottom)));
	if (right < left || bottom < top)
		return;

	// The bitmap's words are cairo's (blue, green, red, alpha in memory on
	// a little-endian machine, as B_RGB32 is), but cairo's alpha is
	// premultiplied and the mode decides what it is.
	const bool hasAlpha = bitmap.ColorSpace() == B_RGBA32;
	cairo_surface_t* image
		= cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left + 1, bottom - top + 1);
	cairo_surface_flush(image);
	unsigned char* data = cairo_image_surface_get_data(image);
	const int stride = cairo_image_surface_get_stride(image);
	const auto* bits = static_cast<const uint8*>(bitmap.Bits());
	for (int y = top; y <= bottom; y++) {
		const uint8* from = bits + size_t(y) * size_t(bytesPerRow) + size_t(left) * 4;
		uint32* to = reinterpret_cast<uint32*>(data + (y - top) * stride);
		for (int x = left; x <= right; x++, from += 4, to++) {
			const uint8 blue = from[0];
			const uint8 green = from[1];
			const uint8 red = from[2];
			uint32 alpha = 255;
			// B_OP_ALPHA takes the alpha of a B_RGBA32 bitmap, B_OP_OVER draws a pixel whole or
			// leaves it out, and the other modes draw it opaque.
			if (paint.mode == B_OP_ALPHA && hasAlpha) {
				alpha = from[3];
			} else if (paint.mode == B_OP_OVER) {
				const bool transparent = (hasAlpha && from[3] == 0)
					|| (red == B_TRANSPARENT_32_BIT.red && green == B_TRANSPARENT_32_BIT.green
						&& blue == B_TRANSPARENT_32_BIT.blue);
				alpha = transparent ? 0 : 255;
			}
			// Premultiplied and rounded: 200 at alpha 128 is 25727 / 255, which gives 100. No
			// channel comes out above the alpha, as cairo's format requires.
			auto times = [alpha](uint8 channel) { return (uint32(channel) * alpha + 127) / 255; };
			*to = alpha << 24 | times(red) << 16 | times(green) << 8 | times(blue);
		}
	}
	cairo_surface_mark_dirty(image);

	// The source pixels stretched over the destination's, both edges in.
	const double scaleX = (destination.Width() + 1) / (source.right - source.left + 1);
	// Ten source pixels, 0 to 9, on a destination of 0 to 19 give 20 / 10, a scale of 2.
	const double scaleY = (destination.Height() + 1) / (source.bottom - source.top + 1);
	cairo_save(fCairo);
	// A pixel that the source touches only in part is in the image whole, so the clip cuts off
	// what would pass the destination's edge.
	cairo_rectangle(fCairo, destination.left, destination.top, destination.Width() + 1,
		destination.Height() + 1);
	cairo_clip(fCairo);
	cairo_translate(fCairo, destination.left, destination.top);
	cairo_scale(fCairo, scaleX, scaleY);
	// The image starts at the first source pixel inside the bitmap. For a source from -2 that is
	// pixel 0, placed 2 source pixels in, so that cutting the source does not shift the picture.
	cairo_set_source_surface(fCairo, image, left - source.left, top - source.top);
	cairo_pattern_set_filter(cairo_get_source(fCairo), CAIRO_FILTER_NEAREST);
	cairo_set_operator(fCairo, CAIRO_OPERATOR_OVER);
	cairo_paint(fCairo);
	cairo_restore(fCairo);
	cairo_surface_destroy(image);
}

// Sets cairo's source and operator for the paint. False means the mode and the pattern leave
// nothing to draw; the caller must stop then, as the context may still hold an earlier source.
bool PixelCanvas::_Source(const Paint& paint)
{
	const pattern& fill = paint.fill;
	// Put back first, because a mode such as B_OP_ADD leaves its operator in the context for the
	// next drawing.
	cairo_set_operator(fCairo, CAIRO_OPERATOR_OVER);
	const bool allSet = IsSolid(fill, 0xff);
	const bool noneSet = IsSolid(fill, 0x00);
	switch (paint.mode) {
		case B_OP_COPY:
			// This mode writes the clear bits too, in the low colour, so it has something to draw
			// whatever the pattern.
			if (allSet || noneSet) {
				SetColour(fCairo, allSet ? paint.high : paint.low, false);
			} else {
				cairo_pattern_t* tile = Tile(fill, paint.high, &paint.low);
				// cairo keeps its own reference to the tile, so this one can be given up.
				cairo_set_source(fCairo, tile);
				cairo_pattern_destroy(tile);
			}
			return true;
		case B_OP_OVER:
		case B_OP_ERASE:
		case B_OP_ALPHA: {
			// In these modes a clear bit leaves the pixel below as it was.
			if (noneSet)
				return false;
			const rgb_color colour = paint.mode == B_OP_ERASE ? paint.low : paint.high;
			const bool alpha = paint.mode == B_OP_ALPHA;
			if (allSet) {
				SetColour(fCairo, colour, alpha);
			} else {
				cairo_pattern_t* tile = Tile(fill, colour, nullptr);
				cairo_set_source(fCairo, tile);
				cairo_pattern_destroy(tile);
			}
			return true;
		}
		case B_OP_INVERT:
			// The difference from white turns a channel over: 200 becomes 55.
			cairo_set_source_rgb(fCairo, 1, 1, 1);
			cairo_set_operator(fCairo, CAIRO_OPERATOR_DIFFERENCE);
			return !noneSet;
		default: {
			if (noneSet)
				return false;
			// Modes without a case below keep this colour and the plain operator. For
			// B_OP_SUBTRACT and B_OP_SELECT only the result counts, as _Combine() sets a source of
			// its own.
			SetColour(fCairo, paint.high, false);
			switch (paint.mode) {
				case B_OP_ADD:
					cairo_set_operator(fCairo, CAIRO_OPERATOR_ADD);
					break;
				case B_OP_MIN:
					cairo_set_operator(fCairo, CAIRO_OPERATOR_DARKEN);
					break;
				case B_OP_MAX:
					cairo_set_operator(fCairo, CAIRO_OPERATOR_LIGHTEN);
					break;
				case B_OP_BLEND:
					// An alpha of 128 mixes about half and half: 200 over 100 gives 150.
					SetColour(fCairo,
						rgb_color{paint.high.red, paint.high.green, paint.high.blue, 128}, true);
					break;
				default:
					break;
			}
			return true;
		}
	}
}

void PixelCanvas::Fill(const Shape& shape, const Paint& paint)
{
	// A line has no inside to fill. _Source() comes last because it changes the context.
	if (shape.kind == Shape::kLine || !fClips.back().IsValid() || !_Source(paint))
		return;
	// Rectangles land on whole pixels: sharp, as the platform's are.
	cairo_set_antialias(
		fCairo, shape.kind == Shape::kRect ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
	// With the even-odd rule a contour inside another cuts a hole, whichever way it turns.
	cairo_set_fill_rule(
		fCairo, shape.kind == Shape::kPath ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
	// Only after the settings above, which _Combine() copies from the context.
	if (_CombinesByPixel(paint)) {
		_Combine(shape, paint, true, 1);
		return;
	}
	_Path(fCairo, shape, true, 1);
	cairo_fill(fCairo);
}

bool PixelCanvas::_CombinesByPixel(const Paint& paint)
{
	return paint.mode == B_OP_SUBTRACT || paint.mode == B_OP_SELECT;
}

void PixelCanvas::_Combine(const Shape& shape, const Paint& paint, bool fill, float penSize)
{
	// What the shape covers, pixel by pixel, drawn as it would be drawn.
	cairo_surface_t* target = cairo_get_target(fCairo);
	// Pending drawing has to reach the memory before its pixels are read directly.
	cairo_surface_flush(target);
	const int width = cairo_image_surface_get_width(target);
	const int height = cairo_image_surface_get_height(target);
	cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
	cairo_t* cover = cairo_create(mask);
	cairo_matrix_t matrix;
	// A new context has no scale, clip or pen of the canvas, so each is carried over; otherwise
	// the mask would cover other pixels than fCairo would have drawn.
	cairo_get_matrix(fCairo, &matrix);
	cairo_set_matrix(cover, &matrix);
	const BRect& clip = fClips.back();
	cairo_rectangle(cover, clip.left, clip.top, clip.Width() + 1, clip.Height() + 1);
	cairo_clip(cover);
	cairo_set_antialias(cover, cairo_get_antialias(fCairo));
	cairo_set_fill_rule(cover, cairo_get_fill_rule(fCairo));
	cairo_set_line_width(cover, cairo_get_line_width(fCairo));
	cairo_set_line_cap(cover, cairo_get_line_cap(fCairo));
	cairo_set_line_join(cover, cairo_get_line_join(fCairo));
	cairo_set_miter_limit(cover, cairo_get_miter_limit(fCairo));
	// The pattern's set bits only.
	cairo_pattern_t* bits = Tile(paint.fill, paint.high, nullptr);
	cairo_set_source(cover, bits);
	cairo_pattern_destroy(bits);
	_Path(cover, shape, fill, penSize);
	if (fill)
		cairo_fill(cover);
	else
		cairo_stroke(cover);
	cairo_destroy(cover);
	cairo_surface_flush(mask);

	const unsigned char* coverage = cairo_image_surface_get_data(mask);
	const int maskStride = cairo_image_surface_get_stride(mask);
	unsigned char* data = cairo_image_surface_get_data(target);
	const int stride = cairo_image_surface_get_stride(target);
	auto same = [](int r, int g, int b, rgb_color c) {
		return r == c.red && g == c.green && b == c.blue;
	};
	for (int y = 0; y < height; y++) {
		uint32* row = reinterpret_cast<uint32*>(data + y * stride);
		for (int x = 0; x < width; x++) {
			// How far the pixel is covered, from 0 to 255; smoothed edges lie between.
			const int a = coverage[y * maskStride + x];
			if (a == 0)
				continue;
			const int r = (row[x] >> 16) & 0xff;
			const int g = (row[x] >> 8) & 0xff;
			const int b = row[x] & 0xff;
			int to[3] = {r, g, b};
			// Stopped at 0: a negative channel would spill into its neighbours when the word is
			// put together.
			if (paint.mode == B_OP_SUBTRACT) {
				to[0] = std::max(0, r - paint.high.red);
				to[1] = std::max(0, g - paint.high.green);
				to[2] = std::max(0, b - paint.high.blue);
			} else if (same(r, g, b, paint.high)) {
				// B_OP_SELECT swaps the high and low colours and leaves other pixels alone. Only
				// an exact match counts, so a blend of the two stays as it is.
				to[0] = paint.low.red, to[1] = paint.low.green, to[2] = paint.low.blue;
			} else if (same(r, g, b, paint.low)) {
				to[0] = paint.high.red, to[1] = paint.high.green, to[2] = paint.high.blue;
			}
			// A partly covered pixel goes part of the way: 200 less 60 aims at 140, and a coverage
			// of 128 gives 200 - 30 = 170. The result lies between its two ends and so fits its
			// byte.
			auto mix = [a](int from, int into) { return uint32(from + (into - from) * a / 255); };
			row[x]
				= (row[x] & 0xff000000) | mix(r, to[0]) << 16 | mix(g, to[1]) << 8 | mix(b, to[2]);
		}
	}
	// cairo has to be told of pixels changed behind its back, or it may go on with what it knew of
	// them.
	cairo_surface_mark_dirty(target);
	cairo_surface_destroy(mask);
}

void PixelCanvas::Stroke(const Shape& shape, const Paint& paint, float penSize)
{
	if (!fClips.back().IsValid() || !_Source(paint))
		return;
	const double width = std::max(1.0f, penSize);
	// Along a row or a column the pen's edges can stay hard; slanted and curved strokes are
	// smoothed.
	bool straight = shape.kind == Shape::kRect
		|| (shape.kind == Shape::kLine
			&& (shape.start.x == shape.end.x || shape.start.y == shape.end.y));
	if (shape.kind == Shape::kPath) {
		// Straight when every step runs along a row or a column.
		straight = true;
		for (size_t i = 1; i < shape.points.size() && straight; i++) {
			straight = shape.points[i].x == shape.points[i - 1].x
				|| shape.points[i].y == shape.points[i - 1].y;
		}
	}
	cairo_set_antialias(fCairo, straight ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
	cairo_set_line_width(fCairo, width);
	// A line of one pixel covers both of its end pixels; a wider one ends
	// and turns as the paint says.
	cairo_line_cap_t cap = CAIRO_LINE_CAP_SQUARE;
	cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
	// At one pixel the square cap adds half a pixel at both ends: a line from 2 to 5 runs from 2.5
	// to 5.5, and with its caps from 2 to 6, which is pixels 2 to 5. This holds for a pen below 1
	// as well, since the width is raised to 1.
	if (penSize > 1) {
		cap = paint.cap == B_ROUND_CAP  ? CAIRO_LINE_CAP_ROUND
			: paint.cap == B_SQUARE_CAP ? CAIRO_LINE_CAP_SQUARE
										: CAIRO_LINE_CAP_BUTT;
		join = paint.join == B_ROUND_JOIN                             ? CAIRO_LINE_JOIN_ROUND
			: paint.join == B_BEVEL_JOIN || paint.join == B_BUTT_JOIN ? CAIRO_LINE_JOIN_BEVEL
																	  : CAIRO_LINE_JOIN_MITER;
	}
	cairo_set_line_cap(fCairo, cap);
	cairo_set_line_join(fCairo, join);
	cairo_set_miter_limit(fCairo, std::max(1.0f, paint.miterLimit));
	if (_CombinesByPixel(paint)) {
		_Combine(shape, paint, false, penSize);
		return;
	}
	_Path(fCairo, shape, false, penSize);
	cairo_stroke(fCairo);
}

void PixelCanvas::DrawText(
	std::string_view text, BPoint baseline, const BFont& font, const Paint& paint)
{
	if (text.empty() || !fClips.back().IsValid())
		return;
	// Pango's lock is held to the end, for Pango and cairo alone.
	const PangoFontBackend::HeldLayout held = PangoFontBackend::Layout(font, text);
	// The lock is not recursive, so nothing below may call a PangoFontBackend method that takes it
	// again, such as StringWidth().
	PangoLayout* layout = held.layout;
	// The baseline lies under the pixel row of the point.
	const double top = baseline.y + 1 - PangoFontBackend::Baseline(layout);
	// A point at row 20 with a baseline 12 down the layout puts the top at 9. B_OP_COPY paints the
	// text's whole box in the low colour first, since the glyphs cover only part of it.
	if (paint.mode == B_OP_COPY) {
		PangoRectangle logical;
		pango_layout_get_pixel_extents(layout, nullptr, &logical);
		cairo_set_operator(fCairo, CAIRO_OPERATOR_OVER);
		cairo_set_antialias(fCairo, CAIRO_ANTIALIAS_NONE);
		SetColour(fCairo, paint.low, false);
		cairo_rectangle(fCairo, baseline.x, top, logical.width, logical.height);
		cairo_fill(fCairo);
	}
	Paint ink = paint;
	// Glyphs are drawn solid whatever the paint's pattern. For B_OP_ERASE the low colour takes the
	// place of the high one, so both it and B_OP_COPY can be drawn as B_OP_OVER.
	ink.fill = B_SOLID_HIGH;
	if (paint.mode == B_OP_COPY || paint.mode == B_OP_ERASE)
		ink.mode = B_OP_OVER;
	if (paint.mode == B_OP_ERASE)
		ink.high = paint.low;
	if (!_Source(ink))
		return;
	// The layout keeps the context as it measures, unscaled, so that what
	// is drawn is what was measured.
	cairo_move_to(fCairo, baseline.x, top);
	pango_cairo_show_layout(fCairo, layout);
}

void PixelCanvas::CopyPixels(BRect source, BRect destination)
{
	if (!source.IsValid() || !destination.IsValid() || !fClips.back().IsValid())
		return;
	// A copy of the image as it is, so that the two may overlap.
	cairo_surface_t* target = cairo_get_target(fCairo);
	cairo_surface_flush(target);
	cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
	cairo_t* copier = cairo_create(copy);
	cairo_set_source_surface(copier, target, 0, 0);
	// Takes the pixels over with their alpha, without blending.
	cairo_set_operator(copier, CAIRO_OPERATOR_SOURCE);
	cairo_paint(copier);
	cairo_destroy(copier);

	double scale = 1;
	double unused = 1;
	// Reads the canvas's scale back from the transform; the constructor scales both axes alike, so
	// one is enough.
	cairo_user_to_device_distance(fCairo, &scale, &unused);
	cairo_save(fCairo);
	// Without this clip the whole copied image would be painted, not just the part from the
	// source.
	cairo_rectangle(fCairo, destination.left, destination.top, destination.Width() + 1,
		destination.Height() + 1);
	cairo_clip(fCairo);
	// The source's pixels onto the destination's, both edges in.
	cairo_translate(fCairo, destination.left, destination.top);
	// cairo applies the last of these transforms first. At scale 2, with a source from 10 and a
	// destination of equal size from 30, pixel 20 of the copy becomes unit 10, then 0, and lands
	// at 30.
	cairo_scale(fCairo, (destination.Width() + 1) / (source.Width() + 1),
		(destination.Height() + 1) / (source.Height() + 1));
	cairo_translate(fCairo, -source.left, -source.top);
	cairo_scale(fCairo, 1 / scale, 1 / scale);
	cairo_set_source_surface(fCairo, copy, 0, 0);
	cairo_pattern_set_filter(cairo_get_source(fCairo), CAIRO_FILTER_NEAREST);
	// The destination is replaced, alpha included, so what was there does not show through.
	cairo_set_operator(fCairo, CAIRO_OPERATOR_SOURCE);
	cairo_paint(fCairo);
	cairo_restore(fCairo);
	cairo_surface_destroy(copy);
}

}  // namespace BPrivate
