#include "CellCanvas.h"

#include "CellBitmapRenderer.h"

#include <Bitmap.h>
#include <InterfaceDefs.h>

#include "Graphemes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace BPrivate {

namespace {

// From this width on, a stroke is drawn in heavy line characters.
constexpr float kHeavyPen = 2.0f;

int SetBits(const pattern& fill)
{
	int bits = 0;
	for (uint8 row : fill.data)
		bits += std::popcount(row);
	return bits;
}

constexpr int kAllBits = 64;

const char* Shade(int bits)
{
	return bits < 24 ? "░" : bits > 40 ? "▓" : "▒";
}

// The modes that put their colour in place of what is there; the others
// combine with it.
bool Replaces(drawing_mode mode)
{
	return mode == B_OP_COPY || mode == B_OP_OVER || mode == B_OP_ERASE;
}

// The colour that every mode but B_OP_COPY paints the pattern's set bits
// in.
rgb_color SourceOf(const Paint& paint)
{
	return paint.mode == B_OP_ERASE ? paint.low : paint.high;
}

rgb_color Opaque(rgb_color colour)
{
	colour.alpha = 255;
	return colour;
}

bool SameColour(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// What the source makes of a colour that is there, in a mode that
// combines with it.
rgb_color Combine(const Paint& paint, rgb_color source, rgb_color there)
{
	auto each = [&](auto channel) {
		return rgb_color{static_cast<uint8>(channel(source.red, there.red)),
			static_cast<uint8>(channel(source.green, there.green)),
			static_cast<uint8>(channel(source.blue, there.blue)), 255};
	};
	switch (paint.mode) {
		case B_OP_INVERT:
			return each([](int, int d) { return 255 - d; });
		case B_OP_ADD:
			return each([](int s, int d) { return std::min(255, s + d); });
		case B_OP_SUBTRACT:
			return each([](int s, int d) { return std::max(0, d - s); });
		case B_OP_BLEND:
			return each([](int s, int d) { return (s + d) / 2; });
		case B_OP_MIN:
			return each([](int s, int d) { return std::min(s, d); });
		case B_OP_MAX:
			return each([](int s, int d) { return std::max(s, d); });
		case B_OP_SELECT:
			if (SameColour(there, paint.high))
				return Opaque(paint.low);
			if (SameColour(there, paint.low))
				return Opaque(paint.high);
			return there;
		case B_OP_ALPHA: {
			const float alpha = source.alpha / 255.0f;
			return each([alpha](int s, int d) { return d + std::lround((s - d) * alpha); });
		}
		default:
			return Opaque(source);
	}
}

// The cells a shape fills, within the cells around its bounds.
struct Coverage {
	CellRect area;
	std::vector<bool> covered;

	bool At(int column, int row) const
	{
		return area.Contains(column, row)
			&& covered[static_cast<size_t>(row - area.top) * area.Width() + (column - area.left)];
	}
};

struct Ellipse {
	BPoint centre;
	float xRadius;
	float yRadius;

	explicit Ellipse(BRect rect)
		: centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2),
		  xRadius(rect.Width() / 2),
		  yRadius(rect.Height() / 2)
	{
	}

	bool Contains(BPoint point) const
	{
		if (xRadius <= 0 || yRadius <= 0)
			return false;
		const float dx = (point.x - centre.x) / xRadius;
		const float dy = (point.y - centre.y) / yRadius;
		return dx * dx + dy * dy <= 1;
	}

	// The point's angle on the circle the ellipse is stretched from, in
	// degrees counter-clockwise from three o'clock, 0 to 360.
	float AngleOf(BPoint point) const
	{
		const float u = xRadius > 0 ? (point.x - centre.x) / xRadius : 0;
		const float v = yRadius > 0 ? (centre.y - point.y) / yRadius : 0;
		const float degrees = std::atan2(v, u) * 180 / std::numbers::pi_v<float>;
		return degrees < 0 ? degrees + 360 : degrees;
	}
};

bool InSweep(const Shape& arc, const Ellipse& ellipse, BPoint point)
{
	if (std::fabs(arc.arcAngle) >= 360 || point == ellipse.centre)
		return true;
	const float angle = ellipse.AngleOf(point);
	const float from = arc.arcAngle >= 0 ? arc.startAngle : arc.startAngle + arc.arcAngle;
	const float turned = std::fmod(std::fmod(angle - from, 360.0f) + 360.0f, 360.0f);
	return turned <= std::fabs(arc.arcAngle);
}

bool InRoundRect(const Shape& shape, BPoint point)
{
	const BRect& rect = shape.bounds;
	if (!rect.Contains(point))
		return false;
	const float xRadius = std::min(shape.xRadius, rect.Width() / 2);
	const float yRadius = std::min(shape.yRadius, rect.Height() / 2);
	if (xRadius <= 0 || yRadius <= 0)
		return true;
	// Outside the corners' quarter ellipses only near the corners.
	const float x = std::clamp(point.x, rect.left + xRadius, rect.right - xRadius);
	const float y = std::clamp(point.y, rect.top + yRadius, rect.bottom - yRadius);
	const float dx = (point.x - x) / xRadius;
	const float dy = (point.y - y) / yRadius;
	return dx * dx + dy * dy <= 1;
}

// Even-odd: inside when a ray from the point crosses the outline an odd
// number of times.
bool InPolygon(std::span<const BPoint> points, BPoint point)
{
	bool inside = false;
	for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
		const BPoint& a = points[i];
		const BPoint& b = points[j];
		if ((a.y > point.y) != (b.y > point.y)
			&& point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
			inside = !inside;
	}
	return inside;
}

// The same over every contour of a path, each closed.
bool InPath(const Shape& path, BPoint point)
{
	bool inside = false;
	size_t first = 0;
	for (const Contour& contour : path.contours) {
		const size_t count = std::min<size_t>(contour.count, path.points.size() - first);
		if (count >= 3 && InPolygon(path.points.subspan(first, count), point))
			inside = !inside;
		first += count;
	}
	return inside;
}

bool Inside(const Shape& shape, BPoint point)
{
	switch (shape.kind) {
		case Shape::kRect:
			return true;
		case Shape::kRoundRect:
			return InRoundRect(shape, point);
		case Shape::kEllipse:
			return Ellipse(shape.bounds).Contains(point);
		case Shape::kArc: {
			const Ellipse ellipse(shape.bounds);
			return ellipse.Contains(point) && InSweep(shape, ellipse, point);
		}
		case Shape::kPolygon:
			return shape.points.size() >= 3 && InPolygon(shape.points, point);
		case Shape::kPath:
			return InPath(shape, point);
		case Shape::kLine:
			break;
	}
	return false;
}

Coverage Cover(const Shape& shape)
{
	Coverage coverage;
	coverage.area = CellsOf(shape.bounds);
	if (coverage.area.IsEmpty())
		return coverage;
	coverage.covered.resize(static_cast<size_t>(coverage.area.Width()) * coverage.area.Height());
	bool any = false;
	size_t index = 0;
	for (int row = coverage.area.top; row < coverage.area.bottom; row++) {
		for (int column = coverage.area.left; column < coverage.area.right; column++) {
			const bool covered = Inside(shape, PixelAt(column, row));
			coverage.covered[index++] = covered;
			any |= covered;
		}
	}
	if (any)
		return coverage;
	// Too thin to cover a centre: the bounding rectangle's cells, which
	// are thin too; an arc or a polygon may lie anywhere in its bounds, so
	// it gets the cell of its own middle instead.
	BPoint middle(
		(shape.bounds.left + shape.bounds.right) / 2, (shape.bounds.top + shape.bounds.bottom) / 2);
	if (shape.kind == Shape::kArc) {
		const Ellipse ellipse(shape.bounds);
		const float angle
			= (shape.startAngle + shape.arcAngle / 2) * std::numbers::pi_v<float> / 180;
		middle = BPoint(ellipse.centre.x + std::cos(angle) * ellipse.xRadius / 2,
			ellipse.centre.y - std::sin(angle) * ellipse.yRadius / 2);
	}
	if (shape.kind == Shape::kArc || shape.kind == Shape::kPolygon || shape.kind == Shape::kPath) {
		int column;
		int row;
		CellAt(middle, &column, &row);
		coverage.area = CellRect{column, row, column + 1, row + 1};
		coverage.covered.assign(1, true);
		return coverage;
	}
	coverage.covered.assign(coverage.covered.size(), true);
	return coverage;
}

// Line characters by the neighbours they join: left, right, up, down.
enum Joins : uint8 { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

const char* LineGlyph(uint8 joins, bool heavy, bool rounded)
{
	const bool across = (joins & (kLeft | kRight)) != 0;
	const bool along = (joins & (kUp | kDown)) != 0;
	if (!along)
		return heavy ? "━" : "─";
	if (!across)
		return heavy ? "┃" : "│";
	switch (joins) {
		case kRight | kDown:
			return heavy ? "┏" : rounded ? "╭" : "┌";
		case kLeft | kDown:
			return heavy ? "┓" : rounded ? "╮" : "┐";
		case kRight | kUp:
			return heavy ? "┗" : rounded ? "╰" : "└";
		case kLeft | kUp:
			return heavy ? "┛" : rounded ? "╯" : "┘";
		case kLeft | kRight | kDown:
			return heavy ? "┳" : "┬";
		case kLeft | kRight | kUp:
			return heavy ? "┻" : "┴";
		case kUp | kDown | kRight:
			return heavy ? "┣" : "├";
		case kUp | kDown | kLeft:
			return heavy ? "┫" : "┤";
		default:
			return heavy ? "╋" : "┼";
	}
}

}  // namespace

CellStyle StyleOf(rgb_color fore, rgb_color back, uint8 attributes)
{
	fore.alpha = 255;
	back.alpha = 255;
	return CellStyle{fore, back, attributes};
}

CellCanvas::CellCanvas(CellGrid& surface)
	: fGrid(surface),
	  fClips{CellRect{0, 0, surface.Columns(), surface.Rows()}}
{
}

void CellCanvas::PushClip(BRect rect)
{
	PushClip(CellsOf(rect));
}

void CellCanvas::PushClip(const CellRect& cells)
{
	fClips.push_back(cells.Intersect(Clip()));
}

void CellCanvas::PopClip()
{
	if (fClips.size() > 1)
		fClips.pop_back();
}

BRect CellCanvas::ClipBounds() const
{
	return PixelsOf(Clip());
}

void CellCanvas::FillCells(const CellRect& cells, const CellStyle& style)
{
	fGrid.Fill(cells.Intersect(Clip()), style);
}

int CellCanvas::Print(int column, int row, std::string_view text, const CellStyle& style)
{
	return fGrid.Print(column, row, text, style, Clip());
}

void CellCanvas::SetCursor(int column, int row)
{
	if (!Clip().Contains(column, row))
		return;
	fCursorColumn = column;
	fCursorRow = row;
}

void CellCanvas::ClearCursor()
{
	fCursorColumn = -1;
	fCursorRow = -1;
}

void CellCanvas::Fill(const Shape& shape, const Paint& paint)
{
	if (shape.kind == Shape::kLine)
		return;
	const int bits = SetBits(paint.fill);
	const bool copy = paint.mode == B_OP_COPY;
	if (!copy && bits == 0)
		return;
	const rgb_color source = SourceOf(paint);
	// A solid fill that replaces what is there blanks the cells in one go.
	if (shape.kind == Shape::kRect && Replaces(paint.mode) && (bits == 0 || bits == kAllBits)) {
		const rgb_color ground = copy ? (bits == 0 ? paint.low : paint.high) : source;
		FillCells(CellsOf(shape.bounds), StyleOf(copy ? paint.high : source, ground));
		return;
	}
	const Coverage coverage = Cover(shape);
	const CellRect cells = coverage.area.Intersect(Clip());
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++) {
			if (!coverage.At(column, row))
				continue;
			const CellRect cell{column, row, column + 1, row + 1};
			const CellStyle there = fGrid.At(column, row).style;
			if (copy) {
				if (bits == kAllBits || bits == 0)
					fGrid.Fill(cell, StyleOf(paint.high, bits == 0 ? paint.low : paint.high));
				else
					Print(column, row, Shade(bits), StyleOf(paint.high, paint.low));
			} else if (Replaces(paint.mode)) {
				if (bits == kAllBits)
					fGrid.Fill(cell, StyleOf(source, source));
				else
					Print(column, row, Shade(bits), StyleOf(source, there.back, there.attributes));
			} else if (bits == kAllBits) {
				CellStyle& style = fGrid.At(column, row).style;
				style.fore = Combine(paint, source, there.fore);
				style.back = Combine(paint, source, there.back);
			} else {
				Print(column, row, Shade(bits),
					StyleOf(Combine(paint, source, there.back), there.back, there.attributes));
			}
		}
	}
}

