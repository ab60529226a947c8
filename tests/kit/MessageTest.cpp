// BMessage: named fields of one type, values in order, and the ways a lookup
// fails.
#include <Entry.h>
#include <Message.h>
#include <String.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Two floats with no padding between them, 8 bytes in all. SampleMessage() stores those bytes as
// they stand through AddData(), and the order test copies them back out of FindData(), so the
// layout here is the format of the "where" field.
struct Point2 {
	float x;
	float y;
};

// One message with a field of every kind the kit uses.
BMessage SampleMessage()
{
	BMessage message('SMPL');
	message.AddString("text", "first");
	message.AddString("text", "second");
	message.AddInt32("number", 10);
	message.AddInt32("number", 20);
	message.AddInt32("number", 30);
	message.AddBool("flag", true);
	// The value is negative so that a lost sign shows, and "big" below lies past 32 bits so that a
	// cut to int32 would give 0.
	message.AddInt8("small", -5);
	message.AddInt64("big", int64(1) << 40);
	message.AddFloat("ratio", 0.5f);
	message.AddPointer("pointer", &message);
	Point2 where{12.5f, 40.0f};
	message.AddData("where", B_POINT_TYPE, &where, sizeof(where));
	return message;
}

}  // namespace

// The outputs start as 'none' and -7, and the rows for absent names expect just these values back.
// A GetInfo() that cleared its outputs before failing would therefore break those rows even with
// the right status.
TEST(MessageTest, GetInfoReportsTypeAndCountAndLeavesThemAloneForAbsentNames)
{
	BMessage message = SampleMessage();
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
		type_code type = 'none';
		int32 count = -7;
		EXPECT_EQ(message.GetInfo(c.name, &type, &count), c.status);
		EXPECT_EQ(type, c.type);
		EXPECT_EQ(count, c.count);
		EXPECT_EQ(message.HasName(c.name), c.status == B_OK);
	}
	// CountNames() counts names, not values: the sample has 8 names but 11 values, since "text"
	// holds two and "number" three. For the same reason B_INT32_TYPE gives 1 below, not 3.
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 8);
	EXPECT_EQ(message.CountNames(B_INT32_TYPE), 1);
	EXPECT_TRUE(message.HasName("number", B_INT32_TYPE));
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
	ASSERT_EQ(message.FindString("text", 1, &text), B_OK);
	EXPECT_STREQ(text, "second");
	// Without an index the lookup takes value 0, so this gives "first" again after "second" was
	// read by index.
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
	// The size must be right before the copy below, which reads sizeof(Point2) bytes from the
	// message's data. Copying with memcpy() also avoids relying on how that data is aligned.
	ASSERT_EQ(size, (ssize_t)sizeof(Point2));
	Point2 where;
	std::memcpy(&where, data, sizeof(where));
	EXPECT_EQ(where.x, 12.5f);
	EXPECT_EQ(where.y, 40.0f);
	// A string's bytes include its terminating NUL.
	ASSERT_EQ(message.FindData("text", B_STRING_TYPE, 1, &data, &size), B_OK);
	// "second" has 6 characters, and the NUL makes 7. The comparison below covers all 7 bytes, so
	// a missing terminator fails too.
	EXPECT_EQ(size, 7);
	EXPECT_EQ(std::memcmp(data, "second", 7), 0);
}

// Each row wraps one lookup in a function that takes the output pointer, so that one loop can
// check both the status and the value 77 set beforehand. The statuses tell the causes apart: name,
// type, index or a null argument.
TEST(MessageTest, FailedLookupsSayWhyAndLeaveTheOutputAlone)
{
	BMessage message = SampleMessage();
	struct Case {
		const char* what;
		std::function<status_t(int32*)> find;
		status_t status;
	};
	// "number" holds three values at indexes 0 to 2, so 3 is the first index past the end. "text"
	// does exist, which is why asking it for an int32 gives B_BAD_TYPE and not B_NAME_NOT_FOUND.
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
				const void* data = v;
				ssize_t size = 0;
				return message.FindData("number", B_STRING_TYPE, &data, &size);
			},
			B_BAD_TYPE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		int32 value = 77;
		EXPECT_EQ(c.find(&value), c.status);
		EXPECT_EQ(value, 77);
	}
}

// This differs from the numeric lookups, which leave their output as it was: a BString given to a
// failed FindString() loses its old text. A caller that wants a default must set it after the
// call, not before.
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
		BString string("stale");
		EXPECT_EQ(message.FindString(c.name, c.index, &string), c.status);
		EXPECT_STREQ(string.String(), c.result);
	}
	// The overload without an index must empty the string in the same way.
	BString string("stale");
	EXPECT_EQ(message.FindString("missing", &string), B_NAME_NOT_FOUND);
	EXPECT_TRUE(string.IsEmpty());
}

