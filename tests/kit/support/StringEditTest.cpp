/*
 * Checks the BString calls that change its bytes: assigning, adopting, adding, removing, copying
 * or moving a part out, and writing through a locked buffer. Most cases are table rows that
 * RunEdits applies, each to a string of its own, so no row depends on another. Cases that need a
 * second string, a raw buffer or several calls in order are written out. Bad positions, negative
 * lengths, null and the string itself as argument are tried beside ordinary input.
 */
#include <String.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// One edit of a string: what it starts as, what is done and what it must
// hold afterwards. The length is checked too, so that a stray byte after a
// null shows.
struct EditCase {
	const char* what;
	const char* start;
	// A std::function lets lambdas that call quite different members share one table. It changes
	// the string in place.
	std::function<void(BString&)> edit;
	const char* expected;
};

// A failing EXPECT lets the later rows run. The trace names the row, since a failure in any of
// them reports the same line.
void RunEdits(const std::vector<EditCase>& cases)
{
	for (const EditCase& c : cases) {
		SCOPED_TRACE(std::string(c.what) + " on \"" + c.start + "\"");
		BString string(c.start);
		c.edit(string);
		EXPECT_STREQ(string.String(), c.expected);
		EXPECT_EQ(string.Length(), int32(strlen(c.expected)));
	}
}

TEST(StringEdit, Assignment)
{
	// A length is an upper limit: 10 bytes of "ab" give "ab". A negative one counts as zero and
	// empties the string. When the argument is the string itself, its bytes must be read before
	// they are replaced, so 3 of "hello" give "hel".
	RunEdits({
		{"SetTo a prefix", "hello", [](BString& s) { s.SetTo("abcdef", 3); }, "abc"},
		{"SetTo more than there is", "hello", [](BString& s) { s.SetTo("ab", 10); }, "ab"},
		{"SetTo no bytes", "hello", [](BString& s) { s.SetTo("abc", 0); }, ""},
		{"SetTo a negative length", "hello", [](BString& s) { s.SetTo("abc", -1); }, ""},
		{"SetTo null", "hello", [](BString& s) { s.SetTo(nullptr); }, ""},
		{"SetTo a BString prefix", "hello", [](BString& s) { s.SetTo(BString("abcdef"), 2); },
			"ab"},
		{"SetTo its own prefix", "hello", [](BString& s) { s.SetTo(s, 3); }, "hel"},
		{"SetTo itself", "hello", [](BString& s) { s.SetTo(s.String()); }, "hello"},
		{"SetTo a repeated byte", "hello", [](BString& s) { s.SetTo('x', 3); }, "xxx"},
		{"SetTo a byte no times", "hello", [](BString& s) { s.SetTo('x', -2); }, ""},
		{"assign null", "hello", [](BString& s) { s = static_cast<const char*>(nullptr); }, ""},
		{"MakeEmpty", "hello", [](BString& s) { s.MakeEmpty(); }, ""},
	});
	EXPECT_STREQ(BString("abcdef", 4).String(), "abcd");
	EXPECT_STREQ(BString(nullptr).String(), "");
}

TEST(StringEdit, AdoptTakesTheBytesAndEmptiesTheOther)
{
	BString from("hello");
	BString to("old");
	EXPECT_EQ(&to.Adopt(from), &to);
	EXPECT_STREQ(to.String(), "hello");
	EXPECT_STREQ(from.String(), "");

	// Adopting normally empties the source; when source and target are the same object, the
	// content has to survive.
	to.Adopt(to);
	EXPECT_STREQ(to.String(), "hello");

	BString prefix("abcdef");
	// The length limits what is taken, not what the source loses: "cdef" ends up in neither
	// string.
	to.Adopt(prefix, 2);
	EXPECT_STREQ(to.String(), "ab");
	EXPECT_TRUE(prefix.IsEmpty());
}

