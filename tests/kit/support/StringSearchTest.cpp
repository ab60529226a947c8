/*
 * Checks comparing, searching and replacing in BString, with case-sensitive and case-blind results
 * side by side. Most loops put the same row through the C string and BString overloads, and
 * comparisons also through free functions and operators, so all forms must agree. Positions are
 * byte offsets. A search that finds nothing gives -1, while a null text or a negative offset gives
 * B_BAD_VALUE. Replacements are lambdas in a table, each run on a new string.
 */
#include <String.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Reduces a comparison to -1, 0 or 1, because the tests rely on its sign and not on its size.
int Sign(int value)
{
	return value < 0 ? -1 : value > 0 ? 1 : 0;
}

TEST(StringSearch, CompareIsByUnsignedBytesAndICompareFoldsAsciiOnly)
{
	// Folding can turn an order round: "abc" is above "ABD" by bytes, since 'a' is 0x61 and 'A'
	// 0x41, but below it once case is ignored, since c comes before d.
	struct {
		const char* a;
		const char* b;
		int order;
		int caseBlindOrder;
	} cases[] = {
		{"abc", "abc", 0, 0},
		{"abc", "abd", -1, -1},
		{"abd", "abc", 1, 1},
		{"ab", "abc", -1, -1},
		{"a", "", 1, 1},
		{"", "", 0, 0},
		{"ABC", "abc", -1, 0},
		{"abc", "ABD", 1, -1},
		// A byte above 0x7f sorts after every ASCII byte.
		{"\u00e9", "z", 1, 1},
		// É and é differ in a byte that is not an ASCII letter.
		{"\u00c9", "\u00e9", -1, -1},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string("\"") + c.a + "\" vs \"" + c.b + "\"");
		BString a(c.a);
		BString b(c.b);
		EXPECT_EQ(Sign(a.Compare(b)), c.order);
		EXPECT_EQ(Sign(a.Compare(c.b)), c.order);
		EXPECT_EQ(Sign(Compare(a, b)), c.order);
		// The pointer forms compare the strings pointed to, not the addresses.
		EXPECT_EQ(Sign(Compare(&a, &b)), c.order);
		EXPECT_EQ(Sign(a.ICompare(b)), c.caseBlindOrder);
		EXPECT_EQ(Sign(a.ICompare(c.b)), c.caseBlindOrder);
		EXPECT_EQ(Sign(ICompare(a, b)), c.caseBlindOrder);
		EXPECT_EQ(Sign(ICompare(&a, &b)), c.caseBlindOrder);

		EXPECT_EQ(a < b, c.order < 0);
		EXPECT_EQ(a <= b, c.order <= 0);
		EXPECT_EQ(a == b, c.order == 0);
		EXPECT_EQ(a >= b, c.order >= 0);
		EXPECT_EQ(a > b, c.order > 0);
		EXPECT_EQ(a != b, c.order != 0);
		EXPECT_EQ(a < c.b, c.order < 0);
		EXPECT_EQ(a <= c.b, c.order <= 0);
		EXPECT_EQ(a == c.b, c.order == 0);
		EXPECT_EQ(a >= c.b, c.order >= 0);
		EXPECT_EQ(a > c.b, c.order > 0);
		EXPECT_EQ(a != c.b, c.order != 0);
		// With the C string on the left the operands keep their order, so the same expected sign
		// applies.
		EXPECT_EQ(c.a < b, c.order < 0);
		EXPECT_EQ(c.a <= b, c.order <= 0);
		EXPECT_EQ(c.a == b, c.order == 0);
		EXPECT_EQ(c.a >= b, c.order >= 0);
		EXPECT_EQ(c.a > b, c.order > 0);
		EXPECT_EQ(c.a != b, c.order != 0);
	}
	// Null compares like an empty string: equal to an empty BString and below "a".
	EXPECT_EQ(BString().Compare(static_cast<const char*>(nullptr)), 0);
	EXPECT_GT(BString("a").Compare(static_cast<const char*>(nullptr)), 0);
}

TEST(StringSearch, CompareWithALengthLooksAtThatManyBytes)
{
	struct {
		const char* a;
		const char* b;
		// Limits both sides. For "abc" against "abcdef", 3 bytes are equal, but with 4 the end of
		// the shorter string sorts before 'd'. Zero or a negative length compares nothing and
		// gives 0.
		int32 length;
		int order;
		int caseBlindOrder;
	} cases[] = {
		{"abcdef", "abcxyz", 3, 0, 0},
		{"abcdef", "abcxyz", 4, -1, -1},
		{"abc", "abcdef", 3, 0, 0},
		{"abc", "abcdef", 4, -1, -1},
		{"ABCx", "abcy", 3, -1, 0},
		{"ABCx", "abcy", 4, -1, -1},
		{"abc", "xyz", 0, 0, 0},
		{"abc", "xyz", -1, 0, 0},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(
			std::string("\"") + c.a + "\" vs \"" + c.b + "\" for " + std::to_string(c.length));
		BString a(c.a);
		EXPECT_EQ(Sign(a.Compare(BString(c.b), c.length)), c.order);
		EXPECT_EQ(Sign(a.Compare(c.b, c.length)), c.order);
		EXPECT_EQ(Sign(a.ICompare(BString(c.b), c.length)), c.caseBlindOrder);
		EXPECT_EQ(Sign(a.ICompare(c.b, c.length)), c.caseBlindOrder);
	}
}

