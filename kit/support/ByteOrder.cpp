/*
 * Reverses the bytes of each value in a buffer, with the width of a value taken from its type
 * code.
 */
#include <ByteOrder.h>

#include <utility>

namespace {

// How wide one value of the type is, or 0 for types with no fixed order.
size_t WidthOf(type_code type)
{
	switch (type) {
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
		// Points and rectangles are made of 4-byte floats, so each coordinate is swapped by
		// itself.
		case B_POINT_TYPE:
		case B_RECT_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
			return 8;
		default:
			return 0;
	}
}

}  // namespace

bool is_type_swapped(type_code type)
{
	return WidthOf(type) != 0;
}

status_t swap_data(type_code type, void* data, size_t length, swap_action action)
{
	const size_t width = WidthOf(type);
	if (data == nullptr || width == 0)
		return B_BAD_VALUE;
	const bool swap = action == B_SWAP_ALWAYS || action == B_SWAP_HOST_TO_BENDIAN
		|| action == B_SWAP_BENDIAN_TO_HOST;
	if (!swap)
		return B_OK;
	auto* bytes = static_cast<unsigned char*>(data);
	// Only whole values are swapped: with width 4 and length 10, bytes 0 to 7 change and the last
	// two stay.
	for (size_t at = 0; at + width <= length; at += width) {
		for (size_t i = 0; i < width / 2; i++)
			std::swap(bytes[at + i], bytes[at + width - 1 - i]);
	}
	return B_OK;
}
