/*
 * Compiles small resource definitions given as strings and checks either the resources that come
 * out or the error text. Each compilation gets a new compiler and a new resource file, so that
 * cases can reuse the same ids. Simple resources are compared byte for byte, while the version and
 * the messages are read back through version_info and BMessage. Rejected input is checked against
 * the whole error, with its file name and line.
 */
#include "RdefCompiler.h"

#include <AppFileInfo.h>
#include <File.h>
#include <Message.h>
#include <Resources.h>
#include <Roster.h>
#include <TypeConstants.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A resource file of a test's own.
class Scratch {
public:
	Scratch()
		: fFile((fFolder / "res").c_str(), B_READ_WRITE | B_CREATE_FILE),
		  fResources(&fFile)
	{
	}
	BResources& Resources() { return fResources; }

private:
	// The order of these members matters: each needs the one before it when it is constructed, the
	// file a folder to lie in and the resources an open file. Destruction runs the other way, so
	// the folder goes last.
	TemporaryFolder fFolder;
	BFile fFile;
	BResources fResources;
};

std::string Le32(uint32 value)
{
	// Copies the bytes as they lie in memory, which on a little-endian machine puts the lowest
	// first: 42 becomes 2a 00 00 00.
	return std::string(reinterpret_cast<const char*>(&value), 4);
}

struct GoodCase {
	std::string rdef;
	type_code type;
	int32 id;
	// EXPECT_STREQ takes two null pointers as equal but null and "" as different, so an unnamed
	// resource must report no name at all.
	const char* name;  // nullptr: none
	std::string data;
};

TEST(RdefCompiler, CompilesResources)
{
	// Data holding a zero byte is built with an explicit length, because a plain literal would end
	// at the first zero. Strings count their terminator: "text" is 5 bytes. In the array, the hex
	// strings give 01 02, int16 3 gives 03 00 and "s" gives 73 00, 6 bytes together. In the enum
	// case SECOND follows FIRST as 11, and 10 | 0x6162 is 0x616a.
	const GoodCase cases[] = {
		{"resource(1) \"text\";", B_STRING_TYPE, 1, nullptr, std::string("text\0", 5)},
		{"resource(2, \"greeting\") \"a\" \"b\\n\";", B_STRING_TYPE, 2, "greeting",
			std::string("ab\n\0", 4)},
		{"resource(3) 42;", B_INT32_TYPE, 3, nullptr, Le32(42)},
		{"resource(3) -1;", B_INT32_TYPE, 3, nullptr, Le32(0xffffffff)},
		{"resource(4) int8 -2;", B_INT8_TYPE, 4, nullptr, "\xfe"},
		{"resource(4) uint16 0x1234;", B_UINT16_TYPE, 4, nullptr, "\x34\x12"},
		{"resource(5) $\"00 ff 10\";", B_RAW_TYPE, 5, nullptr, std::string("\0\xff\x10", 3)},
		{"resource(6) #'ABCD' \"x\";", 'ABCD', 6, nullptr, std::string("x\0", 2)},
		{"resource(7) true;", B_BOOL_TYPE, 7, nullptr, "\x01"},
		{"resource(8) array { $\"01\" $\"02\", int16 3, \"s\" };", B_RAW_TYPE, 8, nullptr,
			std::string("\x01\x02\x03\0s\0", 6)},
		{"enum { FIRST = 10, SECOND };\nresource(SECOND) FIRST | 'ab';", B_INT32_TYPE, 11, nullptr,
			Le32(10 | 0x6162)},
		{"// a comment\n/* and\nanother */ resource(9) 'WXYZ';", B_INT32_TYPE, 9, nullptr,
			Le32('WXYZ')},
		{"resource app_signature \"application/x-vnd.Test-App\";", 'MIMS', 1, "BEOS:APP_SIG",
			std::string("application/x-vnd.Test-App\0", 27)},
		{"resource app_flags B_SINGLE_LAUNCH | B_ARGV_ONLY;", 'APPF', 1, "BEOS:APP_FLAGS",
			Le32(B_SINGLE_LAUNCH | B_ARGV_ONLY)},
		{"resource mini_icon array { $\"" + std::string(512, '1') + "\" };", 'MICN', 101,
			"BEOS:M:STD_ICON", std::string(256, '\x11')},
	};
	for (const GoodCase& c : cases) {
		Scratch scratch;
		RdefCompiler compiler;
		// A failed compilation ends the whole test here, since there would be no resource to look
		// at; the later cases then do not run.
		ASSERT_TRUE(compiler.Compile("test.rdef", c.rdef, scratch.Resources())) << c.rdef << "\n"
																				<< compiler.Error();
		type_code type = 0;
		int32 id = 0;
		const char* name = nullptr;
		size_t length = 0;
		ASSERT_TRUE(scratch.Resources().GetResourceInfo(0, &type, &id, &name, &length)) << c.rdef;
		EXPECT_EQ(type, c.type) << c.rdef;
		EXPECT_EQ(id, c.id) << c.rdef;
		EXPECT_STREQ(name, c.name) << c.rdef;
		// Loads by the type and id just read back, not by the expected ones, so the data is still
		// compared when one of those is wrong.
		const void* data = scratch.Resources().LoadResource(type, id, &length);
		EXPECT_EQ(std::string(static_cast<const char*>(data), length), c.data) << c.rdef;
		// Index 1 must be empty: a definition makes exactly one resource, and an enum before it
		// adds none.
		EXPECT_FALSE(scratch.Resources().GetResourceInfo(1, &type, &id, &name, &length)) << c.rdef;
	}
}

