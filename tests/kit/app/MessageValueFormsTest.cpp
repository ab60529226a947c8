// BMessage's Has, Get and value-returning Find forms, and Rename.
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Covers the BMessage calls that answer without a status: Has gives a bool, Get the value or the
// caller's default, and the short Find forms the value or an empty one. Rename is tested last.
// Sample() names nearly every field after its type, and "int32" holds two values, 32 and 33, so
// that indexes can be told apart. The Has and Get tests read a const message, while the Rename
// test changes one of its own.
BMessage Sample()
{
	BMessage message('smpl');
	message.AddInt8("int8", 8);
	message.AddInt16("int16", 16);
	message.AddInt32("int32", 32);
	message.AddInt32("int32", 33);
	message.AddInt64("int64", int64(1) << 40);
	message.AddBool("bool", true);
	message.AddFloat("float", 1.5f);
	message.AddDouble("double", 2.25);
	message.AddPoint("point", BPoint(3, 4));
	message.AddRect("rect", BRect(1, 2, 3, 4));
	message.AddString("string", "text");
	// Static, so the address stored in the message still belongs to a live object after this
	// function returns.
	static int target;
	message.AddPointer("pointer", &target);
	const BMessage inner('innr');
	message.AddMessage("message", &inner);
	message.AddMessenger("messenger", BMessenger());
	entry_ref ref;
	message.AddRef("ref", &ref);
	// Three bytes, leaving out the literal's NUL: this is raw data, not a string.
	message.AddData("data", 'RAWT', "raw", 3);
	return message;
}

}  // namespace

TEST(MessageValueForms, HasSaysWhetherTheTypeIsThereAtTheIndex)
{
	const BMessage message = Sample();
	struct Case {
		const char* what;
		// A plain function pointer is enough because the lambdas capture nothing; the message is
		// passed in as an argument instead.
		bool (*has)(const BMessage&, const char*, int32);
		const char* name;
		int32 index;
		bool expected;
	};
	// Besides one row per type, there are rows for each way to get false: an index past the two
	// int32 values, a name of another type and an absent name.
	const Case cases[] = {
		{"int32", [](const BMessage& m, const char* n, int32 i) { return m.HasInt32(n, i); },
			"int32", 0, true},
		{"int32's second",
			[](const BMessage& m, const char* n, int32 i) { return m.HasInt32(n, i); }, "int32", 1,
			true},
		{"past the last",
			[](const BMessage& m, const char* n, int32 i) { return m.HasInt32(n, i); }, "int32", 2,
			false},
		{"another type", [](const BMessage& m, const char* n, int32 i) { return m.HasInt64(n, i); },
			"int32", 0, false},
		{"no such name", [](const BMessage& m, const char* n, int32 i) { return m.HasBool(n, i); },
			"none", 0, false},
		{"int8", [](const BMessage& m, const char* n, int32 i) { return m.HasInt8(n, i); }, "int8",
			0, true},
		{"int16", [](const BMessage& m, const char* n, int32 i) { return m.HasInt16(n, i); },
			"int16", 0, true},
		{"int64", [](const BMessage& m, const char* n, int32 i) { return m.HasInt64(n, i); },
			"int64", 0, true},
		{"bool", [](const BMessage& m, const char* n, int32 i) { return m.HasBool(n, i); }, "bool",
			0, true},
		{"float", [](const BMessage& m, const char* n, int32 i) { return m.HasFloat(n, i); },
			"float", 0, true},
		{"double", [](const BMessage& m, const char* n, int32 i) { return m.HasDouble(n, i); },
			"double", 0, true},
		{"point", [](const BMessage& m, const char* n, int32 i) { return m.HasPoint(n, i); },
			"point", 0, true},
		{"rect", [](const BMessage& m, const char* n, int32 i) { return m.HasRect(n, i); }, "rect",
			0, true},
		{"string", [](const BMessage& m, const char* n, int32 i) { return m.HasString(n, i); },
			"string", 0, true},
		{"pointer", [](const BMessage& m, const char* n, int32 i) { return m.HasPointer(n, i); },
			"pointer", 0, true},
		{"message", [](const BMessage& m, const char* n, int32 i) { return m.HasMessage(n, i); },
			"message", 0, true},
		{"messenger",
			[](const BMessage& m, const char* n, int32 i) { return m.HasMessenger(n, i); },
			"messenger", 0, true},
		{"ref", [](const BMessage& m, const char* n, int32 i) { return m.HasRef(n, i); }, "ref", 0,
			true},
		{"data", [](const BMessage& m, const char* n, int32 i) { return m.HasData(n, 'RAWT', i); },
			"data", 0, true},
		{"data of another type",
			[](const BMessage& m, const char* n, int32 i) { return m.HasData(n, 'OTHR', i); },
			"data", 0, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.has(message, c.name, c.index), c.expected);
	}
}

