// BString's beginnings, ends and Split, and BStringList: adding, removing,
// finding, sorting and Join.
#include <String.h>
#include <StringList.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the list into standard strings, so that one EXPECT_EQ can compare a whole list, order
// included, and print it on failure.
std::vector<std::string> Strings(const BStringList& list)
{
	std::vector<std::string> strings;
	for (int32 i = 0; i < list.CountStrings(); i++)
		strings.push_back(list.StringAt(i).String());
	return strings;
}

}  // namespace

TEST(StringEnds, StartsWithAndEndsWith)
{
	struct Case {
		const char* string;
		const char* text;
		bool starts;
		bool ends;
		bool iStarts;
		bool iEnds;
	};
	// The empty text starts and ends any string, even an empty one. A text longer than the string
	// does neither, though "Hi there" begins with "Hi".
	const Case cases[] = {
		{"Hello world", "Hello", true, false, true, false},
		{"Hello world", "world", false, true, false, true},
		{"Hello world", "hello", false, false, true, false},
		{"Hello world", "WORLD", false, false, false, true},
		{"Hello world", "", true, true, true, true},
		{"Hi", "Hi there", false, false, false, false},
		{"", "", true, true, true, true},
		{"", "x", false, false, false, false},
		{"abab", "ab", true, true, true, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.string) + " / " + c.text);
		const BString string(c.string);
		EXPECT_EQ(string.StartsWith(c.text), c.starts);
		EXPECT_EQ(string.StartsWith(BString(c.text)), c.starts);
		EXPECT_EQ(string.EndsWith(c.text), c.ends);
		EXPECT_EQ(string.EndsWith(BString(c.text)), c.ends);
		EXPECT_EQ(string.IStartsWith(c.text), c.iStarts);
		EXPECT_EQ(string.IEndsWith(BString(c.text)), c.iEnds);
	}
	const BString string("Hello");
	// Null matches nothing, unlike the empty text. The cast picks the const char* overload.
	EXPECT_FALSE(string.StartsWith(static_cast<const char*>(nullptr)));
	EXPECT_FALSE(string.EndsWith(static_cast<const char*>(nullptr)));
	// A length takes that much of the text.
	EXPECT_TRUE(string.StartsWith("Help", 3));
	EXPECT_FALSE(string.StartsWith("Help", 4));
	// The length counts from the front of the text for EndsWith too: "xlo" becomes "xl", which
	// "Hello" does not end with, while "lo!" becomes "lo", which it does.
	EXPECT_FALSE(string.EndsWith("xlo", 2));
	EXPECT_TRUE(string.EndsWith("lo!", 2));
}

TEST(StringEnds, SplitAndJoin)
{
	struct Case {
		const char* string;
		const char* separator;
		bool noEmpty;
		std::vector<std::string> parts;
	};
	// Three separators in "a,,b," make four parts, two of them empty, and noEmpty leaves those
	// out. The empty string is one empty part, or none with noEmpty.
	const Case cases[] = {
		{"a,b,c", ",", false, {"a", "b", "c"}},
		{"a,,b,", ",", false, {"a", "", "b", ""}},
		{"a,,b,", ",", true, {"a", "b"}},
		{"one::two", "::", false, {"one", "two"}},
		{"none", ",", false, {"none"}},
		{"", ",", false, {""}},
		{"", ",", true, {}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.string) + " by " + c.separator);
		BStringList list;
		// Split adds to the list it is given, so this entry must still come first afterwards.
		list.Add("before");
		EXPECT_TRUE(BString(c.string).Split(c.separator, c.noEmpty, list));
		std::vector<std::string> expected = {"before"};
		expected.insert(expected.end(), c.parts.begin(), c.parts.end());
		EXPECT_EQ(Strings(list), expected);
		// Joined again with the separator, the parts give the string back.
		if (!c.noEmpty) {
			// The entry that was there before Split has to go first, or Join would include it.
			EXPECT_TRUE(list.Remove(0));
			EXPECT_STREQ(list.Join(c.separator).String(), c.string);
		}
	}
	BStringList list;
	// An empty or null separator is refused and the list stays untouched.
	EXPECT_FALSE(BString("a,b").Split("", false, list));
	EXPECT_FALSE(BString("a,b").Split(nullptr, false, list));
	EXPECT_TRUE(list.IsEmpty());
}

TEST(StringListTest, AddsRemovesFindsAndSorts)
{
	// One list goes through all the steps, so each expected order builds on the calls before it.
	BStringList list;
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_TRUE(list.Add("pear"));
	EXPECT_TRUE(list.Add("Apple"));
	EXPECT_TRUE(list.Add("fig", 0));
	// With three strings in the list, index 9 is too far; the call fails and adds nothing.
	EXPECT_FALSE(list.Add("far", 9));
	EXPECT_EQ(Strings(list), (std::vector<std::string>{"fig", "pear", "Apple"}));
	EXPECT_STREQ(list.First().String(), "fig");
	EXPECT_STREQ(list.Last().String(), "Apple");
	EXPECT_STREQ(list.StringAt(7).String(), "");

	EXPECT_EQ(list.IndexOf("pear"), 1);
	EXPECT_EQ(list.IndexOf("apple"), -1);
	EXPECT_EQ(list.IndexOf("apple", true), 2);
	EXPECT_TRUE(list.HasString("APPLE", true));
	EXPECT_FALSE(list.HasString("APPLE"));

	list.Sort();
	EXPECT_EQ(Strings(list), (std::vector<std::string>{"Apple", "fig", "pear"}));
	list.Add("banana");
	list.Sort(true);
	EXPECT_EQ(Strings(list), (std::vector<std::string>{"Apple", "banana", "fig", "pear"}));

	// Swapping the ends gives pear, banana, fig, Apple. Move then takes pear out and puts it back
	// at index 2.
	EXPECT_TRUE(list.Swap(0, 3));
	EXPECT_TRUE(list.Move(0, 2));
	EXPECT_EQ(Strings(list), (std::vector<std::string>{"banana", "fig", "pear", "Apple"}));
	EXPECT_FALSE(list.Swap(0, 4));
	EXPECT_TRUE(list.Replace(1, "kiwi"));
	EXPECT_FALSE(list.Replace(4, "none"));

	BStringList copy(list);
	EXPECT_TRUE(copy == list);
	// Removing by text tells whether anything was removed, so the same call fails the second time.
	EXPECT_TRUE(copy.Remove("APPLE", true));
	EXPECT_FALSE(copy.Remove("APPLE", true));
	EXPECT_TRUE(copy != list);
	// Three strings are left; a count that is too large removes what there is.
	EXPECT_TRUE(copy.Remove(0, 5));
	EXPECT_EQ(Strings(copy), (std::vector<std::string>{}));
	EXPECT_FALSE(copy.Remove(0));

	// The list is its own source: its four strings, as they were before the call, go in behind the
	// first.
	list.Add(list, 1);
	EXPECT_EQ(list.CountStrings(), 8);
	// The 1 is the length taken from the separator, so the space is left out.
	EXPECT_STREQ(list.Join(", ", 1).String(), "banana,banana,kiwi,pear,Apple,kiwi,pear,Apple");
	list.MakeEmpty();
	EXPECT_EQ(list.CountStrings(), 0);
	EXPECT_STREQ(list.Join("-").String(), "");
}
