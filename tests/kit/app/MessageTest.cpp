// BMessage: named fields of one type, values in order, and the ways a lookup
// fails.
#include <Entry.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <String.h>

#include "LooperTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace looper_test;

namespace {

// Exercises BMessage as a container of named fields: adding, finding, replacing, removing,
// copying, listing and printing. Several tests start from a fresh SampleMessage(), so an edit in
// one cannot reach another, and compare statuses and values with a table of expected results.
// Outputs are usually seeded with a marker such as -7 or 77 before a lookup, so a failing call
// that writes to them is noticed. CheckValuesOfAType runs the same add, find and replace sequence
// for each value type, with the BMessage calls handed in as lambdas.
struct Point2 {
	float x;
	float y;
};

// One message with a field of every kind the kit uses.
BMessage SampleMessage()
{
	// The order of the fields matters: FieldsAreListedByIndexAndKeepTheirFixedSize expects these
	// eight names in the order they are first added. A field added here also changes the
	// CountNames(B_ANY_TYPE) total of 8.
	BMessage message('SMPL');
	message.AddString("text", "first");
	message.AddString("text", "second");
	message.AddInt32("number", 10);
	message.AddInt32("number", 20);
	message.AddInt32("number", 30);
	message.AddBool("flag", true);
	message.AddInt8("small", -5);
	// 2 to the 40th needs more than 32 bits and its low 32 bits are all zero, so a value cut to an
	// int32 would come back as 0.
	message.AddInt64("big", int64(1) << 40);
	// 0.5 has an exact binary form, so the tests can compare it with == after the round trip.
	message.AddFloat("ratio", 0.5f);
	message.AddPointer("pointer", &message);
	// Added as raw bytes under the point type: two floats, the size AddData is told through
	// sizeof.
	Point2 where{12.5f, 40.0f};
	message.AddData("where", B_POINT_TYPE, &where, sizeof(where));
	return message;
}

}  // namespace

TEST(MessageTest, GetInfoReportsTypeAndCountAndLeavesThemAloneForAbsentNames)
{
	BMessage message = SampleMessage();
	// For a name that is found, type and count are what GetInfo must write. For an absent name
	// they repeat the seeds set in the loop, which means that nothing was written.
	struct Case {
		const char* name;
		status_t status;
		type_code type;
		int32 count;
	};
	const Case cases[] = {
		{"text", B_OK, B_STRING_TYPE, 2},
		{"number", B_OK, B_INT32_TYPE, 3},
		{"flag", B_OK, B_BOOL_TYPE, 1},
		{"small", B_OK, B_INT8_TYPE, 1},
		{"big", B_OK, B_INT64_TYPE, 1},
		{"ratio", B_OK, B_FLOAT_TYPE, 1},
		{"pointer", B_OK, B_POINTER_TYPE, 1},
		{"where", B_OK, B_POINT_TYPE, 1},
		// Absent names, including one differing only in case.
		{"refs", B_NAME_NOT_FOUND, 'none', -7},
		{"Text", B_NAME_NOT_FOUND, 'none', -7},
		{"", B_NAME_NOT_FOUND, 'none', -7},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Seeded again for every row; otherwise an absent name would be compared with what the row
		// before it left behind.
		type_code type = 'none';
		int32 count = -7;
		EXPECT_EQ(message.GetInfo(c.name, &type, &count), c.status);
		EXPECT_EQ(type, c.type);
		EXPECT_EQ(count, c.count);
		EXPECT_EQ(message.HasName(c.name), c.status == B_OK);
	}
	// Names are counted, not values: the sample holds 11 values under 8 names, and the three
	// values of "number" count as one B_INT32_TYPE name.
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 8);
	EXPECT_EQ(message.CountNames(B_INT32_TYPE), 1);
	EXPECT_TRUE(message.HasName("number", B_INT32_TYPE));
	// With a type given, the name must exist and hold that type.
	EXPECT_FALSE(message.HasName("number", B_STRING_TYPE));
}

