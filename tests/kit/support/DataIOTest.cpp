// The in-memory streams: where reads stop, what writes may grow, and seeks.
#include <DataIO.h>
#include <Errors.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string ReadAll(BPositionIO& stream)
{
	std::string text;
	char buffer[4];
	ssize_t read;
	while ((read = stream.Read(buffer, sizeof buffer)) > 0)
		text.append(buffer, size_t(read));
	return text;
}

}  // namespace

TEST(DataIOTest, MemoryStaysWithinItsBlock)
{
	char block[8] = "abcdef";
	BMemoryIO memory(block, 6);
	EXPECT_EQ(ReadAll(memory), "abcdef");
	EXPECT_EQ(memory.Position(), 6);

	// Writes fill the block and no further; the data grows up to it.
	EXPECT_EQ(memory.WriteAt(4, "XYZW", 4), 2);
	EXPECT_EQ(std::string(block, 6), "abcdXY");
	EXPECT_EQ(memory.WriteAt(6, "Q", 1), 0);
	EXPECT_EQ(memory.SetSize(3), B_OK);
	memory.Seek(0, SEEK_SET);
	EXPECT_EQ(ReadAll(memory), "abc");
	EXPECT_EQ(memory.SetSize(7), B_NOT_ALLOWED);
	off_t size = 0;
	EXPECT_EQ(memory.GetSize(&size), B_OK);
	EXPECT_EQ(size, 3);

	const char fixed[] = "read only";
	BMemoryIO readOnly(static_cast<const void*>(fixed), 9);
	EXPECT_EQ(readOnly.Write("x", 1), B_NOT_ALLOWED);
	EXPECT_EQ(readOnly.SetSize(1), B_NOT_ALLOWED);
	EXPECT_EQ(ReadAll(readOnly), "read only");
}

TEST(DataIOTest, MallocGrowsAndFillsGapsWithZeros)
{
	BMallocIO malloced;
	EXPECT_EQ(malloced.Buffer(), nullptr);
	EXPECT_EQ(malloced.Write("hello", 5), 5);
	EXPECT_EQ(malloced.WriteAt(8, "!", 1), 1);
	EXPECT_EQ(malloced.BufferLength(), 9u);
	EXPECT_EQ(std::memcmp(malloced.Buffer(), "hello\0\0\0!", 9), 0);
	EXPECT_EQ(malloced.Position(), 5);  // WriteAt leaves the position
	EXPECT_EQ(malloced.SetSize(2), B_OK);
	malloced.Seek(0, SEEK_SET);
	EXPECT_EQ(ReadAll(malloced), "he");
}

TEST(DataIOTest, SeeksFromEachBase)
{
	struct Case {
		off_t position;
		uint32 mode;
		off_t expected;  // the new position, or the error
	} cases[] = {
		{3, SEEK_SET, 3},
		{2, SEEK_CUR, 6},  // from 4
		{-1, SEEK_END, 9},
		{20, SEEK_SET, 20},  // past the end is a place to write
		{-5, SEEK_CUR, B_BAD_VALUE},
		{-11, SEEK_END, B_BAD_VALUE},
		{0, 99, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.position << " from " << c.mode);
		BMallocIO stream;
		stream.Write("0123456789", 10);
		stream.Seek(4, SEEK_SET);
		EXPECT_EQ(stream.Seek(c.position, c.mode), c.expected);
		EXPECT_EQ(stream.Position(), c.expected >= 0 ? c.expected : 4);
	}
}
