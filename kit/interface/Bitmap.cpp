/*
 * Holds a block of pixel bytes and fills it by raw copies, by conversion through colours, or by
 * letting attached views draw into it. The first constructor settles the pixel sizes and row
 * length and allocates fBits; an empty fBits marks an invalid bitmap, which InitCheck reports and
 * the copying calls refuse. fDrawing exists only in a bitmap that accepts views and holds their
 * list and their lock, so without it the view and lock calls do nothing or return zero, false or
 * nullptr. Views draw between Lock and Unlock, and the outermost Unlock finishes their drawing.
 */
#include <Bitmap.h>

#include <Errors.h>
#include <Message.h>
#include <View.h>

#include "ArchiveFields.h"
#include "BitmapDrawing.h"
#include "ColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32 kBytesPerPixel = 4;
// Alpha is the last of a pixel's four bytes, so in a row it sits at offsets 3, 7, 11 and so on.
constexpr int kAlphaByte = 3;

bool Is32Bit(color_space space)
{
	return space == B_RGB32 || space == B_RGBA32;
}

}  // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool)
	: fBounds(bounds),
	  fSpace(space)
{
	// Returning early leaves fBits empty, the sizes 0 and fDrawing null, which is the invalid
	// state the other methods test for.
	const int bytes = BPrivate::ColorSpaces::BytesPerPixel(space);
	if (bytes == 0 || !bounds.IsValid())
		return;
	// Both edges count and fractions round up: bounds 9.5 wide give 10 + 1 = 11 pixels. At one
	// byte a pixel, the row is then (11 + 3) / 4 * 4 = 12 bytes, the last one padding.
	fWidth = static_cast<int32>(std::ceil(bounds.Width())) + 1;
	fHeight = static_cast<int32>(std::ceil(bounds.Height())) + 1;
	// Rows are whole 32-bit words.
	fBytesPerRow = (fWidth * bytes + 3) / 4 * 4;
	fBits.assign(static_cast<size_t>(fBytesPerRow) * fHeight, 0);
	if (acceptsViews)
		fDrawing = std::make_unique<BPrivate::BitmapDrawing>(*this);
}

// Defined here because the header only declares BitmapDrawing, and unique_ptr needs the complete
// type to delete it.
BBitmap::~BBitmap() = default;

void BBitmap::AddChild(BView* view)
{
	if (fDrawing == nullptr || view == nullptr || view->Parent() != nullptr
		|| view->_Bitmap() != nullptr || view->Window() != nullptr)
		return;
	// The view is listed and linked to the drawing before it is told it was attached, so code run
	// from that call finds both in place.
	fDrawing->Views().push_back(view);
	view->_SetBitmap(fDrawing.get());
	view->_AttachedToBitmap();
}

bool BBitmap::RemoveChild(BView* view)
{
	if (fDrawing == nullptr || view == nullptr || view->Parent() != nullptr
		|| view->_Bitmap() != fDrawing.get())
		return false;
	// The link to the drawing is cleared last, so the view still has it while it is being
	// detached. From here on the caller owns the view.
	fDrawing->Forget(view);
	view->_DetachedFromBitmap();
	view->_SetBitmap(nullptr);
	return true;
}

int32 BBitmap::CountChildren() const
{
	return fDrawing != nullptr ? int32(fDrawing->Views().size()) : 0;
}

BView* BBitmap::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return nullptr;
	return fDrawing->Views()[size_t(index)];
}

BView* BBitmap::FindView(const char* name) const
{
	for (int32 i = 0; i < CountChildren(); i++) {
		if (BView* found = ChildAt(i)->FindView(name))
			return found;
	}
	return nullptr;
}

BView* BBitmap::FindView(BPoint point) const
{
	// The last added is in front; within it, its deepest view there.
	for (int32 i = CountChildren(); i-- > 0;) {
		// Frames are in the parent's coordinates, so the point is converted one level at a time:
		// with an unscrolled view whose frame starts at (20, 20), (25, 25) becomes (5, 5) for
		// testing its children. Once a top view contains the point, the inner loop is sure to
		// return, so the changed point never reaches another top view.
		BView* view = ChildAt(i);
		if (!view->Frame().Contains(point))
			continue;
		for (BView* inner = view; inner != nullptr;) {
			const BPoint local = inner->ConvertFromParent(point);
			BView* deeper = nullptr;
			for (int32 j = inner->CountChildren(); j-- > 0 && deeper == nullptr;) {
				if (inner->ChildAt(j)->Frame().Contains(local))
					deeper = inner->ChildAt(j);
			}
			if (deeper == nullptr)
				return inner;
			point = local;
			inner = deeper;
		}
	}
	return nullptr;
}