TEST(StringEdit, AppendPrependInsert)
{
	// Insert accepts positions from 0 to the length, so 5 appends to "hello" while 6 and -1 change
	// nothing. With four arguments they are text, offset into it, length and position: "WXYZ", 3,
	// 10, 0 has one byte left after offset 3 and puts "Z" in front. Unlike in SetTo, a negative
	// length leaves the string as it was.
	RunEdits({
		{"Append a BString prefix", "hello", [](BString& s) { s.Append(BString("world"), 3); },
			"hellowor"},
		{"Append no bytes", "hello", [](BString& s) { s.Append("world", 0); }, "hello"},
		{"Append itself", "hello", [](BString& s) { s.Append(s); }, "hellohello"},
		{"Append a part of itself", "hello", [](BString& s) { s.Append(s.String() + 1, 2); },
			"helloel"},
		{"Append a repeated byte", "hello", [](BString& s) { s.Append('!', 3); }, "hello!!!"},
		{"+= in a row", "a",
			[](BString& s) {
				s += "b";
				s += BString("c");
				s += 'd';
			},
			"abcd"},
		{"Prepend a BString prefix", "hello", [](BString& s) { s.Prepend(BString(">>"), 1); },
			">hello"},
		{"Prepend a negative length", "hello", [](BString& s) { s.Prepend("ab", -1); }, "hello"},
		{"Prepend a repeated byte", "hello", [](BString& s) { s.Prepend('-', 2); }, "--hello"},
		{"Prepend itself", "hello", [](BString& s) { s.Prepend(s); }, "hellohello"},
		{"Insert inside", "hello", [](BString& s) { s.Insert("XY", 2); }, "heXYllo"},
		{"Insert at the end", "hello", [](BString& s) { s.Insert("XY", 5); }, "helloXY"},
		{"Insert past the end", "hello", [](BString& s) { s.Insert("XY", 6); }, "hello"},
		{"Insert before the start", "hello", [](BString& s) { s.Insert("XY", -1); }, "hello"},
		{"Insert a prefix", "hello", [](BString& s) { s.Insert("WXYZ", 2, 0); }, "WXhello"},
		{"Insert a part", "hello", [](BString& s) { s.Insert("WXYZ", 1, 2, 5); }, "helloXY"},
		{"Insert a part past its end", "hello", [](BString& s) { s.Insert("WXYZ", 3, 10, 0); },
			"Zhello"},
		{"Insert a part that starts outside", "hello",
			[](BString& s) { s.Insert("WXYZ", 5, 1, 0); }, "hello"},
		{"Insert itself", "hello", [](BString& s) { s.Insert(s, 1); }, "hhelloello"},
		{"Insert a part of itself", "hello", [](BString& s) { s.Insert(s, 1, 2, 0); }, "elhello"},
		{"Insert a BString prefix", "hello", [](BString& s) { s.Insert(BString("abc"), 2, 5); },
			"helloab"},
		{"Insert a repeated byte", "hello", [](BString& s) { s.Insert('*', 2, 1); }, "h**ello"},
		{"Insert a byte no times", "hello", [](BString& s) { s.Insert('*', 0, 1); }, "hello"},
	});
}

TEST(StringEdit, Removal)
{
	// Remove cuts a length that runs too far, so 3, 100 takes two bytes off "hello", but a
	// negative start or length removes nothing. RemoveAll looks for its text as a whole, RemoveSet
	// for each byte of it: "-a" takes three bytes out of "a-b-c".
	RunEdits({
		{"Truncate", "hello", [](BString& s) { s.Truncate(2); }, "he"},
		{"Truncate to more", "hello", [](BString& s) { s.Truncate(10, false); }, "hello"},
		{"Truncate below zero", "hello", [](BString& s) { s.Truncate(-1); }, ""},
		{"Remove inside", "hello", [](BString& s) { s.Remove(1, 2); }, "hlo"},
		{"Remove past the end", "hello", [](BString& s) { s.Remove(3, 100); }, "hel"},
		{"Remove at the end", "hello", [](BString& s) { s.Remove(5, 1); }, "hello"},
		{"Remove from before the start", "hello", [](BString& s) { s.Remove(-1, 2); }, "hello"},
		{"Remove a negative length", "hello", [](BString& s) { s.Remove(1, -1); }, "hello"},
		{"RemoveFirst", "a-b-c", [](BString& s) { s.RemoveFirst("-"); }, "ab-c"},
		{"RemoveLast", "a-b-c", [](BString& s) { s.RemoveLast("-"); }, "a-bc"},
		{"RemoveAll", "a-b-c", [](BString& s) { s.RemoveAll("-"); }, "abc"},
		{"RemoveAll of a BString", "a-b-c", [](BString& s) { s.RemoveAll(BString("-b")); }, "a-c"},
		{"RemoveLast of a BString", "abab", [](BString& s) { s.RemoveLast(BString("ab")); }, "ab"},
		{"RemoveFirst of what is not there", "a-b-c",
			[](BString& s) { s.RemoveFirst(BString("x")); }, "a-b-c"},
		{"RemoveAll of nothing", "a-b-c", [](BString& s) { s.RemoveAll(""); }, "a-b-c"},
		{"RemoveAll of null", "a-b-c",
			[](BString& s) { s.RemoveAll(static_cast<const char*>(nullptr)); }, "a-b-c"},
		{"RemoveSet", "a-b-c", [](BString& s) { s.RemoveSet("-a"); }, "bc"},
		{"RemoveSet of no bytes", "a-b-c", [](BString& s) { s.RemoveSet(""); }, "a-b-c"},
		{"RemoveSet of null", "a-b-c", [](BString& s) { s.RemoveSet(nullptr); }, "a-b-c"},
		{"Trim both ends", "  a b \t\n", [](BString& s) { s.Trim(); }, "a b"},
		{"Trim page breaks", "\vx\f\r", [](BString& s) { s.Trim(); }, "x"},
		{"Trim only spaces", "   ", [](BString& s) { s.Trim(); }, ""},
		{"Trim nothing", "x", [](BString& s) { s.Trim(); }, "x"},
		{"Trim empty", "", [](BString& s) { s.Trim(); }, ""},
	});
}

