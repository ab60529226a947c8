#pragma once
// Byte order: the host's (little-endian here) to and from big- and
// little-endian, for 16, 32 and 64-bit integers, floats and doubles, and
// swap_data for a run of values of a type code.
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <cstring>

typedef enum {
	B_SWAP_HOST_TO_LENDIAN,
	B_SWAP_HOST_TO_BENDIAN,
	B_SWAP_LENDIAN_TO_HOST,
	B_SWAP_BENDIAN_TO_HOST,
	B_SWAP_ALWAYS,
} swap_action;

#define B_SWAP_INT16(value) __builtin_bswap16(value)
#define B_SWAP_INT32(value) __builtin_bswap32(value)
#define B_SWAP_INT64(value) __builtin_bswap64(value)

inline float __swap_float(float value)
{
	uint32 bits;
	std::memcpy(&bits, &value, 4);
	bits = __builtin_bswap32(bits);
	std::memcpy(&value, &bits, 4);
	return value;
}

inline double __swap_double(double value)
{
	uint64 bits;
	std::memcpy(&bits, &value, 8);
	bits = __builtin_bswap64(bits);
	std::memcpy(&value, &bits, 8);
	return value;
}

#define B_SWAP_FLOAT(value) __swap_float(value)
#define B_SWAP_DOUBLE(value) __swap_double(value)

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define B_HOST_IS_LENDIAN 1
#define B_HOST_IS_BENDIAN 0
#define B_HOST_TO_LENDIAN_INT16(value) ((uint16)(value))
#define B_HOST_TO_LENDIAN_INT32(value) ((uint32)(value))
#define B_HOST_TO_LENDIAN_INT64(value) ((uint64)(value))
#define B_HOST_TO_LENDIAN_FLOAT(value) ((float)(value))
#define B_HOST_TO_LENDIAN_DOUBLE(value) ((double)(value))
#define B_HOST_TO_BENDIAN_INT16(value) B_SWAP_INT16(value)
#define B_HOST_TO_BENDIAN_INT32(value) B_SWAP_INT32(value)
#define B_HOST_TO_BENDIAN_INT64(value) B_SWAP_INT64(value)
#define B_HOST_TO_BENDIAN_FLOAT(value) B_SWAP_FLOAT(value)
#define B_HOST_TO_BENDIAN_DOUBLE(value) B_SWAP_DOUBLE(value)
#else
#error "the kit is built for little-endian hosts"
#endif

#define B_LENDIAN_TO_HOST_INT16(value) B_HOST_TO_LENDIAN_INT16(value)
#define B_LENDIAN_TO_HOST_INT32(value) B_HOST_TO_LENDIAN_INT32(value)
#define B_LENDIAN_TO_HOST_INT64(value) B_HOST_TO_LENDIAN_INT64(value)
#define B_LENDIAN_TO_HOST_FLOAT(value) B_HOST_TO_LENDIAN_FLOAT(value)
#define B_LENDIAN_TO_HOST_DOUBLE(value) B_HOST_TO_LENDIAN_DOUBLE(value)
#define B_BENDIAN_TO_HOST_INT16(value) B_HOST_TO_BENDIAN_INT16(value)
#define B_BENDIAN_TO_HOST_INT32(value) B_HOST_TO_BENDIAN_INT32(value)
#define B_BENDIAN_TO_HOST_INT64(value) B_HOST_TO_BENDIAN_INT64(value)
#define B_BENDIAN_TO_HOST_FLOAT(value) B_HOST_TO_BENDIAN_FLOAT(value)
#define B_BENDIAN_TO_HOST_DOUBLE(value) B_HOST_TO_BENDIAN_DOUBLE(value)

// Swaps, in place, the values of the type in the buffer when the action
// asks for it on this host. B_BAD_VALUE for a type that has no fixed order
// (strings, raw data).
status_t swap_data(type_code type, void* data, size_t length, swap_action action);
// Whether values of the type are swapped at all.
bool is_type_swapped(type_code type);