TEST(MessageTest, ValuesComeBackInTheOrderAdded)
{
	BMessage message = SampleMessage();
	const int32 numbers[] = {10, 20, 30};
	for (int32 i = 0; i < 3; i++) {
		int32 value = 0;
		ASSERT_EQ(message.FindInt32("number", i, &value), B_OK) << i;
		EXPECT_EQ(value, numbers[i]);
	}
	const char* text = nullptr;
	// The second string is read first, so the form without an index has to change the pointer from
	// "second" to "first" to pass.
	ASSERT_EQ(message.FindString("text", 1, &text), B_OK);
	EXPECT_STREQ(text, "second");
	ASSERT_EQ(message.FindString("text", &text), B_OK);
	EXPECT_STREQ(text, "first");

	bool flag = false;
	int8 small = 0;
	int64 big = 0;
	float ratio = 0;
	void* pointer = nullptr;
	EXPECT_EQ(message.FindBool("flag", &flag), B_OK);
	EXPECT_EQ(message.FindInt8("small", &small), B_OK);
	EXPECT_EQ(message.FindInt64("big", &big), B_OK);
	EXPECT_EQ(message.FindFloat("ratio", &ratio), B_OK);
	EXPECT_EQ(message.FindPointer("pointer", &pointer), B_OK);
	EXPECT_TRUE(flag);
	EXPECT_EQ(small, -5);
	EXPECT_EQ(big, int64(1) << 40);
	EXPECT_EQ(ratio, 0.5f);
	EXPECT_EQ(pointer, &message);

	const void* data = nullptr;
	ssize_t size = 0;
	ASSERT_EQ(message.FindData("where", B_POINT_TYPE, &data, &size), B_OK);
	// Must hold before the memcpy below, which reads sizeof(Point2) bytes whatever the field
	// really contains.
	ASSERT_EQ(size, (ssize_t)sizeof(Point2));
	Point2 where;
	// Copying the bytes out makes no assumption about how the returned data is aligned.
	std::memcpy(&where, data, sizeof(where));
	EXPECT_EQ(where.x, 12.5f);
	EXPECT_EQ(where.y, 40.0f);
	// A string's bytes include its terminating NUL.
	ASSERT_EQ(message.FindData("text", B_STRING_TYPE, 1, &data, &size), B_OK);
	// Six letters and the NUL make 7, and comparing 7 bytes below covers the NUL as well.
	EXPECT_EQ(size, 7);
	EXPECT_EQ(std::memcmp(data, "second", 7), 0);
}