bool BBitmap::IsLocked() const
{
	return fDrawing != nullptr && fDrawing->Lock().IsLocked();
}

bool BBitmap::Lock()
{
	return fDrawing != nullptr && fDrawing->Lock().Lock();
}

void BBitmap::Unlock()
{
	if (fDrawing == nullptr || !fDrawing->Lock().IsLocked())
		return;
	// With nested locks, the first Unlock sees a count of 2 and merely lowers it; the one that
	// sees 1 finishes the drawing while the lock is still held.
	if (fDrawing->Lock().CountLocks() == 1)
		fDrawing->Finish();
	fDrawing->Lock().Unlock();
}

const BPrivate::BitmapRenderer* BBitmap::_Renderer() const
{
	return fDrawing != nullptr ? fDrawing->Renderer() : nullptr;
}

status_t BBitmap::InitCheck() const
{
	return fBits.empty() ? B_BAD_VALUE : B_OK;
}

bool BBitmap::IsValid() const
{
	return InitCheck() == B_OK;
}

void* BBitmap::Bits() const
{
	// The pointer stays good for the bitmap's life, since fBits is not resized after construction.
	return fBits.empty() ? nullptr : const_cast<uint8*>(fBits.data());
}

int32 BBitmap::BitsLength() const
{
	return static_cast<int32>(fBits.size());
}

int32 BBitmap::BytesPerRow() const
{
	return fBytesPerRow;
}

BRect BBitmap::Bounds() const
{
	// Moved to the origin: a bitmap made with (10, 10, 19, 19) answers (0, 0, 9, 9). Archive
	// stores the bounds as they were given.
	return BRect(0, 0, fBounds.Width(), fBounds.Height());
}

color_space BBitmap::ColorSpace() const
{
	return fSpace;
}

void BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space space)
{
	const bool same = space == fSpace || (Is32Bit(space) && Is32Bit(fSpace));
	if (data == nullptr || !IsValid() || !same || offset < 0 || length <= 0
		|| offset >= BitsLength())
		return;
	// Bytes past the end are dropped: at offset 390 of 400, a length of 20 copies 10. Alpha bytes
	// are copied as they come, unlike in ImportBits.
	std::memcpy(fBits.data() + offset, data, std::min(length, BitsLength() - offset));
}

status_t BBitmap::ImportBits(
	const void* data, int32 length, int32 bytesPerRow, int32 offset, color_space space)
{
	const int sourceBytes = BPrivate::ColorSpaces::BytesPerPixel(space);
	if (data == nullptr || !IsValid() || sourceBytes == 0 || length < 0 || offset < 0)
		return B_BAD_VALUE;
	if (space != fSpace && !(Is32Bit(space) && Is32Bit(fSpace)))
		return _Convert(data, length, bytesPerRow, offset, space);
	const int32 rowBytes = BytesPerRow();
	if (bytesPerRow == B_ANY_BYTES_PER_ROW)
		bytesPerRow = fWidth * sourceBytes;
	// A row must hold at least one pixel; a row length of zero or less would keep the loop below
	// from moving forward through the source.
	if (bytesPerRow < sourceBytes)
		return B_BAD_VALUE;
	// Row by row, the part of each source row that the bitmap's rows hold;
	// offset counts in the bitmap's bytes.
	const uint8* source = static_cast<const uint8*>(data);
	// Whole pixels only: source rows of 18 bytes with 4-byte pixels give 16, and the 2 left over
	// are skipped.
	const int32 copied = std::min(bytesPerRow, rowBytes) / sourceBytes * sourceBytes;
	for (int32 row = 0; row * bytesPerRow < length; row++) {
		const int32 at = offset + row * rowBytes;
		if (at >= BitsLength())
			break;
		// The last row may be cut short by the end of the bitmap or by the end of the source.
		const int32 count = std::min({copied, BitsLength() - at, length - row * bytesPerRow});
		uint8* target = fBits.data() + at;
		std::memcpy(target, source + row * bytesPerRow, count);
		if (space == B_RGB32) {
			for (int32 i = kAlphaByte; i < count; i += kBytesPerPixel)
				target[i] = 255;
		}
	}
	return B_OK;
}