void CellCanvas::Stroke(const Shape& shape, const Paint& paint, float penSize)
{
	const int bits = SetBits(paint.fill);
	const bool copy = paint.mode == B_OP_COPY;
	if (!copy && bits == 0)
		return;
	const rgb_color colour = copy ? (bits == 0 ? paint.low : paint.high) : SourceOf(paint);
	const bool heavy = penSize >= kHeavyPen;
	// A stroke keeps the cells' ground.
	auto mark = [&](int column, int row, const char* glyph) {
		if (!Clip().Contains(column, row))
			return;
		const CellStyle there = fGrid.At(column, row).style;
		const rgb_color fore = Replaces(paint.mode) ? colour : Combine(paint, colour, there.back);
		Print(column, row, glyph, StyleOf(fore, there.back, there.attributes));
	};

	if (shape.kind == Shape::kLine) {
		const CellRect cells = CellsOf(shape.bounds);
		if (cells.Height() == 1) {
			for (int column = cells.left; column < cells.right; column++)
				mark(column, cells.top, heavy ? "━" : "─");
		} else if (cells.Width() == 1) {
			for (int row = cells.top; row < cells.bottom; row++)
				mark(cells.left, row, heavy ? "┃" : "│");
		} else {
			// A slanted line: one mark a step along its longer extent.
			const BPoint delta = shape.end - shape.start;
			const char* glyph = delta.x * delta.y > 0 ? "╲" : "╱";
			const int steps = std::max(cells.Width(), cells.Height());
			for (int i = 0; i < steps; i++) {
				const float t = steps > 1 ? static_cast<float>(i) / (steps - 1) : 0;
				int column;
				int row;
				CellAt(BPoint(shape.start.x + delta.x * t, shape.start.y + delta.y * t), &column,
					&row);
				mark(column, row, glyph);
			}
		}
		return;
	}

	// A path is a line from each of its points to the next.
	if (shape.kind == Shape::kPath) {
		size_t first = 0;
		for (const Contour& contour : shape.contours) {
			const size_t count = std::min<size_t>(contour.count, shape.points.size() - first);
			for (size_t i = 1; i < count; i++)
				Stroke(Shape::Line(shape.points[first + i - 1], shape.points[first + i]), paint,
					penSize);
			if (contour.closed && count > 2)
				Stroke(Shape::Line(shape.points[first + count - 1], shape.points[first]), paint,
					penSize);
			else if (count == 1)
				Stroke(Shape::Line(shape.points[first], shape.points[first]), paint, penSize);
			first += count;
		}
		return;
	}

	// The edge of what the shape fills: covered cells next to one that is
	// not (diagonals too, so that the edge is joined on its steps).
	const bool arc = shape.kind == Shape::kArc;
	const Coverage coverage = Cover(arc ? Shape::Ellipse(shape.bounds) : shape);
	const Ellipse ellipse(shape.bounds);
	auto covered = [&](int column, int row) { return coverage.At(column, row); };
	auto onEdge = [&](int column, int row) {
		if (!covered(column, row))
			return false;
		if (arc && !InSweep(shape, ellipse, PixelAt(column, row)))
			return false;
		for (int dy = -1; dy <= 1; dy++) {
			for (int dx = -1; dx <= 1; dx++) {
				if (!covered(column + dx, row + dy))
					return true;
			}
		}
		return false;
	};
	// Two edge cells side by side are one line where either ends its
	// column (is its top or bottom cell), and two above one another where
	// either ends its row: so the two long sides of a thin shape stay
	// apart.
	auto endsRow = [&](int column, int row) {
		return !covered(column - 1, row) || !covered(column + 1, row);
	};
	auto endsColumn = [&](int column, int row) {
		return !covered(column, row - 1) || !covered(column, row + 1);
	};
	const bool rounded = shape.kind != Shape::kRect && shape.kind != Shape::kPolygon;
	const CellRect cells = coverage.area.Intersect(Clip());
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++) {
			if (!onEdge(column, row))
				continue;
			uint8 joins = 0;
			if (onEdge(column - 1, row) && (endsColumn(column, row) || endsColumn(column - 1, row)))
				joins |= kLeft;
			if (onEdge(column + 1, row) && (endsColumn(column, row) || endsColumn(column + 1, row)))
				joins |= kRight;
			if (onEdge(column, row - 1) && (endsRow(column, row) || endsRow(column, row - 1)))
				joins |= kUp;
			if (onEdge(column, row + 1) && (endsRow(column, row) || endsRow(column, row + 1)))
				joins |= kDown;
			mark(column, row, LineGlyph(joins, heavy, rounded));
		}
	}
}