TEST(MessageValueForms, GetGivesTheValueOrTheDefaultAndFindTheValueOrNothing)
{
	const BMessage message = Sample();
	// The defaults differ from the stored values, so a Get that wrongly fell back would return 1
	// and not 8.
	EXPECT_EQ(message.GetInt8("int8", 1), 8);
	EXPECT_EQ(message.GetInt16("int16", 1), 16);
	// With three arguments the middle one is the index and the last the default; with two, the
	// second is the default. Index 2 is past 32 and 33, so the next line gets -1.
	EXPECT_EQ(message.GetInt32("int32", 1, -1), 33);
	EXPECT_EQ(message.GetInt32("int32", 2, -1), -1);
	EXPECT_EQ(message.GetInt32("int64", -1), -1);  // of another type
	EXPECT_EQ(message.GetInt64("int64", 0), int64(1) << 40);
	EXPECT_EQ(message.GetBool("bool", false), true);
	// The default is true because a failed FindBool gives false; a Get that ignored its default
	// would be noticed.
	EXPECT_EQ(message.GetBool("none", true), true);
	EXPECT_EQ(message.GetFloat("float", 0), 1.5f);
	EXPECT_EQ(message.GetDouble("double", 0), 2.25);
	EXPECT_EQ(message.GetPoint("point", BPoint()), BPoint(3, 4));
	EXPECT_EQ(message.GetPoint("none", BPoint(9, 9)), BPoint(9, 9));
	EXPECT_EQ(message.GetRect("rect", BRect()), BRect(1, 2, 3, 4));
	EXPECT_STREQ(message.GetString("string", "default"), "text");
	EXPECT_STREQ(message.GetString("none", "default"), "default");
	// The address is known only inside Sample(), so all that can be checked here is that it is not
	// null.
	EXPECT_NE(message.GetPointer("pointer"), nullptr);
	EXPECT_EQ(message.GetPointer("none"), nullptr);

	EXPECT_EQ(message.FindInt32("int32"), 32);
	EXPECT_EQ(message.FindInt32("int32", 1), 33);
	// An absent name gives 0, which looks the same as a stored 0. A caller who must tell them
	// apart needs Has or the form with an output.
	EXPECT_EQ(message.FindInt32("none"), 0);
	EXPECT_EQ(message.FindInt8("int8"), 8);
	EXPECT_EQ(message.FindInt16("int16"), 16);
	EXPECT_EQ(message.FindInt64("int64"), int64(1) << 40);
	EXPECT_TRUE(message.FindBool("bool"));
	EXPECT_FALSE(message.FindBool("none"));
	EXPECT_EQ(message.FindFloat("float"), 1.5f);
	EXPECT_EQ(message.FindDouble("double"), 2.25);
	EXPECT_EQ(message.FindPoint("point"), BPoint(3, 4));
	EXPECT_EQ(message.FindRect("rect"), BRect(1, 2, 3, 4));
	// The empty answer for a rect is an invalid one, as a default BRect is.
	EXPECT_FALSE(message.FindRect("none").IsValid());
	EXPECT_STREQ(message.FindString("string"), "text");
	EXPECT_EQ(message.FindString("none"), nullptr);
	EXPECT_EQ(message.FindPointer("none"), nullptr);
	// The forms with an output still say why.
	int32 value = 7;
	// Passing an address picks the form that returns a status, where an int32 in the same place is
	// an index. On failure the 7 stays.
	EXPECT_EQ(message.FindInt32("none", &value), B_NAME_NOT_FOUND);
	EXPECT_EQ(value, 7);
}

TEST(MessageValueForms, RenameMovesTheValuesToTheNewName)
{
	BMessage message = Sample();
	EXPECT_EQ(message.Rename("int32", "renamed"), B_OK);
	EXPECT_FALSE(message.HasInt32("int32"));
	// Both values moved and kept their order: 33 is still at index 1.
	EXPECT_EQ(message.FindInt32("renamed", 1), 33);
	EXPECT_EQ(message.Rename("none", "other"), B_NAME_NOT_FOUND);
	// "bool" already names a field, so the rename is refused, and the next line shows that the
	// values stay under their old name.
	EXPECT_EQ(message.Rename("renamed", "bool"), B_NAME_IN_USE);
	EXPECT_EQ(message.FindInt32("renamed"), 32);
	// Renaming to the same name succeeds and is not taken for a clash with itself.
	EXPECT_EQ(message.Rename("renamed", "renamed"), B_OK);
	EXPECT_EQ(message.Rename(nullptr, "x"), B_BAD_VALUE);
	// The order of the names stays.
	char* name = nullptr;
	type_code type = 0;
	// "int8" and "int16" were added first, so index 2 was the place of "int32", and the renamed
	// field must still be there and not at the end.
	ASSERT_EQ(message.GetInfo(B_ANY_TYPE, 2, &name, &type), B_OK);
	EXPECT_STREQ(name, "renamed");
}