TEST(StringEdit, CopyIntoAndMoveInto)
{
	// A part that runs past the end is cut: from 3, length 100 gives "lo". A start at or past the
	// end, or a negative start or length, gives an empty part and takes nothing from the source.
	struct {
		int32 from;
		int32 length;
		const char* part;
		const char* left;  // after the part has been moved out
	} cases[] = {
		{1, 3, "ell", "ho"},
		{3, 100, "lo", "hel"},
		{0, 5, "hello", ""},
		{5, 1, "", "hello"},
		{6, 1, "", "hello"},
		{-1, 2, "", "hello"},
		{0, -1, "", "hello"},
	};
	for (auto& c : cases) {
		SCOPED_TRACE("from " + std::to_string(c.from) + " length " + std::to_string(c.length));
		size_t partLength = strlen(c.part);
		const BString source("hello");

		// The old content shows that an empty part still replaces what the target held.
		BString into("stale");
		EXPECT_EQ(&source.CopyInto(into, c.from, c.length), &into);
		EXPECT_STREQ(into.String(), c.part);

		// Exactly the bytes of the part: no terminator, nothing after it.
		char buffer[16];
		// No part contains '#', so finding it right behind the part shows that no null was written
		// there.
		memset(buffer, '#', sizeof(buffer));
		source.CopyInto(buffer, c.from, c.length);
		EXPECT_EQ(std::string(buffer, partLength), c.part);
		EXPECT_EQ(buffer[partLength], '#');

		BString moving(source);
		BString moved("stale");
		EXPECT_EQ(&moving.MoveInto(moved, c.from, c.length), &moved);
		EXPECT_STREQ(moved.String(), c.part);
		EXPECT_STREQ(moving.String(), c.left);

		BString movingBytes(source);
		// Without a new fill, the bytes left by CopyInto would pass for moved ones.
		memset(buffer, '#', sizeof(buffer));
		movingBytes.MoveInto(buffer, c.from, c.length);
		EXPECT_EQ(std::string(buffer, partLength), c.part);
		EXPECT_EQ(buffer[partLength], '#');
		EXPECT_STREQ(movingBytes.String(), c.left);
	}

	BString self("hello");
	// Source and target share their bytes here, so the part must outlast the replacing of the
	// whole.
	self.CopyInto(self, 1, 3);
	EXPECT_STREQ(self.String(), "ell");
}

TEST(StringEdit, LockBufferLetsTheCallerWriteTheBytes)
{
	BString string("abc");
	// The ten bytes asked for leave out the null, which is why eleven may be copied in.
	// UnlockBuffer without a length then finds the end by that null.
	char* buffer = string.LockBuffer(10);
	ASSERT_NE(buffer, nullptr);
	EXPECT_STREQ(buffer, "abc");
	memcpy(buffer, "0123456789", 11);
	string.UnlockBuffer();
	EXPECT_STREQ(string.String(), "0123456789");
	EXPECT_EQ(string.Length(), 10);

	// Asking for less than there is keeps the bytes; the length given wins.
	buffer = string.LockBuffer(2);
	buffer[0] = 'X';
	string.UnlockBuffer(3);
	EXPECT_STREQ(string.String(), "X12");

	buffer = string.LockBuffer(8);
	memcpy(buffer, "abcd", 5);
	// A negative length also means measuring up to the null, here the fifth byte copied.
	string.UnlockBuffer(-1);
	EXPECT_STREQ(string.String(), "abcd");
	EXPECT_EQ(string.Length(), 4);

	// A length beyond the buffer stops at the buffer.
	string.LockBuffer(0);
	// Four bytes are held and no more were asked for, so 100 is cut to 4.
	string.UnlockBuffer(100);
	EXPECT_EQ(string.Length(), 4);
}

}  // namespace