// The steps build on one another in a single message: refused adds first, then replacements, then
// removal, with the count of "number" checked after the first two. Moving a step changes what the
// later checks see.
TEST(MessageTest, ANameKeepsItsTypeAndReplaceChangesOnlyTheFirstValue)
{
	BMessage message = SampleMessage();
	EXPECT_EQ(message.AddString("number", "40"), B_BAD_TYPE);
	EXPECT_EQ(message.AddInt32("text", 40), B_BAD_TYPE);
	int32 count = 0;
	message.GetInfo("number", nullptr, &count);
	// The refused AddString() must leave no trace, so the three original values are still all
	// there.
	EXPECT_EQ(count, 3);

	EXPECT_EQ(message.ReplaceInt32("number", 11), B_OK);
	EXPECT_EQ(message.ReplaceString("text", "changed"), B_OK);
	EXPECT_EQ(message.ReplaceBool("text", false), B_BAD_TYPE);
	// Replacing under a name that does not exist adds the field and succeeds, as the lookup
	// further down confirms. With an existing name of another type, as on the line before, it
	// fails instead.
	EXPECT_EQ(message.ReplaceBool("new flag", true), B_OK);
	int32 first = 0;
	int32 second = 0;
	message.FindInt32("number", 0, &first);
	message.FindInt32("number", 1, &second);
	EXPECT_EQ(first, 11);
	EXPECT_EQ(second, 20);
	// The count is still 3: the new value 11 took the place of 10 and was not appended, and 20
	// stayed second.
	message.GetInfo("number", nullptr, &count);
	EXPECT_EQ(count, 3);
	const char* text = nullptr;
	message.FindString("text", 0, &text);
	EXPECT_STREQ(text, "changed");
	message.FindString("text", 1, &text);
	EXPECT_STREQ(text, "second");
	bool flag = false;
	EXPECT_EQ(message.FindBool("new flag", &flag), B_OK);
	EXPECT_TRUE(flag);

	// One call removes both values of "text", so the second call finds no such name.
	EXPECT_EQ(message.RemoveName("text"), B_OK);
	EXPECT_EQ(message.RemoveName("text"), B_NAME_NOT_FOUND);
	EXPECT_FALSE(message.HasName("text"));
	// Emptying drops the fields but keeps the message's what code.
	message.MakeEmpty();
	EXPECT_TRUE(message.IsEmpty());
	EXPECT_EQ(message.what, uint32('SMPL'));
}

// A typed find reads a fixed number of bytes, 4 for an int32, so a 2-byte value must be turned
// away when it is added. A null pointer with a fitting size is refused as well.
TEST(MessageTest, AddDataRefusesSizesTheTypedFindsCouldNotRead)
{
	BMessage message;
	int16 half = 3;
	EXPECT_EQ(message.AddData("n", B_INT32_TYPE, &half, sizeof(half)), B_BAD_VALUE);
	EXPECT_EQ(message.AddData("n", B_INT32_TYPE, nullptr, 4), B_BAD_VALUE);
	// A refused add must not leave an empty field behind under the name.
	EXPECT_FALSE(message.HasName("n"));
	int32 whole = 9;
	ASSERT_EQ(message.AddData("n", B_INT32_TYPE, &whole, sizeof(whole)), B_OK);
	int32 value = 0;
	EXPECT_EQ(message.FindInt32("n", &value), B_OK);
	EXPECT_EQ(value, 9);
}

TEST(MessageTest, RefsAreCopiedInAndOut)
{
	// The block below ends the life of both refs before any lookup. The names found afterwards can
	// then come only from the message's own storage.
	BMessage message(B_REFS_RECEIVED);
	{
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

	entry_ref ref;
	ASSERT_EQ(message.FindRef("refs", 0, &ref), B_OK);
	EXPECT_STREQ(ref.name, "alpha");
	EXPECT_EQ(ref.directory, 100);
	ASSERT_EQ(message.FindRef("refs", 1, &ref), B_OK);
	EXPECT_STREQ(ref.name, "beta");

	// Three failures in a row, for the index, the type and the name, use the same ref. Its name
	// must survive all of them.
	entry_ref untouched(1, 2, "kept");
	EXPECT_EQ(message.FindRef("refs", 2, &untouched), B_BAD_INDEX);
	message.AddString("file", "/boot/home");
	EXPECT_EQ(message.FindRef("file", 0, &untouched), B_BAD_TYPE);
	EXPECT_EQ(message.FindRef("missing", &untouched), B_NAME_NOT_FOUND);
	EXPECT_STREQ(untouched.name, "kept");
}

// Both ways of copying are tested, by constructor and by assignment. Each copy is edited, and the
// original is read only after that, so fields shared between them would show up there as changed
// values.
TEST(MessageTest, CopiesAreDeepIncludingNestedMessagesAndRefs)
{
	BMessage inner('INNR');
	inner.AddString("label", "inside");
	BMessage original = SampleMessage();
	original.AddMessage("inner", &inner);
	entry_ref ref(1, 2, "file");
	original.AddRef("refs", &ref);

	BMessage copy(original);
	BMessage assigned;
	assigned = original;
	for (BMessage* message : {&copy, &assigned}) {
		EXPECT_EQ(message->what, uint32('SMPL'));
		message->ReplaceString("text", "edited");
		message->AddInt32("number", 40);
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
	// The copies now hold "edited" and four numbers each. The original must still give "first" and
	// a count of 3.
	original.FindString("text", &text);
	EXPECT_STREQ(text, "first");
	int32 count = 0;
	original.GetInfo("number", nullptr, &count);
	EXPECT_EQ(count, 3);

	// Assigning a message to itself keeps its fields.
	BMessage outer('OUTR');
	// The nested message gives the self-assignment something to lose: an assignment that emptied
	// its target before reading the source would drop it.
	outer.AddMessage("inner", &inner);
	BMessage* self = &outer;
	*self = *self;
	EXPECT_TRUE(outer.HasName("inner", B_MESSAGE_TYPE));
}