void CellCanvas::DrawText(
	std::string_view text, BPoint baseline, const BFont& font, const Paint& paint)
{
	int column;
	int unused;
	CellAt(baseline, &column, &unused);
	// The line's row is the one its box covers, as for a shape: a line half
	// a row off the grid shares the row of a rectangle filled behind it.
	const int row = CellsOf(
		BRect(baseline.x, baseline.y - kTextAscent, baseline.x, baseline.y + kTextDescent - 1))
						.top;
	uint8 attributes = font.IsBold() ? kBold : 0;
	if ((font.Face() & B_UNDERSCORE_FACE) != 0)
		attributes |= kUnderline;
	if (paint.mode == B_OP_COPY) {
		Print(column, row, text, StyleOf(paint.high, paint.low, attributes));
		return;
	}
	// Each character keeps the ground of the cell it lands on.
	const rgb_color source = SourceOf(paint);
	const bool inRow = row >= 0 && row < fGrid.Rows();
	for (size_t offset = 0; offset < text.size();) {
		const size_t length = NextGraphemeLength(text, offset);
		const std::string_view grapheme = text.substr(offset, length);
		offset += length;
		if (!inRow || column < 0 || column >= fGrid.Columns()) {
			column += TextColumns(grapheme);
			continue;
		}
		const CellStyle there = fGrid.At(column, row).style;
		const rgb_color fore = Replaces(paint.mode) ? source : Combine(paint, source, there.back);
		column = Print(column, row, grapheme,
			StyleOf(fore, there.back, static_cast<uint8>(there.attributes | attributes)));
	}
}