TEST(RdefCompiler, CompilesTheVersion)
{
	Scratch scratch;
	RdefCompiler compiler;
	ASSERT_TRUE(compiler.Compile("app.rdef",
		"resource app_version {\n"
		"\tmajor = 2, middle = 1, minor = 3,\n"
		"\tvariety = B_APPV_BETA, internal = 7,\n"
		"\tshort_info = \"2.1.3\",\n"
		"\tlong_info = \"Version \" \"2.1.3\"\n"
		"};\n",
		scratch.Resources()))
		<< compiler.Error();
	size_t length = 0;
	// The definition gives no id, so the compiler has to supply both the type 'APPV' and the id 1.
	const void* data = scratch.Resources().LoadResource('APPV', 1, &length);
	// This must stop the test on a mismatch, because the copy below reads sizeof(version_info)
	// bytes whatever the resource's length is.
	ASSERT_EQ(length, sizeof(version_info));
	version_info info;
	memcpy(&info, data, sizeof info);
	EXPECT_EQ(info.major, 2u);
	EXPECT_EQ(info.middle, 1u);
	EXPECT_EQ(info.minor, 3u);
	// The definition spells the variety B_APPV_BETA; the stored number has to equal the kit's own
	// constant.
	EXPECT_EQ(info.variety, uint32(B_BETA_VERSION));
	EXPECT_EQ(info.internal, 7u);
	EXPECT_STREQ(info.short_info, "2.1.3");
	EXPECT_STREQ(info.long_info, "Version 2.1.3");
}

