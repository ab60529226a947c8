/*
 * Records drawing calls as a list of PictureOp, which Replay repeats on another canvas and Flatten
 * and Unflatten carry through a stream. Points, contours, text and bitmaps are copied while
 * recording, so a picture does not depend on what the caller drew from. A Shape only views its
 * points and contours, so Own must aim it at the op's own vectors whenever an op is recorded,
 * copied or read. Flatten and Unflatten have to go through the same fields in the same order and
 * widths.
 */
#include "PictureCanvas.h"

#include <DataIO.h>
#include <Errors.h>

#include <cstring>
#include <limits>
#include <type_traits>

namespace BPrivate {

namespace {

// Numbers go out in the machine's own byte order, so a stream from a machine of the other order
// does not match here and is refused.
constexpr uint32 kMagic = 0x54575043;  // "TWPC"
// Unflatten accepts this value alone, so it has to change with the layout that Flatten writes.
constexpr uint32 kVersion = 1;
// More than any picture holds: a stream that claims more is not one.
constexpr uint32 kMostItems = 1u << 22;

BPoint Moved(BPoint point, BPoint offset)
{
	return BPoint(point.x + offset.x, point.y + offset.y);
}

BRect Moved(BRect rect, BPoint offset)
{
	return rect.OffsetByCopy(offset.x, offset.y);
}

// The first failed or short write turns fOk off and the later ones are skipped, so Flatten need
// check Ok() only once, at the end.
class Writer {
public:
	explicit Writer(BDataIO& stream)
		: fStream(stream)
	{
	}

	template <typename T>
	void Put(const T& value)
	{
		// Writes the value's memory as it is, which types such as std::string would not survive;
		// those have an overload of their own, which is preferred to the template.
		static_assert(std::is_trivially_copyable_v<T>);
		Bytes(&value, sizeof value);
	}
	void Bytes(const void* data, size_t size)
	{
		if (fOk && size > 0 && fStream.Write(data, size) != ssize_t(size))
			fOk = false;
	}
	void Put(const BPoint& point)
	{
		Put(point.x);
		Put(point.y);
	}
	void Put(const BRect& rect)
	{
		Put(rect.left);
		Put(rect.top);
		Put(rect.right);
		Put(rect.bottom);
	}
	void Put(const std::string& text)
	{
		// The length comes first and no terminator follows, so text with zero bytes in it
		// survives.
		Put(uint32(text.size()));
		Bytes(text.data(), text.size());
	}
	bool Ok() const { return fOk; }

private:
	BDataIO& fStream;
	bool fOk = true;
};

// After the first failure the later reads leave their targets alone. Callers therefore give locals
// a starting value and test Ok() before they rely on what was read.
class Reader {
public:
	explicit Reader(BDataIO& stream)
		: fStream(stream)
	{
	}