void CellCanvas::DrawBitmap(
	const BBitmap& bitmap, BRect source, BRect destination, const Paint& paint)
{
	if (!bitmap.IsValid() || !source.IsValid() || !destination.IsValid())
		return;
	const uint8* bits = static_cast<const uint8*>(bitmap.Bits());
	const int32 bytesPerRow = bitmap.BytesPerRow();
	const int width = bytesPerRow / 4;
	const int height = bitmap.BitsLength() / bytesPerRow;
	const bool alpha = bitmap.ColorSpace() == B_RGBA32;
	// Pixels as half-open ranges: the destination's, and how many source
	// pixels a destination pixel spans.
	const float scaleX = (source.Width() + 1) / (destination.Width() + 1);
	const float scaleY = (source.Height() + 1) / (destination.Height() + 1);
	// The source pixels that the destination's [low, high) covers on one
	// axis, kept inside the source and the bitmap; at least one.
	auto span = [](float low, float high, float destinationStart, float sourceStart,
					float sourceEnd, float scale, int size, int* first, int* end) {
		const float from = sourceStart + (low - destinationStart) * scale;
		const float to = sourceStart + (high - destinationStart) * scale;
		const int least = std::max(0, static_cast<int>(std::floor(sourceStart)));
		const int most = std::min(size, static_cast<int>(std::floor(sourceEnd)) + 1);
		*first = std::clamp(static_cast<int>(std::floor(from)), least, std::max(least, most - 1));
		*end = std::clamp(static_cast<int>(std::ceil(to)), *first + 1, std::max(*first + 1, most));
	};
	const CellRect cells = CellsOf(destination).Intersect(Clip());
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++) {
			const BRect pixels = PixelsOf(CellRect{column, row, column + 1, row + 1});
			// The part of the cell the destination covers; a destination too
			// thin for any cell's centre gets its middle.
			float left = std::max(pixels.left, destination.left);
			float right = std::min(pixels.right, destination.right) + 1;
			float top = std::max(pixels.top, destination.top);
			float bottom = std::min(pixels.bottom, destination.bottom) + 1;
			if (right <= left)
				left = right = (destination.left + destination.right + 1) / 2;
			if (bottom <= top)
				top = bottom = (destination.top + destination.bottom + 1) / 2;
			int firstX, endX, firstY, endY;
			span(left, right, destination.left, source.left, source.right, scaleX, width, &firstX,
				&endX);
			span(top, bottom, destination.top, source.top, source.bottom, scaleY, height, &firstY,
				&endY);
			if (firstX >= width || firstY >= height)
				continue;
			// Sums of the channels, weighted by alpha in B_OP_ALPHA.
			uint64 red = 0, green = 0, blue = 0, weight = 0, count = 0;
			for (int y = firstY; y < endY; y++) {
				const uint8* pixel = bits + y * bytesPerRow + firstX * 4;
				for (int x = firstX; x < endX; x++, pixel += 4) {
					count++;
					const uint8 a = alpha ? pixel[3] : 255;
					const bool transparent = (alpha && a == 0)
						|| (pixel[2] == B_TRANSPARENT_32_BIT.red
							&& pixel[1] == B_TRANSPARENT_32_BIT.green
							&& pixel[0] == B_TRANSPARENT_32_BIT.blue);
					if (paint.mode == B_OP_OVER && transparent)
						continue;
					const uint64 w = paint.mode == B_OP_ALPHA ? a : 1;
					blue += pixel[0] * w;
					green += pixel[1] * w;
					red += pixel[2] * w;
					weight += w;
				}
			}
			if (weight == 0)
				continue;
			const rgb_color average = {static_cast<uint8>(red / weight),
				static_cast<uint8>(green / weight), static_cast<uint8>(blue / weight), 255};
			CellStyle& style = fGrid.At(column, row).style;
			if (paint.mode == B_OP_ALPHA) {
				// Over what is there by how opaque the cell's pixels are.
				const uint64 cover = weight;
				const uint64 whole = 255 * count;
				auto mix = [&](uint8 over, uint8 under) {
					return static_cast<uint8>((over * cover + under * (whole - cover)) / whole);
				};
				style.back = rgb_color{mix(average.red, style.back.red),
					mix(average.green, style.back.green), mix(average.blue, style.back.blue), 255};
			} else if (paint.mode == B_OP_COPY) {
				fGrid.Fill(
					CellRect{column, row, column + 1, row + 1}, StyleOf(paint.high, average));
			} else {
				style.back = average;
			}
		}
	}

	// A bitmap that views drew on in cells shows their characters too:
	// each cell takes the character of the bitmap's cell under its centre.
	const CellGrid* drawn = BitmapCells(bitmap);
	if (drawn == nullptr)
		return;
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++) {
			const BPoint centre = PixelAt(column, row);
			const float x = source.left + (centre.x - destination.left) * scaleX;
			const float y = source.top + (centre.y - destination.top) * scaleY;
			const int fromColumn = static_cast<int>(std::floor(x / kColumnWidth));
			const int fromRow = static_cast<int>(std::floor(y / kRowHeight)) + kTitleRows;
			if (fromColumn < 0 || fromColumn >= drawn->Columns() || fromRow < kTitleRows
				|| fromRow >= drawn->Rows())
				continue;
			const Cell& from = drawn->At(fromColumn, fromRow);
			if (from.IsContinuation() || from.Glyph() == " ")
				continue;
			const CellStyle there = fGrid.At(column, row).style;
			Print(column, row, from.Glyph(),
				StyleOf(from.style.fore, there.back, from.style.attributes));
		}
	}
}

void CellCanvas::CopyPixels(BRect source, BRect destination)
{
	const CellRect from
		= CellsOf(source).Intersect(CellRect{0, kTitleRows, fGrid.Columns(), fGrid.Rows()});
	const CellRect to = CellsOf(destination);
	if (from.IsEmpty() || to.IsEmpty())
		return;
	// Read first: the two may overlap.
	std::vector<Cell> cells;
	cells.reserve(static_cast<size_t>(to.Width()) * to.Height());
	for (int row = to.top; row < to.bottom; row++) {
		for (int column = to.left; column < to.right; column++) {
			const int x = from.left + (column - to.left) * from.Width() / to.Width();
			const int y = from.top + (row - to.top) * from.Height() / to.Height();
			cells.push_back(fGrid.At(x, y));
		}
	}
	const CellRect clip = Clip();
	size_t index = 0;
	for (int row = to.top; row < to.bottom; row++) {
		for (int column = to.left; column < to.right; column++, index++) {
			if (clip.Contains(column, row))
				fGrid.At(column, row) = cells[index];
		}
	}
}

}  // namespace BPrivate
