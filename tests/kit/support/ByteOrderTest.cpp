// Byte order: the conversion macros and swap_data.
#include <ByteOrder.h>

#include <gtest/gtest.h>

#include <cstring>

// Looks at the bytes in memory through memcpy, since the order does not show in the value itself.
// The 16-bit and the last double check expect the conversion to big-endian to change the value,
// which holds on a little-endian host.
TEST(ByteOrderTest, ValuesGoToAndFromEachOrder)
{
	const uint32 value = 0x11223344;
	unsigned char bytes[4];
	const uint32 big = B_HOST_TO_BENDIAN_INT32(value);
	std::memcpy(bytes, &big, 4);
	EXPECT_EQ(bytes[0], 0x11);
	EXPECT_EQ(bytes[3], 0x44);
	EXPECT_EQ(B_BENDIAN_TO_HOST_INT32(big), value);
	const uint32 little = B_HOST_TO_LENDIAN_INT32(value);
	std::memcpy(bytes, &little, 4);
	EXPECT_EQ(bytes[0], 0x44);
	EXPECT_EQ(B_HOST_TO_BENDIAN_INT16(uint16(0x1234)), 0x3412);
	EXPECT_EQ(B_SWAP_INT64(uint64(0x0102030405060708)), uint64(0x0807060504030201));
	EXPECT_EQ(B_BENDIAN_TO_HOST_FLOAT(B_HOST_TO_BENDIAN_FLOAT(1.5f)), 1.5f);
	EXPECT_EQ(B_BENDIAN_TO_HOST_DOUBLE(B_HOST_TO_BENDIAN_DOUBLE(-2.25)), -2.25);
	EXPECT_NE(B_HOST_TO_BENDIAN_DOUBLE(-2.25), -2.25);
}

TEST(ByteOrderTest, SwapDataSwapsEachValueWhenTheActionAsks)
{
	struct Case {
		swap_action action;
		bool swapped;
	};
	// The table is for a little-endian host: conversions to and from big-endian swap, those for
	// little-endian leave the data alone.
	for (const Case& c : {Case{B_SWAP_ALWAYS, true}, Case{B_SWAP_HOST_TO_BENDIAN, true},
			 Case{B_SWAP_BENDIAN_TO_HOST, true}, Case{B_SWAP_HOST_TO_LENDIAN, false},
			 Case{B_SWAP_LENDIAN_TO_HOST, false}}) {
		SCOPED_TRACE(int(c.action));
		uint16 values[2] = {0x0102, 0x0304};
		// The length is in bytes, 4 for the two values; each is swapped by itself, so 0x0102
		// becomes 0x0201 and stays first.
		ASSERT_EQ(swap_data(B_UINT16_TYPE, values, sizeof values, c.action), B_OK);
		EXPECT_EQ(values[0], c.swapped ? 0x0201 : 0x0102);
		EXPECT_EQ(values[1], c.swapped ? 0x0403 : 0x0304);
	}
	char text[] = "abcd";
	// Strings have no byte order: the call is refused and the text left untouched.
	EXPECT_EQ(swap_data(B_STRING_TYPE, text, 4, B_SWAP_ALWAYS), B_BAD_VALUE);
	EXPECT_STREQ(text, "abcd");
	EXPECT_TRUE(is_type_swapped(B_INT32_TYPE));
	EXPECT_FALSE(is_type_swapped(B_STRING_TYPE));
}