	template <typename T>
	void Get(T* value)
	{
		static_assert(std::is_trivially_copyable_v<T>);
		Bytes(value, sizeof *value);
	}
	void Bytes(void* data, size_t size)
	{
		if (!fOk || size == 0)
			return;
		auto* bytes = static_cast<uint8*>(data);
		while (size > 0) {
			// A stream may hand over less than asked, such as 60 bytes and then 40 of 100, so
			// reading goes on until all are in; an end or an error before that is a failure.
			const ssize_t read = fStream.Read(bytes, size);
			if (read <= 0) {
				fOk = false;
				return;
			}
			bytes += read;
			size -= size_t(read);
		}
	}
	void Get(BPoint* point)
	{
		Get(&point->x);
		Get(&point->y);
	}
	void Get(BRect* rect)
	{
		Get(&rect->left);
		Get(&rect->top);
		Get(&rect->right);
		Get(&rect->bottom);
	}
	// A count, refused when no picture could hold it.
	uint32 Count()
	{
		uint32 count = 0;
		Get(&count);
		if (count > kMostItems)
			fOk = false;
		// Zero after any failure, so that the resize calls fed by it allocate nothing for a
		// damaged stream.
		return fOk ? count : 0;
	}
	void Get(std::string* text)
	{
		text->resize(Count());
		Bytes(text->data(), text->size());
	}
	bool Ok() const { return fOk; }

private:
	BDataIO& fStream;
	bool fOk = true;
};

void PutPaint(Writer& out, const Paint& paint)
{
	out.Put(paint.high);
	out.Put(paint.low);
	out.Put(paint.fill);
	// Enums travel as int32, so their size in the stream does not hang on the compiler's choice;
	// GetPaint reads them back the same way.
	out.Put(int32(paint.mode));
	out.Put(int32(paint.cap));
	out.Put(int32(paint.join));
	out.Put(paint.miterLimit);
}

void GetPaint(Reader& in, Paint* paint)
{
	int32 mode = 0, cap = 0, join = 0;
	in.Get(&paint->high);
	in.Get(&paint->low);
	in.Get(&paint->fill);
	in.Get(&mode);
	in.Get(&cap);
	in.Get(&join);
	in.Get(&paint->miterLimit);
	paint->mode = drawing_mode(mode);
	paint->cap = cap_mode(cap);
	paint->join = join_mode(join);
}

}  // namespace

PictureCanvas::PictureCanvas(const PictureCanvas& other)
	: fOps(other.fOps)
{
	// The copied shapes still view the other canvas's vectors, and would dangle once that one
	// changed or went.
	for (PictureOp& op : fOps)
		Own(op);
}

PictureCanvas& PictureCanvas::operator=(const PictureCanvas& other)
{
	if (this != &other) {
		fOps = other.fOps;
		for (PictureOp& op : fOps)
			Own(op);
	}
	return *this;
}

void PictureCanvas::Own(PictureOp& op)
{
	op.shape.points = op.points;
	op.shape.contours = op.contours;
}

void PictureCanvas::PushClip(BRect rect)
{
	PictureOp op;
	op.kind = PictureOp::kPushClip;
	op.rect = rect;
	fOps.push_back(std::move(op));
}

void PictureCanvas::PopClip()
{
	PictureOp op;
	op.kind = PictureOp::kPopClip;
	fOps.push_back(std::move(op));
}

BRect PictureCanvas::ClipBounds() const
{
	// Recorded clips do not narrow this: where the picture will be replayed is not known yet, so
	// callers that skip what lies outside the clip should skip nothing.
	constexpr float kFar = 1e9f;
	return BRect(-kFar, -kFar, kFar, kFar);
}

void PictureCanvas::Fill(const Shape& shape, const Paint& paint)
{
	PictureOp op;
	op.kind = PictureOp::kFill;
	op.shape = shape;
	op.points.assign(shape.points.begin(), shape.points.end());
	op.contours.assign(shape.contours.begin(), shape.contours.end());
	op.paint = paint;
	fOps.push_back(std::move(op));
	// Done on the stored op, not the local one, whose members are gone when this returns.
	Own(fOps.back());
}

void PictureCanvas::Stroke(const Shape& shape, const Paint& paint, float penSize)
{
	// Fill appends exactly one op, so back() is the one to turn into a stroke.
	Fill(shape, paint);
	fOps.back().kind = PictureOp::kStroke;
	fOps.back().penSize = penSize;
}

void PictureCanvas::DrawText(
	std::string_view text, BPoint baseline, const BFont& font, const Paint& paint)
{
	PictureOp op;
	op.kind = PictureOp::kText;
	op.text = std::string(text);
	op.baseline = baseline;
	op.font = font;
	op.paint = paint;
	fOps.push_back(std::move(op));
}

void PictureCanvas::DrawBitmap(
	const BBitmap& bitmap, BRect source, BRect destination, const Paint& paint)
{
	// An invalid bitmap is not recorded, which lets Replay and Flatten use op.bitmap without a
	// null check.
	if (!bitmap.IsValid())
		return;
	// A snapshot: later changes to the caller's bitmap do not show in the picture. Copies of the
	// op share it.
	auto copy = std::make_shared<BBitmap>(bitmap.Bounds(), bitmap.ColorSpace());
	copy->ImportBits(&bitmap);
	PictureOp op;
	op.kind = PictureOp::kBitmap;
	op.rect = source;
	op.destination = destination;
	op.paint = paint;
	op.bitmap = std::move(copy);
	fOps.push_back(std::move(op));
}

void PictureCanvas::CopyPixels(BRect source, BRect destination)
{
	PictureOp op;
	op.kind = PictureOp::kCopy;
	op.rect = source;
	op.destination = destination;
	fOps.push_back(std::move(op));
}

void PictureCanvas::Replay(Canvas& canvas, BPoint offset) const
{
	int pushed = 0;
	// Reused from op to op, so a shape's points are valid only during the call they are passed to.
	std::vector<BPoint> points;
	for (const PictureOp& op : fOps) {
		switch (op.kind) {
			case PictureOp::kPushClip:
				canvas.PushClip(Moved(op.rect, offset));
				pushed++;
				break;
			case PictureOp::kPopClip:
				// A pop with no push of this picture before it is ignored, so that it cannot take
				// away a clip the canvas already had.
				if (pushed > 0) {
					canvas.PopClip();
					pushed--;
				}
				break;
			case PictureOp::kFill:
			case PictureOp::kStroke: {
				Shape shape = op.shape;
				// Only positions move; radii, angles and the contours' counts do not depend on the
				// offset.
				shape.bounds = Moved(shape.bounds, offset);
				shape.start = Moved(shape.start, offset);
				shape.end = Moved(shape.end, offset);
				points.assign(op.points.begin(), op.points.end());
				for (BPoint& point : points)
					point = Moved(point, offset);
				shape.points = points;
				shape.contours = op.contours;
				if (op.kind == PictureOp::kFill)
					canvas.Fill(shape, op.paint);
				else
					canvas.Stroke(shape, op.paint, op.penSize);
				break;
			}
			case PictureOp::kText:
				canvas.DrawText(op.text, Moved(op.baseline, offset), op.font, op.paint);
				break;
			case PictureOp::kBitmap:
				// The source rectangle is in the bitmap's own coordinates, so the offset applies
				// to the destination alone. For kCopy both rectangles are on the canvas and both
				// move.
				canvas.DrawBitmap(*op.bitmap, op.rect, Moved(op.destination, offset), op.paint);
				break;
			case PictureOp::kCopy:
				canvas.CopyPixels(Moved(op.rect, offset), Moved(op.destination, offset));
				break;
		}
	}
	// Clips the picture left pushed are popped, so the canvas gets back the clip it came with.
	for (; pushed > 0; pushed--)
		canvas.PopClip();
}

status_t PictureCanvas::Flatten(BDataIO& stream) const
{
	Writer out(stream);
	out.Put(kMagic);
	out.Put(kVersion);
	out.Put(uint32(fOps.size()));
	for (const PictureOp& op : fOps) {
		// Stored by number: reordering the kinds would change the meaning of streams already
		// written.
		out.Put(uint8(op.kind));
		switch (op.kind) {
			case PictureOp::kPushClip:
				out.Put(op.rect);
				break;
			case PictureOp::kPopClip:
				break;
			case PictureOp::kFill:
			case PictureOp::kStroke:
				out.Put(uint8(op.shape.kind));
				out.Put(op.shape.bounds);
				out.Put(op.shape.start);
				out.Put(op.shape.end);
				out.Put(op.shape.xRadius);
				out.Put(op.shape.yRadius);
				out.Put(op.shape.startAngle);
				out.Put(op.shape.arcAngle);
				out.Put(uint32(op.points.size()));
				for (const BPoint& point : op.points)
					out.Put(point);
				out.Put(uint32(op.contours.size()));
				for (const Contour& contour : op.contours) {
					out.Put(contour.count);
					out.Put(uint8(contour.closed));
				}
				PutPaint(out, op.paint);
				out.Put(op.penSize);
				break;
			case PictureOp::kText:
				out.Put(op.text);
				out.Put(op.baseline);
				// Of the font, family, size and face are written, and Unflatten builds it again
				// from these three.
				out.Put(std::string(op.font.Family()));
				out.Put(op.font.Size());
				out.Put(op.font.Face());
				PutPaint(out, op.paint);
				break;
			case PictureOp::kBitmap:
				out.Put(op.rect);
				out.Put(op.destination);
				PutPaint(out, op.paint);
				out.Put(op.bitmap->Bounds());
				out.Put(uint32(op.bitmap->ColorSpace()));
				// Lets Unflatten compare the length with that of the bitmap it creates.
				out.Put(uint32(op.bitmap->BitsLength()));
				out.Bytes(op.bitmap->Bits(), size_t(op.bitmap->BitsLength()));
				break;
			case PictureOp::kCopy:
				out.Put(op.rect);
				out.Put(op.destination);
				break;
		}
	}
	return out.Ok() ? B_OK : B_IO_ERROR;
}

status_t PictureCanvas::Unflatten(BDataIO& stream)
{
	Reader in(stream);
	uint32 magic = 0;
	uint32 version = 0;
	in.Get(&magic);
	in.Get(&version);
	if (!in.Ok() || magic != kMagic || version != kVersion)
		return B_BAD_DATA;
	// Read into a list apart, so that a failure at any point leaves the current picture as it was.
	std::vector<PictureOp> ops;
	const uint32 count = in.Count();
	for (uint32 i = 0; i < count; i++) {
		PictureOp& op = ops.emplace_back();
		uint8 kind = 0;
		in.Get(&kind);
		if (kind > PictureOp::kCopy)
			return B_BAD_DATA;
		op.kind = PictureOp::Kind(kind);
		switch (op.kind) {
			case PictureOp::kPushClip:
				in.Get(&op.rect);
				break;
			case PictureOp::kPopClip:
				break;
			case PictureOp::kFill:
			case PictureOp::kStroke: {
				uint8 shapeKind = 0;
				in.Get(&shapeKind);
				if (shapeKind > Shape::kPath)
					return B_BAD_DATA;
				op.shape.kind = Shape::Kind(shapeKind);
				in.Get(&op.shape.bounds);
				in.Get(&op.shape.start);
				in.Get(&op.shape.end);
				in.Get(&op.shape.xRadius);
				in.Get(&op.shape.yRadius);
				in.Get(&op.shape.startAngle);
				in.Get(&op.shape.arcAngle);
				op.points.resize(in.Count());
				for (BPoint& point : op.points)
					in.Get(&point);
				op.contours.resize(in.Count());
				for (Contour& contour : op.contours) {
					uint8 closed = 0;
					in.Get(&contour.count);
					in.Get(&closed);
					contour.closed = closed != 0;
				}
				GetPaint(in, &op.paint);
				in.Get(&op.penSize);
				// Only after both vectors have their final size, since a resize may move their
				// storage.
				Own(op);
				break;
			}
			case PictureOp::kText: {
				std::string family;
				float size = 0;
				uint16 face = 0;
				in.Get(&op.text);
				in.Get(&op.baseline);
				in.Get(&family);
				in.Get(&size);
				in.Get(&face);
				GetPaint(in, &op.paint);
				op.font = BFont(family.c_str(), size, face);
				break;
			}
			case PictureOp::kBitmap: {
				BRect bounds;
				uint32 space = 0;
				in.Get(&op.rect);
				in.Get(&op.destination);
				GetPaint(in, &op.paint);
				in.Get(&bounds);
				in.Get(&space);
				const uint32 length = in.Count();
				// Checked before the bounds and color space are used to create a bitmap.
				if (!in.Ok())
					return B_BAD_DATA;
				auto bitmap = std::make_shared<BBitmap>(bounds, color_space(space));
				// The lengths must agree, or the read below would run past the bitmap's bits or
				// leave some unset.
				if (!bitmap->IsValid() || uint32(bitmap->BitsLength()) != length)
					return B_BAD_DATA;
				in.Bytes(bitmap->Bits(), length);
				op.bitmap = std::move(bitmap);
				break;
			}
			case PictureOp::kCopy:
				in.Get(&op.rect);
				in.Get(&op.destination);
				break;
		}
		if (!in.Ok())
			return B_BAD_DATA;
	}
	// A refused count comes back as 0 and skips the loop; without this check it would pass for an
	// empty picture.
	if (!in.Ok())
		return B_BAD_DATA;
	fOps = std::move(ops);
	return B_OK;
}

}  // namespace BPrivate