TEST(RdefCompiler, CompilesMessages)
{
	Scratch scratch;
	RdefCompiler compiler;
	ASSERT_TRUE(compiler.Compile("app.rdef",
		"resource file_types message {\n"
		"\t\"types\" = \"text/plain\",\n"
		"\t\"types\" = \"image/png\"\n"
		"};\n"
		"resource(2) message('abcd') { \"count\" = 3, int64 \"big\" = 5 };\n",
		scratch.Resources()))
		<< compiler.Error();
	size_t length = 0;
	// file_types is stored under its own type with id 1, unlike the plain message below, which has
	// B_MESSAGE_TYPE and the id it was given.
	const void* data = scratch.Resources().LoadResource('MSGG', 1, &length);
	ASSERT_NE(data, nullptr);
	BMessage types;
	ASSERT_EQ(types.Unflatten(static_cast<const char*>(data)), B_OK);
	const char* type = nullptr;
	// Index 1 is the second value: repeating a name in the definition adds to the field instead of
	// replacing what it holds.
	EXPECT_EQ(types.FindString("types", 1, &type), B_OK);
	EXPECT_STREQ(type, "image/png");

	data = scratch.Resources().LoadResource(B_MESSAGE_TYPE, 2, &length);
	ASSERT_NE(data, nullptr);
	BMessage message;
	ASSERT_EQ(message.Unflatten(static_cast<const char*>(data)), B_OK);
	EXPECT_EQ(message.what, uint32('abcd'));
	int32 count = 0;
	int64 big = 0;
	// A number without a type is stored as an int32, and the int64 prefix changes that for "big".
	// The typed Find calls check this too, as they do not find a field of another type.
	EXPECT_EQ(message.FindInt32("count", &count), B_OK);
	EXPECT_EQ(count, 3);
	EXPECT_EQ(message.FindInt64("big", &big), B_OK);
	EXPECT_EQ(big, 5);
}

struct BadCase {
	const char* rdef;
	const char* error;
};

TEST(RdefCompiler, SaysWhereAndWhatIsWrong)
{
	const BadCase cases[] = {
		{"resource(1) \"text\"",
			"bad.rdef:1: expected ';' after the resource, not the end of the file"},
		{"\n\nresource(1) \"text", "bad.rdef:3: a string is not closed"},
		{"resource(1) $\"abc\";", "bad.rdef:1: a hex string has an odd number of digits"},
		{"resource(1) $\"zz\";", "bad.rdef:1: 'z' in a hex string is no hex digit"},
		{"resource(1) UNKNOWN;", "bad.rdef:1: 'UNKNOWN' is not defined"},
		{"resource(1) int8 300;", "bad.rdef:1: 300 does not fit in int8"},
		{"resource(1) 1;\nresource(1) 2;",
			"bad.rdef:2: a resource of this type with id 1 is defined already"},
		{"resource(1) #'ABC' 1;", "bad.rdef:1: a type code has four characters"},
		{"resource large_icon $\"00\";", "bad.rdef:1: the large_icon has 1 bytes, not 1024"},
		{"resource app_version { major = 1, colour = 2 };",
			"bad.rdef:1: the version has no field 'colour'"},
		{"resource app_signature 3;", "bad.rdef:1: expected the signature, a string, not a number"},
		{"resource icon_of_sorts 1;",
			"bad.rdef:1: 'icon_of_sorts' is no resource the compiler knows"},
		{"resources(1) 1;", "bad.rdef:1: expected 'resource' or 'enum', not 'resources'"},
		{"resource(1) ;", "bad.rdef:1: expected the resource's data, not ';'"},
		{"/* open\n\ncomment", "bad.rdef:1: a comment is not closed"},
		{"resource(1) @;", "bad.rdef:1: '@' is not understood here"},
		{"resource(1) 12ab;", "bad.rdef:1: '12ab' is not a number"},
		{"enum { A = 1 B };", "bad.rdef:1: expected ',' or '}' in the enum, not 'B'"},
		{"resource file_types 1;", "bad.rdef:1: file_types is a message"},
	};
	for (const BadCase& c : cases) {
		Scratch scratch;
		RdefCompiler compiler;
		// Expectations rather than assertions, so that one wrong message does not keep the
		// remaining cases from running.
		EXPECT_FALSE(compiler.Compile("bad.rdef", c.rdef, scratch.Resources())) << c.rdef;
		EXPECT_EQ(compiler.Error(), c.error) << c.rdef;
	}
}

}  // namespace