TEST(MessageTest, FailedLookupsSayWhyAndLeaveTheOutputAlone)
{
	BMessage message = SampleMessage();
	struct Case {
		const char* what;
		// Takes the int32 output as its parameter, so that one loop can seed it, run any kind of
		// lookup and check it afterwards.
		std::function<status_t(int32*)> find;
		status_t status;
	};
	// Each row fails for one reason. "number" has three values, so 0 to 2 are its valid indexes,
	// and 3 and -1 both give B_BAD_INDEX.
	const Case cases[] = {
		{"absent name", [&](int32* v) { return message.FindInt32("missing", v); },
			B_NAME_NOT_FOUND},
		{"wrong type", [&](int32* v) { return message.FindInt32("text", v); }, B_BAD_TYPE},
		{"index past the end", [&](int32* v) { return message.FindInt32("number", 3, v); },
			B_BAD_INDEX},
		{"negative index", [&](int32* v) { return message.FindInt32("number", -1, v); },
			B_BAD_INDEX},
		{"null name", [&](int32* v) { return message.FindInt32(nullptr, v); }, B_BAD_VALUE},
		{"data of another type",
			[&](int32* v) {
				// FindData hands back a pointer and a size, not an int32, so this row gives it
				// locals and is judged by its status.
				const void* data = v;
				ssize_t size = 0;
				return message.FindData("number", B_STRING_TYPE, &data, &size);
			},
			B_BAD_TYPE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// 77 is not a value in the sample, so neither a found number nor a zero written on failure
		// could pass for it.
		int32 value = 77;
		EXPECT_EQ(c.find(&value), c.status);
		EXPECT_EQ(value, 77);
	}
}

// The BString form differs from the int32 one above: on failure its output does not keep its old
// contents but is cleared.
TEST(MessageTest, FindStringIntoABStringEmptiesItOnFailure)
{
	BMessage message = SampleMessage();
	struct Case {
		const char* name;
		int32 index;
		status_t status;
		const char* result;
	};
	const Case cases[] = {
		{"text", 1, B_OK, "second"},
		{"missing", 0, B_NAME_NOT_FOUND, ""},
		{"number", 0, B_BAD_TYPE, ""},
		{"text", 2, B_BAD_INDEX, ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(c.index));
		// A new string with old contents for each row, so an empty result can only come from the
		// call itself.
		BString string("stale");
		EXPECT_EQ(message.FindString(c.name, c.index, &string), c.status);
		EXPECT_STREQ(string.String(), c.result);
	}
	// The form without an index must clear the string too.
	BString string("stale");
	EXPECT_EQ(message.FindString("missing", &string), B_NAME_NOT_FOUND);
	EXPECT_TRUE(string.IsEmpty());
}

// The steps share one message and build on each other: refused adds, then replacements, then
// removals, then emptying. Moving a step changes what the later ones should find.
TEST(MessageTest, ANameKeepsItsTypeAndReplaceChangesOnlyTheValueThatIsThere)
{
	BMessage message = SampleMessage();
	EXPECT_EQ(message.AddString("number", "40"), B_BAD_TYPE);
	EXPECT_EQ(message.AddInt32("text", 40), B_BAD_TYPE);
	int32 count = 0;
	// The type may be passed as null when only the count is wanted. It is still 3 here, so the
	// refused string was not added.
	message.GetInfo("number", nullptr, &count);
	EXPECT_EQ(count, 3);

	struct Case {
		const char* what;
		std::function<status_t()> replace;
		status_t status;
	};
	// The lambdas hold the message by reference and run in table order, so their effects add up:
	// 11 goes to index 0 and 33 to index 2, while the refused 44 leaves no trace.
	const Case cases[] = {
		{"the first value", [&] { return message.ReplaceInt32("number", 11); }, B_OK},
		{"a value by index", [&] { return message.ReplaceInt32("number", 2, 33); }, B_OK},
		{"a string", [&] { return message.ReplaceString("text", "changed"); }, B_OK},
		{"past the last value", [&] { return message.ReplaceInt32("number", 3, 44); }, B_BAD_INDEX},
		{"another type", [&] { return message.ReplaceBool("text", false); }, B_BAD_TYPE},
		{"an absent name", [&] { return message.ReplaceBool("new flag", true); }, B_NAME_NOT_FOUND},
		{"no name", [&] { return message.ReplaceInt32(nullptr, 1); }, B_BAD_VALUE},
		{"data of the wrong size",
			[&] {
				// Two bytes offered for a type whose values take four: name and type match, so
				// only the size can be the reason for the refusal.
				int16 half = 1;
				return message.ReplaceData("number", B_INT32_TYPE, &half, sizeof(half));
			},
			B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.replace(), c.status);
	}
	std::vector<int32> numbers;
	// Stops at the first index that fails, which gathers every value without asking for the count.
	// A replacement that appended a value would show up as a fourth element.
	for (int32 i = 0, value = 0; message.FindInt32("number", i, &value) == B_OK; i++)
		numbers.push_back(value);
	EXPECT_EQ(numbers, (std::vector<int32>{11, 20, 33}));
	const char* text = nullptr;
	message.FindString("text", 0, &text);
	EXPECT_STREQ(text, "changed");
	message.FindString("text", 1, &text);
	EXPECT_STREQ(text, "second");
	// Replacing under an absent name fails and does not create the name.
	EXPECT_FALSE(message.HasName("new flag"));

	// With the middle value gone, two are left at indexes 0 and 1, so index 2, valid a moment ago,
	// is now past the end.
	EXPECT_EQ(message.RemoveData("number", 1), B_OK);
	EXPECT_EQ(message.RemoveData("number", 2), B_BAD_INDEX);
	message.GetInfo("number", nullptr, &count);
	EXPECT_EQ(count, 2);
	EXPECT_EQ(message.RemoveData("flag"), B_OK);  // its only value: the name goes too
	EXPECT_FALSE(message.HasName("flag"));
	// RemoveName drops the name with both of its values in one call, which is why the second call
	// finds nothing.
	EXPECT_EQ(message.RemoveName("text"), B_OK);
	EXPECT_EQ(message.RemoveName("text"), B_NAME_NOT_FOUND);
	EXPECT_FALSE(message.HasName("text"));
	message.MakeEmpty();
	EXPECT_TRUE(message.IsEmpty());
	// MakeEmpty clears the fields but leaves the what code as it was.
	EXPECT_EQ(message.what, uint32('SMPL'));
}

TEST(MessageTest, AddDataRefusesSizesTheTypedFindsCouldNotRead)
{
	BMessage message;
	int16 half = 3;
	EXPECT_EQ(message.AddData("n", B_INT32_TYPE, &half, sizeof(half)), B_BAD_VALUE);
	// The size is right for an int32 this time, so it is the null data that is refused.
	EXPECT_EQ(message.AddData("n", B_INT32_TYPE, nullptr, 4), B_BAD_VALUE);
	// A refused first value must not leave an empty name behind. The same name is used again below
	// for the add that succeeds.
	EXPECT_FALSE(message.HasName("n"));
	int32 whole = 9;
	ASSERT_EQ(message.AddData("n", B_INT32_TYPE, &whole, sizeof(whole)), B_OK);
	int32 value = 0;
	EXPECT_EQ(message.FindInt32("n", &value), B_OK);
	EXPECT_EQ(value, 9);
}

TEST(MessageTest, RefsAreCopiedInAndOut)
{
	BMessage message(B_REFS_RECEIVED);
	{
		// Both refs go out of scope at the end of this block, before any lookup, so the message
		// can only answer from its own copies.
		entry_ref first(3, 100, "alpha");
		entry_ref second(3, 200, "beta");
		ASSERT_EQ(message.AddRef("refs", &first), B_OK);
		ASSERT_EQ(message.AddRef("refs", &second), B_OK);
		// The message keeps its own copies of the names.
		first.set_name("changed");
	}
	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(message.GetInfo("refs", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)B_REF_TYPE);
	EXPECT_EQ(count, 2);

	// Used for both lookups, so the second has to replace the name "alpha" that the first one
	// stored in it.
	entry_ref ref;
	ASSERT_EQ(message.FindRef("refs", 0, &ref), B_OK);
	EXPECT_STREQ(ref.name, "alpha");
	EXPECT_EQ(ref.directory, 100);
	ASSERT_EQ(message.FindRef("refs", 1, &ref), B_OK);
	EXPECT_STREQ(ref.name, "beta");

	// Three failures in a row, for the index, the type and the name, must all leave this ref as it
	// was.
	entry_ref untouched(1, 2, "kept");
	EXPECT_EQ(message.FindRef("refs", 2, &untouched), B_BAD_INDEX);
	// Gives the message a field that exists but holds no ref, for the wrong-type lookup.
	message.AddString("file", "/boot/home");
	EXPECT_EQ(message.FindRef("file", 0, &untouched), B_BAD_TYPE);
	EXPECT_EQ(message.FindRef("missing", &untouched), B_NAME_NOT_FOUND);
	EXPECT_STREQ(untouched.name, "kept");
}

TEST(MessageTest, CopiesAreDeepIncludingNestedMessagesAndRefs)
{
	BMessage inner('INNR');
	inner.AddString("label", "inside");
	BMessage original = SampleMessage();
	original.AddMessage("inner", &inner);
	entry_ref ref(1, 2, "file");
	original.AddRef("refs", &ref);

	// Both ways of copying run before anything is edited, so each copy starts from the same
	// original.
	BMessage copy(original);
	BMessage assigned;
	assigned = original;
	for (BMessage* message : {&copy, &assigned}) {
		EXPECT_EQ(message->what, uint32('SMPL'));
		// Changes the first string, and the next line adds a fourth number. If a copy shared its
		// storage with the original, the checks after the loop would see "edited" or a count of 4.
		message->ReplaceString("text", "edited");
		message->AddInt32("number", 40);
		// The nested message is taken out and read in turn, which shows that its own fields were
		// copied along with its what code.
		BMessage found;
		ASSERT_EQ(message->FindMessage("inner", &found), B_OK);
		EXPECT_EQ(found.what, uint32('INNR'));
		const char* label = nullptr;
		EXPECT_EQ(found.FindString("label", &label), B_OK);
		EXPECT_STREQ(label, "inside");
		entry_ref copied;
		ASSERT_EQ(message->FindRef("refs", &copied), B_OK);
		EXPECT_STREQ(copied.name, "file");
	}
	const char* text = nullptr;
	original.FindString("text", &text);
	EXPECT_STREQ(text, "first");
	int32 count = 0;
	original.GetInfo("number", nullptr, &count);
	EXPECT_EQ(count, 3);

	// Assigning a message to itself keeps its fields.
	BMessage outer('OUTR');
	outer.AddMessage("inner", &inner);
	// Makes source and target the same object. An operator= that emptied its target before reading
	// the source would lose "inner" here.
	BMessage* self = &outer;
	*self = *self;
	EXPECT_TRUE(outer.HasName("inner", B_MESSAGE_TYPE));
}

namespace {

// Adds two values of a type under one name, finds them by index, replaces
// one and finds it changed.
template <typename T, typename Add, typename Find, typename Replace>
void CheckValuesOfAType(
	const char* what, type_code type, Add add, Find find, Replace replace, T a, T b, T c)
{
	SCOPED_TRACE(what);
	BMessage message('TYPE');
	// A failed ASSERT returns from this helper only, so the test goes on to the remaining types.
	ASSERT_EQ(add(message, "v", a), B_OK);
	ASSERT_EQ(add(message, "v", b), B_OK);
	type_code found = 0;
	int32 count = 0;
	EXPECT_EQ(message.GetInfo("v", &found, &count), B_OK);
	EXPECT_EQ(found, type);
	EXPECT_EQ(count, 2);
	T value{};
	EXPECT_EQ(find(message, "v", 1, &value), B_OK);
	// Needs no more of T than operator==; the trace above names the type when a check fails.
	EXPECT_TRUE(value == b);
	// Callers pass a c that differs from a, so a replacement that reported B_OK but changed
	// nothing would be caught by the find that follows.
	EXPECT_EQ(replace(message, "v", 0, c), B_OK);
	EXPECT_EQ(find(message, "v", 0, &value), B_OK);
	EXPECT_TRUE(value == c);
	// Two values were added and replacing adds none, so index 2 is the first one past the end.
	EXPECT_EQ(find(message, "v", 2, &value), B_BAD_INDEX);
	EXPECT_EQ(find(message, "other", 0, &value), B_NAME_NOT_FOUND);
	// The name already holds values of another type, so even well-formed data with a different
	// type code is refused.
	const int32 other = 1;
	EXPECT_EQ(message.AddData("v", 'OTHR', &other, sizeof(other)), B_BAD_TYPE);
}

}  // namespace

TEST(MessageTest, EveryTypeIsAddedFoundAndReplacedByIndex)
{
	// Declared ahead of the loopers that are given it, so it still exists when they quit at the
	// end of the test.
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	auto* other = new RecordingLooper(journal, "other");
	// Only its address is used, as a pointer value to store and compare.
	const int marker = 0;

	CheckValuesOfAType<int8>(
		"int8", B_INT8_TYPE, [](BMessage& m, const char* n, int8 v) { return m.AddInt8(n, v); },
		[](BMessage& m, const char* n, int32 i, int8* v) { return m.FindInt8(n, i, v); },
		[](BMessage& m, const char* n, int32 i, int8 v) { return m.ReplaceInt8(n, i, v); }, -8, 8,
		127);
	// 300 does not fit in one byte and 32767 is the largest int16, so a value narrowed on the way
	// would differ.
	CheckValuesOfAType<int16>(
		"int16", B_INT16_TYPE, [](BMessage& m, const char* n, int16 v) { return m.AddInt16(n, v); },
		[](BMessage& m, const char* n, int32 i, int16* v) { return m.FindInt16(n, i, v); },
		[](BMessage& m, const char* n, int32 i, int16 v) { return m.ReplaceInt16(n, i, v); }, -300,
		300, 32767);
	// 70000 is beyond the int16 range, and INT32_MIN is the lowest value the type has.
	CheckValuesOfAType<int32>(
		"int32", B_INT32_TYPE, [](BMessage& m, const char* n, int32 v) { return m.AddInt32(n, v); },
		[](BMessage& m, const char* n, int32 i, int32* v) { return m.FindInt32(n, i, v); },
		[](BMessage& m, const char* n, int32 i, int32 v) { return m.ReplaceInt32(n, i, v); },
		-70000, 70000, INT32_MIN);
	CheckValuesOfAType<int64>(
		"int64", B_INT64_TYPE, [](BMessage& m, const char* n, int64 v) { return m.AddInt64(n, v); },
		[](BMessage& m, const char* n, int32 i, int64* v) { return m.FindInt64(n, i, v); },
		[](BMessage& m, const char* n, int32 i, int64 v) { return m.ReplaceInt64(n, i, v); },
		-(int64(1) << 40), int64(1) << 40, INT64_MAX);
	// With only two values to choose from, b and c are both false. What matters is that a is true,
	// so that index 0 visibly changes.
	CheckValuesOfAType<bool>(
		"bool", B_BOOL_TYPE, [](BMessage& m, const char* n, bool v) { return m.AddBool(n, v); },
		[](BMessage& m, const char* n, int32 i, bool* v) { return m.FindBool(n, i, v); },
		[](BMessage& m, const char* n, int32 i, bool v) { return m.ReplaceBool(n, i, v); }, true,
		false, false);
	CheckValuesOfAType<float>(
		"float", B_FLOAT_TYPE, [](BMessage& m, const char* n, float v) { return m.AddFloat(n, v); },
		[](BMessage& m, const char* n, int32 i, float* v) { return m.FindFloat(n, i, v); },
		[](BMessage& m, const char* n, int32 i, float v) { return m.ReplaceFloat(n, i, v); }, 0.5f,
		-1.25f, 3.0e38f);
	// 0.1 and 1.0 / 3.0 have no exact binary form and -2.5e300 is outside the float range, so
	// storing any of them as a float would break the == comparison.
	CheckValuesOfAType<double>(
		"double", B_DOUBLE_TYPE,
		[](BMessage& m, const char* n, double v) { return m.AddDouble(n, v); },
		[](BMessage& m, const char* n, int32 i, double* v) { return m.FindDouble(n, i, v); },
		[](BMessage& m, const char* n, int32 i, double v) { return m.ReplaceDouble(n, i, v); }, 0.1,
		-2.5e300, 1.0 / 3.0);
	CheckValuesOfAType<BPoint>(
		"point", B_POINT_TYPE,
		[](BMessage& m, const char* n, BPoint v) { return m.AddPoint(n, v); },
		[](BMessage& m, const char* n, int32 i, BPoint* v) { return m.FindPoint(n, i, v); },
		[](BMessage& m, const char* n, int32 i, BPoint v) { return m.ReplacePoint(n, i, v); },
		BPoint(1, 2), BPoint(-3.5f, 4), BPoint(100, 200));
	CheckValuesOfAType<BRect>(
		"rect", B_RECT_TYPE, [](BMessage& m, const char* n, BRect v) { return m.AddRect(n, v); },
		[](BMessage& m, const char* n, int32 i, BRect* v) { return m.FindRect(n, i, v); },
		[](BMessage& m, const char* n, int32 i, BRect v) { return m.ReplaceRect(n, i, v); },
		BRect(0, 0, 10, 20), BRect(-1, -2, 3, 4), BRect(5, 6, 7, 8));
	// Null is stored as an ordinary value here: finding it gives B_OK, unlike a lookup that fails.
	CheckValuesOfAType<void*>(
		"pointer", B_POINTER_TYPE,
		[](BMessage& m, const char* n, void* v) { return m.AddPointer(n, v); },
		[](BMessage& m, const char* n, int32 i, void** v) { return m.FindPointer(n, i, v); },
		[](BMessage& m, const char* n, int32 i, void* v) { return m.ReplacePointer(n, i, v); },
		const_cast<int*>(&marker), looper, nullptr);
	// The replacement "three" is longer than the "one" it takes the place of, so the field has to
	// make room for it.
	CheckValuesOfAType<BString>(
		"string", B_STRING_TYPE,
		[](BMessage& m, const char* n, BString v) { return m.AddString(n, v); },
		[](BMessage& m, const char* n, int32 i, BString* v) { return m.FindString(n, i, v); },
		[](BMessage& m, const char* n, int32 i, BString v) { return m.ReplaceString(n, i, v); },
		BString("one"), BString(""), BString("three"));
	// AddRef and ReplaceRef take a pointer. The lambdas pass the address of their own parameter,
	// which is gone once they return, so the message has to copy the ref.
	CheckValuesOfAType<entry_ref>(
		"ref", B_REF_TYPE, [](BMessage& m, const char* n, entry_ref v) { return m.AddRef(n, &v); },
		[](BMessage& m, const char* n, int32 i, entry_ref* v) { return m.FindRef(n, i, v); },
		[](BMessage& m, const char* n, int32 i, entry_ref v) { return m.ReplaceRef(n, i, &v); },
		entry_ref(1, 2, "a"), entry_ref(3, 4, "b"), entry_ref(5, 6, "c"));
	// The default BMessenger used as the replacement has no target, yet it is stored and found
	// like the others.
	CheckValuesOfAType<BMessenger>(
		"messenger", B_MESSENGER_TYPE,
		[](BMessage& m, const char* n, BMessenger v) { return m.AddMessenger(n, v); },
		[](BMessage& m, const char* n, int32 i, BMessenger* v) { return m.FindMessenger(n, i, v); },
		[](BMessage& m, const char* n, int32 i, BMessenger v) {
			return m.ReplaceMessenger(n, i, v);
		},
		BMessenger(looper), BMessenger(other), BMessenger());

	// Quit() deletes a looper, so this comes after the last use of the messengers and the pointer
	// made from them.
	looper->Quit();
	other->Quit();
}

TEST(MessageTest, FieldsAreListedByIndexAndKeepTheirFixedSize)
{
	BMessage message = SampleMessage();
	const char* names[] = {"text", "number", "flag", "small", "big", "ratio", "pointer", "where"};
	for (int32 i = 0; i < 8; i++) {
		SCOPED_TRACE(i);
		char* name = nullptr;
		type_code type = 0;
		int32 count = 0;
		ASSERT_EQ(message.GetInfo(B_ANY_TYPE, i, &name, &type, &count), B_OK);
		EXPECT_STREQ(name, names[i]);
	}
	char* name = nullptr;
	// Eight names take up indexes 0 to 7, so 8 is the first one past the end.
	EXPECT_EQ(message.GetInfo(B_ANY_TYPE, 8, &name, nullptr), B_BAD_INDEX);
	// With a type given, the index counts only the names of that type: "number" is at index 1
	// among all names but at 0 among the int32 ones.
	EXPECT_EQ(message.GetInfo(B_INT32_TYPE, 0, &name, nullptr), B_OK);
	EXPECT_STREQ(name, "number");
	EXPECT_EQ(message.GetInfo(B_INT32_TYPE, 1, &name, nullptr), B_BAD_INDEX);
	// No name of the type at all gives B_BAD_TYPE, while a type that has names but too few of them
	// gives B_BAD_INDEX.
	EXPECT_EQ(message.GetInfo(B_RECT_TYPE, 0, &name, nullptr), B_BAD_TYPE);

	bool fixed = false;
	EXPECT_EQ(message.GetInfo("number", nullptr, &fixed), B_OK);
	EXPECT_TRUE(fixed);
	// The flag is still true from the lookup before, so reading false shows that the call wrote
	// it.
	EXPECT_EQ(message.GetInfo("text", nullptr, &fixed), B_OK);
	EXPECT_FALSE(fixed);

	// Data of a type of the program's own: a fixed-size name takes values
	// of its first value's size only.
	const char three[3] = {1, 2, 3};
	const char five[5] = {1, 2, 3, 4, 5};
	EXPECT_EQ(message.AddData("fixed", 'MINE', three, 3), B_OK);
	EXPECT_EQ(message.AddData("fixed", 'MINE', five, 5), B_BAD_VALUE);
	EXPECT_EQ(message.AddData("fixed", 'MINE', three, 3), B_OK);
	EXPECT_EQ(message.ReplaceData("fixed", 'MINE', 1, five, 5), B_BAD_VALUE);
	// The last argument, false, makes the name one of variable size. Values of 3 and 5 bytes can
	// then share it, and the first can grow from 3 to 5.
	EXPECT_EQ(message.AddData("loose", 'MINE', three, 3, false), B_OK);
	EXPECT_EQ(message.AddData("loose", 'MINE', five, 5, false), B_OK);
	EXPECT_EQ(message.ReplaceData("loose", 'MINE', 0, five, 5), B_OK);
	const void* data = nullptr;
	ssize_t size = 0;
	EXPECT_EQ(message.FindData("loose", 'MINE', 0, &data, &size), B_OK);
	EXPECT_EQ(size, 5);
}

TEST(MessageTest, PrintToStreamShowsEveryValueAndNestedMessagesIndented)
{
	BMessage inner('INNR');
	inner.AddString("label", "inside");
	BMessage message('SMPL');
	message.AddString("text", "first");
	message.AddString("text", "second");
	message.AddInt32("number", -20);
	message.AddBool("flag", true);
	// 0.25, like 12.5 below, is exact in binary, so the printed text is short and predictable.
	message.AddDouble("ratio", 0.25);
	message.AddPoint("where", BPoint(12.5f, 40));
	message.AddRect("frame", BRect(1, 2, 3, 4));
	const char raw[3] = {0x0a, 0x0b, 0x0c};
	message.AddData("raw", B_RAW_TYPE, raw, sizeof(raw));
	message.AddMessage("inner", &inner);

	// Capturing starts just before the print and ends just after it, so the string holds what
	// PrintToStream wrote and nothing from the test runner.
	testing::internal::CaptureStdout();
	message.PrintToStream();
	const std::string printed = testing::internal::GetCapturedStdout();
	// A field line has one tab and its values have two. The nested message opens on a value line,
	// so its own fields start at three tabs and its closing brace returns to two.
	const char* expected = "BMessage('SMPL') {\n"
						   "\ttext, type = 'CSTR', count = 2\n"
						   "\t\t[0] \"first\"\n"
						   "\t\t[1] \"second\"\n"
						   "\tnumber, type = 'LONG', count = 1\n"
						   "\t\t[0] -20\n"
						   "\tflag, type = 'BOOL', count = 1\n"
						   "\t\t[0] true\n"
						   "\tratio, type = 'DBLE', count = 1\n"
						   "\t\t[0] 0.25\n"
						   "\twhere, type = 'BPNT', count = 1\n"
						   "\t\t[0] BPoint(x 12.5, y 40)\n"
						   "\tframe, type = 'RECT', count = 1\n"
						   "\t\t[0] BRect(left 1, top 2, right 3, bottom 4)\n"
						   "\traw, type = 'RAWT', count = 1\n"
						   "\t\t[0] 3 bytes 0a 0b 0c\n"
						   "\tinner, type = 'MSGG', count = 1\n"
						   "\t\t[0] BMessage('INNR') {\n"
						   "\t\t\tlabel, type = 'CSTR', count = 1\n"
						   "\t\t\t\t[0] \"inside\"\n"
						   "\t\t}\n"
						   "}\n";
	EXPECT_EQ(printed, expected);
}