TEST(StringSearch, PointerComparesSortAList)
{
	BString b("b"), upperA("A"), c("c"), a("a");
	std::vector<BString*> list = {&b, &upperA, &c, &a};
	// ICompare finds "A" and "a" equal, so only a stable sort guarantees that they keep their
	// order in the list, upperA first.
	std::stable_sort(list.begin(), list.end(),
		[](const BString* x, const BString* y) { return ICompare(x, y) < 0; });
	// The vectors hold pointers, so this checks which objects stand where, not just equal text.
	EXPECT_EQ(list, (std::vector<BString*>{&upperA, &a, &b, &c}));
	// Compare tells all four apart, so the result is fixed without a stable sort.
	std::sort(list.begin(), list.end(),
		[](const BString* x, const BString* y) { return Compare(x, y) < 0; });
	EXPECT_EQ(list, (std::vector<BString*>{&upperA, &a, &b, &c}));
}

TEST(StringSearch, FindFirstAndLastOfTexts)
{
	struct {
		const char* text;
		const char* pattern;
		// Results for the whole text, without an offset.
		int32 first, last, caseBlindFirst, caseBlindLast;
		// FindFirst may match at the offset itself, FindLast only at a start below it. In the
		// first row, offset 1 gives 6 going forward and 0 going back. At offset 0 FindLast has
		// nowhere left to look. The empty pattern matches at each position, the end included: last
		// is 9 for nine bytes, and offset 4 gives 4 and 3.
		int32 offset;
		// FindFirst from the offset and FindLast before it.
		int32 firstFrom, lastBefore, caseBlindFirstFrom, caseBlindLastBefore;
	} cases[] = {
		{"abcABCabc", "abc", 0, 6, 0, 6, 1, 6, 0, 3, 0},
		{"abcABCabc", "ABC", 3, 3, 0, 6, 6, -1, 3, 6, 3},
		{"abcABCabc", "abc", 0, 6, 0, 6, 0, 0, -1, 0, -1},
		// An occurrence that starts before the offset counts, even when it
		// runs on past it.
		{"abcABCabc", "abc", 0, 6, 0, 6, 7, -1, 6, -1, 6},
		{"abcABCabc", "cab", -1, -1, 2, 5, 9, -1, -1, -1, 5},
		{"abcABCabc", "x", -1, -1, -1, -1, 100, -1, -1, -1, -1},
		{"abcABCabc", "abcABCabcX", -1, -1, -1, -1, 0, -1, -1, -1, -1},
		{"abcABCabc", "", 0, 9, 0, 9, 4, 4, 3, 4, 3},
		{"", "a", -1, -1, -1, -1, 0, -1, -1, -1, -1},
		{"STRASSE strasse", "strasse", 8, 8, 0, 8, 8, 8, -1, 8, 0},
		// Only ASCII letters fold: É is not é.
		{"x\u00c9y", "x\u00e9y", -1, -1, -1, -1, 0, -1, -1, -1, -1},
	};
	for (auto& c : cases) {
		SCOPED_TRACE(std::string("\"") + c.pattern + "\" in \"" + c.text + "\", offset "
			+ std::to_string(c.offset));
		BString text(c.text);
		BString pattern(c.pattern);
		EXPECT_EQ(text.FindFirst(c.pattern), c.first);
		EXPECT_EQ(text.FindFirst(pattern), c.first);
		EXPECT_EQ(text.FindLast(c.pattern), c.last);
		EXPECT_EQ(text.FindLast(pattern), c.last);
		EXPECT_EQ(text.IFindFirst(c.pattern), c.caseBlindFirst);
		EXPECT_EQ(text.IFindFirst(pattern), c.caseBlindFirst);
		EXPECT_EQ(text.IFindLast(c.pattern), c.caseBlindLast);
		EXPECT_EQ(text.IFindLast(pattern), c.caseBlindLast);

		EXPECT_EQ(text.FindFirst(c.pattern, c.offset), c.firstFrom);
		EXPECT_EQ(text.FindFirst(pattern, c.offset), c.firstFrom);
		EXPECT_EQ(text.FindLast(c.pattern, c.offset), c.lastBefore);
		EXPECT_EQ(text.FindLast(pattern, c.offset), c.lastBefore);
		EXPECT_EQ(text.IFindFirst(c.pattern, c.offset), c.caseBlindFirstFrom);
		EXPECT_EQ(text.IFindFirst(pattern, c.offset), c.caseBlindFirstFrom);
		EXPECT_EQ(text.IFindLast(c.pattern, c.offset), c.caseBlindLastBefore);
		EXPECT_EQ(text.IFindLast(pattern, c.offset), c.caseBlindLastBefore);
	}
}