status_t BBitmap::_Convert(
	const void* data, int32 length, int32 bytesPerRow, int32 offset, color_space space)
{
	// Pixel by pixel through their colours, from the pixel that offset
	// bytes of the bitmap's come to.
	const int sourceBytes = BPrivate::ColorSpaces::BytesPerPixel(space);
	const int targetBytes = BPrivate::ColorSpaces::BytesPerPixel(fSpace);
	if (bytesPerRow == B_ANY_BYTES_PER_ROW)
		bytesPerRow = fWidth * sourceBytes;
	if (bytesPerRow < sourceBytes || offset % targetBytes != 0)
		return B_BAD_VALUE;
	const auto* source = static_cast<const uint8*>(data);
	// In a 32-bit bitmap 10 pixels wide, with rows of 40 bytes, offset 88 is row 2, column 8 / 4 =
	// 2.
	const int32 firstRow = offset / fBytesPerRow;
	const int32 firstColumn = offset % fBytesPerRow / targetBytes;
	for (int32 row = 0; row * bytesPerRow < length && firstRow + row < fHeight; row++) {
		const int32 columns = std::min((length - row * bytesPerRow), bytesPerRow) / sourceBytes;
		for (int32 column = 0; column < columns; column++) {
			// A source row runs on into the bitmap's next row, as the
			// bytes it fills would.
			const int32 at = firstColumn + column;
			// With a width of 10 and firstColumn 8, source column 3 gives 11, which lands in
			// column 1 of the next row. Counting in pixels keeps row padding out of it.
			const int32 y = firstRow + row + at / fWidth;
			if (y >= fHeight)
				break;
			const rgb_color colour = BPrivate::ColorSpaces::Read(
				space, source + row * bytesPerRow + column * sourceBytes);
			BPrivate::ColorSpaces::Write(
				fSpace, colour, fBits.data() + y * fBytesPerRow + (at % fWidth) * targetBytes);
		}
	}
	return B_OK;
}

status_t BBitmap::ImportBits(const BBitmap* bitmap)
{
	if (bitmap == nullptr || !bitmap->IsValid() || bitmap->fWidth != fWidth
		|| bitmap->fHeight != fHeight)
		return B_BAD_VALUE;
	// Row length and colour space may differ between the two bitmaps; passing the source's own
	// lets the other ImportBits copy or convert as needed.
	return ImportBits(
		bitmap->Bits(), bitmap->BitsLength(), bitmap->BytesPerRow(), 0, bitmap->ColorSpace());
}

namespace {

// "_bmflags" as the platform's archives have it: B_BITMAP_ACCEPTS_VIEWS.
constexpr int32 kAcceptsViews = 0x2;

}  // namespace

BBitmap::BBitmap(BMessage* archive)
	: BBitmap(BPrivate::ArchiveFields(archive).GetRect("_frame", BRect()),
		color_space(BPrivate::ArchiveFields(archive).GetInt32("_cspace", B_NO_COLOR_SPACE)),
		(BPrivate::ArchiveFields(archive).GetInt32("_bmflags", 0) & kAcceptsViews) != 0)
{
	const BMessage& fields = BPrivate::ArchiveFields(archive);
	// A missing "_rowbytes" reads as -1, which matches no bitmap, so the pixels then stay zero.
	const void* data = nullptr;
	ssize_t size = 0;
	// Bits of another row length are not these bits.
	if (fields.GetInt32("_rowbytes", -1) == fBytesPerRow
		&& fields.FindData("_data", B_RAW_TYPE, &data, &size) == B_OK
		&& size == ssize_t(fBits.size()))
		std::memcpy(fBits.data(), data, fBits.size());
	const int32 views = BPrivate::CountField(archive, "_views");
	for (int32 i = 0; fDrawing != nullptr && i < views; i++) {
		if (BView* view = BPrivate::InstantiateField<BView>(archive, "_views", i))
			AddChild(view);
	}
}

status_t BBitmap::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	// Keeps the first failure: later fields are still tried, but their results cannot replace it.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddRect("_frame", fBounds));
	add(into->AddInt32("_cspace", fSpace));
	add(into->AddInt32("_bmflags", fDrawing != nullptr ? kAcceptsViews : 0));
	add(into->AddInt32("_rowbytes", fBytesPerRow));
	add(into->AddData("_data", B_RAW_TYPE, fBits.data(), ssize_t(fBits.size()), false));
	for (int32 i = 0; deep && fDrawing != nullptr && i < CountChildren(); i++)
		add(BPrivate::AddArchive(into, "_views", *ChildAt(i), deep));
	return status;
}

BArchivable* BBitmap::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BBitmap") ? new BBitmap(archive) : nullptr;
}