TEST(StringSearch, FindFirstAndLastOfBytes)
{
	// The same offset rule for single bytes: from 3, the 'l' at 3 is the first and the one at 2
	// the last before. An offset of 50 lies past the end, so FindFirst finds nothing while
	// FindLast searches the whole text.
	struct {
		char c;
		int32 first, last;
		int32 offset;
		int32 firstFrom, lastBefore;
	} cases[] = {
		{'l', 2, 3, 3, 3, 2},
		{'h', 0, 0, 1, -1, 0},
		{'h', 0, 0, 0, 0, -1},
		{'o', 4, 4, 5, -1, 4},
		{'o', 4, 4, 50, -1, 4},
		{'z', -1, -1, 0, -1, -1},
	};
	const BString text("hello");
	for (auto& c : cases) {
		SCOPED_TRACE(std::string("'") + c.c + "' offset " + std::to_string(c.offset));
		EXPECT_EQ(text.FindFirst(c.c), c.first);
		EXPECT_EQ(text.FindLast(c.c), c.last);
		EXPECT_EQ(text.FindFirst(c.c, c.offset), c.firstFrom);
		EXPECT_EQ(text.FindLast(c.c, c.offset), c.lastBefore);
	}
}

TEST(StringSearch, BadArgumentsAreNotNotFound)
{
	const BString text("hello");
	// A typed null, so that the calls below pick the const char* overload.
	const char* none = nullptr;
	const std::function<int32()> searches[] = {
		[&] { return text.FindFirst(none); },
		[&] { return text.FindLast(none); },
		[&] { return text.IFindFirst(none); },
		[&] { return text.IFindLast(none); },
		[&] { return text.FindFirst("l", -1); },
		[&] { return text.FindLast("l", -1); },
		[&] { return text.IFindFirst("l", -1); },
		[&] { return text.IFindLast("l", -1); },
		[&] { return text.FindFirst('l', -1); },
		[&] { return text.FindLast('l', -1); },
	};
	for (size_t i = 0; i < std::size(searches); i++) {
		// The lambdas carry no name, so the trace gives the index, counted from 0: search #4 is
		// FindFirst("l", -1).
		SCOPED_TRACE("search #" + std::to_string(i));
		EXPECT_EQ(searches[i](), B_BAD_VALUE);
	}
}

struct ReplaceCase {
	const char* what;
	const char* start;
	// Takes the string by reference, so a lambda can also pass the string's own bytes as the
	// replacement.
	std::function<void(BString&)> replace;
	const char* expected;
};

TEST(StringSearch, Replace)
{
	// The numbers are the maximum count, then the offset to start from; ReplaceAll takes just the
	// offset. Replacing "o" 2, 1 in "one two one" skips the first o and changes those at 6 and 8.
	// Matches don't overlap: "aa" in "aaa" is replaced at 0 going forward, giving "ba", but
	// ReplaceLast takes the one at 1, giving "ab". A null or empty search text changes nothing,
	// and a null replacement acts as an empty one. Replacing with the string itself uses its bytes
	// from before the call.
	const ReplaceCase cases[] = {
		{"ReplaceFirst byte", "a.b.c", [](BString& s) { s.ReplaceFirst('.', '/'); }, "a/b.c"},
		{"ReplaceLast byte", "a.b.c", [](BString& s) { s.ReplaceLast('.', '/'); }, "a.b/c"},
		{"ReplaceAll byte", "a.b.c", [](BString& s) { s.ReplaceAll('.', '/'); }, "a/b/c"},
		{"ReplaceAll byte from", "a.b.c", [](BString& s) { s.ReplaceAll('.', '/', 2); }, "a.b/c"},
		{"Replace byte count from", ".a.b.c", [](BString& s) { s.Replace('.', '/', 2, 1); },
			".a/b/c"},
		{"Replace byte no times", "a.b.c", [](BString& s) { s.Replace('.', '/', 0); }, "a.b.c"},
		{"Replace byte before the start", "a.b.c", [](BString& s) { s.Replace('.', '/', 5, -1); },
			"a.b.c"},
		{"IReplaceFirst byte", "aAaA", [](BString& s) { s.IReplaceFirst('A', 'x'); }, "xAaA"},
		{"IReplaceLast byte", "aAaA", [](BString& s) { s.IReplaceLast('a', 'x'); }, "aAax"},
		{"IReplaceAll byte", "aAaA", [](BString& s) { s.IReplaceAll('A', 'x'); }, "xxxx"},
		{"IReplaceAll byte from", "aAaA", [](BString& s) { s.IReplaceAll('A', 'x', 3); }, "aAax"},
		{"IReplace byte count from", "aAaA", [](BString& s) { s.IReplace('a', 'x', 2, 1); },
			"axxA"},
		{"ReplaceFirst", "one two one", [](BString& s) { s.ReplaceFirst("one", "1"); },
			"1 two one"},
		{"ReplaceLast", "one two one", [](BString& s) { s.ReplaceLast("one", "1"); }, "one two 1"},
		{"ReplaceAll", "one two one", [](BString& s) { s.ReplaceAll("one", "1"); }, "1 two 1"},
		{"ReplaceAll from", "one two one", [](BString& s) { s.ReplaceAll("one", "1", 1); },
			"one two 1"},
		{"Replace count", "one two one", [](BString& s) { s.Replace("o", "0", 2); }, "0ne tw0 one"},
		{"Replace count from", "one two one", [](BString& s) { s.Replace("o", "0", 2, 1); },
			"one tw0 0ne"},
		// What is put in is not searched again.
		{"ReplaceAll growing", "aaa", [](BString& s) { s.ReplaceAll("a", "aa"); }, "aaaaaa"},
		{"ReplaceAll overlapping", "aaa", [](BString& s) { s.ReplaceAll("aa", "b"); }, "ba"},
		{"ReplaceLast overlapping", "aaa", [](BString& s) { s.ReplaceLast("aa", "b"); }, "ab"},
		{"ReplaceAll nothing", "abc", [](BString& s) { s.ReplaceAll("", "x"); }, "abc"},
		{"ReplaceLast nothing", "abc", [](BString& s) { s.ReplaceLast("", "x"); }, "abc"},
		{"ReplaceAll null", "abc", [](BString& s) { s.ReplaceAll(nullptr, "x"); }, "abc"},
		{"ReplaceAll with null", "a-b-c", [](BString& s) { s.ReplaceAll("-", nullptr); }, "abc"},
		{"ReplaceAll with itself", "ab", [](BString& s) { s.ReplaceAll("b", s.String()); }, "aab"},
		{"ReplaceLast with itself", "ab", [](BString& s) { s.ReplaceLast("a", s.String()); },
			"abb"},
		{"IReplaceFirst", "One one ONE", [](BString& s) { s.IReplaceFirst("one", "1"); },
			"1 one ONE"},
		{"IReplaceLast", "One one ONE", [](BString& s) { s.IReplaceLast("one", "1"); },
			"One one 1"},
		{"IReplaceAll", "One one ONE", [](BString& s) { s.IReplaceAll("ONE", "1"); }, "1 1 1"},
		{"IReplaceAll from", "One one ONE", [](BString& s) { s.IReplaceAll("ONE", "1", 1); },
			"One 1 1"},
		{"IReplace count from", "One one ONE one", [](BString& s) { s.IReplace("one", "1", 2, 1); },
			"One 1 1 one"},
		{"IReplaceAll leaves other letters", "\u00c9t\u00c9",
			[](BString& s) { s.IReplaceAll("\u00e9", "e"); }, "\u00c9t\u00c9"},
		{"ReplaceSet byte", "a,b;c", [](BString& s) { s.ReplaceSet(",;", '_'); }, "a_b_c"},
		{"ReplaceSet text", "a,b;c", [](BString& s) { s.ReplaceSet(",;", "--"); }, "a--b--c"},
		{"ReplaceSet empty text", "a,b;c", [](BString& s) { s.ReplaceSet(",;", ""); }, "abc"},
		{"ReplaceSet null set", "a,b;c", [](BString& s) { s.ReplaceSet(nullptr, '_'); }, "a,b;c"},
	};
	for (const ReplaceCase& c : cases) {
		SCOPED_TRACE(std::string(c.what) + " on \"" + c.start + "\"");
		BString string(c.start);
		c.replace(string);
		EXPECT_STREQ(string.String(), c.expected);
		// EXPECT_STREQ stops at the first null, so the length is compared too. It has to follow
		// replacements that grow or shrink the string: "a,b;c" goes from 5 bytes to 7 as "a--b--c"
		// and to 3 as "abc".
		EXPECT_EQ(string.Length(), int32(strlen(c.expected)));
	}
}

}  // namespace
