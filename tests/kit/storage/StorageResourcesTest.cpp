/*
 * Checks BResources against real files in a temporary folder, which each test makes for itself.
 * Resources are stored under a type and an id, with an optional name, and are then looked up,
 * changed, removed, merged or written out. Several tests close one BResources and open another on
 * the same path, so what they read back comes from the file and not from memory. The last test
 * does this with a compiled program, running it after each change.
 */
#include <File.h>
#include <Resources.h>
#include <TypeConstants.h>

#include "ExternalPrograms.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string Loaded(BResources& resources, type_code type, int32 id)
{
	size_t size = 0;
	const void* data = resources.LoadResource(type, id, &size);
	return data != nullptr ? std::string(static_cast<const char*>(data), size) : "<none>";
}

TEST(StorageResources, AddsFindsAndRemoves)
{
	TemporaryFolder folder;
	BFile file((folder / "res").c_str(), B_READ_WRITE | B_CREATE_FILE);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	// The size of 4 counts the terminating NUL of "one", which the EXPECT_STREQ checks further
	// down rely on.
	EXPECT_EQ(resources.AddResource(B_STRING_TYPE, 1, "one", 4, "first"), B_OK);
	EXPECT_EQ(resources.AddResource(B_STRING_TYPE, 2, "two", 4), B_OK);
	EXPECT_EQ(resources.AddResource(B_RAW_TYPE, 1, "\x01\x02", 2, "raw"), B_OK);
	// Type and id together are the key: the same pair is refused even with other data and no name,
	// while B_RAW_TYPE with id 1 was accepted above. The table below shows that "one" is still
	// there.
	EXPECT_EQ(resources.AddResource(B_STRING_TYPE, 1, "again", 6), B_FILE_EXISTS);

	struct Case {
		type_code type;
		int32 id;
		std::string expected;
	} cases[] = {
		{B_STRING_TYPE, 1, std::string("one\0", 4)},
		{B_RAW_TYPE, 1, "\x01\x02"},
		{B_RAW_TYPE, 2, "<none>"},
		{B_INT32_TYPE, 1, "<none>"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Loaded(resources, c.type, c.id), c.expected) << c.id;

	size_t size = 0;
	EXPECT_STREQ(
		static_cast<const char*>(resources.LoadResource(B_STRING_TYPE, "first", &size)), "one");
	// A name is looked up within its type, and "raw" was given to a B_RAW_TYPE resource.
	EXPECT_EQ(resources.LoadResource(B_STRING_TYPE, "raw", &size), nullptr);
	EXPECT_TRUE(resources.HasResource(B_RAW_TYPE, "raw"));
	EXPECT_TRUE(resources.HasResource(B_STRING_TYPE, 2));
	EXPECT_FALSE(resources.HasResource(B_STRING_TYPE, 3));

	type_code type = 0;
	int32 id = 0;
	const char* name = nullptr;
	// Without a type the index runs over all resources in the order they were added: 0 and 1 are
	// the strings, 2 is the raw one. The refused "again" took no index, so 3 is past the end.
	ASSERT_TRUE(resources.GetResourceInfo(2, &type, &id, &name, &size));
	EXPECT_EQ(type, B_RAW_TYPE);
	EXPECT_STREQ(name, "raw");
	EXPECT_EQ(size, 2u);
	EXPECT_FALSE(resources.GetResourceInfo(3, &type, &id, &name, &size));
	// With a type the index counts that type alone, so index 1 is the second string, with id 2. It
	// was added without a name, which is reported as a null pointer.
	ASSERT_TRUE(resources.GetResourceInfo(B_STRING_TYPE, 1, &id, &name, &size));
	EXPECT_EQ(id, 2);
	EXPECT_EQ(name, nullptr);
	ASSERT_TRUE(resources.GetResourceInfo(B_RAW_TYPE, "raw", &id, &size));
	EXPECT_EQ(id, 1);
	// The pointer that LoadResource returns also identifies the resource, both for GetResourceInfo
	// here and for RemoveResource below.
	const void* pointer = resources.LoadResource(B_STRING_TYPE, 2, &size);
	ASSERT_TRUE(resources.GetResourceInfo(pointer, &type, &id, &size, &name));
	EXPECT_EQ(id, 2);

	// FindResource, unlike LoadResource, hands out a copy that the caller must free.
	void* copy = resources.FindResource(B_STRING_TYPE, "first", &size);
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(static_cast<char*>(copy), "one");
	free(copy);

	EXPECT_EQ(resources.RemoveResource(pointer), B_OK);
	EXPECT_FALSE(resources.HasResource(B_STRING_TYPE, 2));
	EXPECT_EQ(resources.RemoveResource(B_STRING_TYPE, 2), B_BAD_VALUE);
	EXPECT_EQ(resources.RemoveResource(B_RAW_TYPE, 1), B_OK);
	EXPECT_FALSE(resources.HasResource(B_RAW_TYPE, 1));
}

TEST(StorageResources, WritesAndReadsParts)
{
	TemporaryFolder folder;
	BFile file((folder / "res").c_str(), B_READ_WRITE | B_CREATE_FILE);
	BResources resources(&file);
	ASSERT_EQ(resources.AddResource(B_RAW_TYPE, 5, "abcdef", 6), B_OK);
	// The arguments after the data are offset and length: two bytes at offset 2 turn "abcdef" into
	// "abXYef".
	EXPECT_EQ(resources.WriteResource(B_RAW_TYPE, 5, "XY", 2, 2), B_OK);
	EXPECT_EQ(Loaded(resources, B_RAW_TYPE, 5), "abXYef");
	// A write past the end makes the resource grow: offset 5 plus 3 bytes gives a length of 8,
	// where it was 6.
	EXPECT_EQ(resources.WriteResource(B_RAW_TYPE, 5, "end", 5, 3), B_OK);
	EXPECT_EQ(Loaded(resources, B_RAW_TYPE, 5), "abXYeend");
	// Zeroed and one byte longer than what is read, so that the part ends in a NUL for
	// EXPECT_STREQ.
	char part[4] = {};
	EXPECT_EQ(resources.ReadResource(B_RAW_TYPE, 5, part, 1, 3), B_OK);
	EXPECT_STREQ(part, "bXY");
	EXPECT_EQ(resources.ReadResource(B_RAW_TYPE, 6, part, 0, 3), B_BAD_VALUE);
	EXPECT_EQ(resources.WriteResource(B_RAW_TYPE, 6, "x", 0, 1), B_BAD_VALUE);
}

TEST(StorageResources, KeepsThemInTheFile)
{
	TemporaryFolder folder;
	{
		BFile file((folder / "res").c_str(), B_READ_WRITE | B_CREATE_FILE);
		BResources resources(&file);
		ASSERT_EQ(resources.AddResource('abcd', -3, "data", 4, "named"), B_OK);
		EXPECT_EQ(resources.Sync(), B_OK);
		// Added after the Sync and not followed by another, so it reaches the file only if the
		// destructor writes it. The block ends both objects before the file is opened again, the
		// resources first.
		ASSERT_EQ(resources.AddResource('abcd', 4, "more", 4), B_OK);
	}
	BFile file((folder / "res").c_str(), B_READ_ONLY);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	EXPECT_EQ(Loaded(resources, 'abcd', -3), "data");
	EXPECT_EQ(Loaded(resources, 'abcd', 4), "more");
	EXPECT_TRUE(resources.HasResource('abcd', "named"));
	// Read only: changes stay in memory.
	EXPECT_EQ(resources.AddResource('abcd', 5, "x", 1), B_OK);
	EXPECT_EQ(resources.Sync(), B_NOT_ALLOWED);

	// Clobbering starts empty.
	BFile again((folder / "res").c_str(), B_READ_WRITE);
	BResources empty(&again, true);
	EXPECT_FALSE(empty.HasResource('abcd', -3));
	EXPECT_EQ(empty.Sync(), B_OK);
	// A new BResources on the BFile opened earlier reads the file as it now is, after the empty
	// set was written.
	EXPECT_EQ(BResources(&file).HasResource('abcd', -3), false);
}

TEST(StorageResources, RefusesWhatIsNoResourceFile)
{
	TemporaryFolder folder;
	std::ofstream((folder / "text")) << "some text";
	// The length is given because the text holds NUL bytes, at the first of which a plain C string
	// would end.
	std::ofstream((folder / "damaged")) << std::string("TrRs\x01\0\0\0\x05\0\0\0", 12);
	// Without clobbering, text and damaged data are told apart by their error. With it the old
	// content does not matter, even though the file is opened read only.
	struct Case {
		const char* file;
		bool clobber;
		status_t expected;
	} cases[] = {
		{"text", false, B_ERROR},
		{"text", true, B_OK},
		{"damaged", false, B_BAD_DATA},
		{"damaged", true, B_OK},
	};
	for (const Case& c : cases) {
		BFile file((folder / c.file).c_str(), B_READ_ONLY);
		BResources resources(&file, c.clobber);
		EXPECT_EQ(resources.InitCheck(), c.expected) << c.file << " " << c.clobber;
	}
	BResources none(nullptr);
	EXPECT_EQ(none.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(none.AddResource(B_RAW_TYPE, 1, "x", 1), B_NO_INIT);
}

TEST(StorageResources, MergesAndWritesToAnotherFile)
{
	TemporaryFolder folder;
	BFile first((folder / "first").c_str(), B_READ_WRITE | B_CREATE_FILE);
	BFile second((folder / "second").c_str(), B_READ_WRITE | B_CREATE_FILE);
	{
		// The block ends the object, whose destructor writes the resources that the later readers
		// of this file expect.
		BResources resources(&first);
		resources.AddResource(B_RAW_TYPE, 1, "first 1", 7);
		resources.AddResource(B_RAW_TYPE, 2, "first 2", 7);
	}
	{
		BResources resources(&second);
		resources.AddResource(B_RAW_TYPE, 2, "second 2", 8);
		resources.AddResource(B_RAW_TYPE, 3, "second 3", 8);
	}
	BResources merged(&first);
	// Id 2 is in both files, and the one merged in wins; ids 1 and 3 are each in one file and are
	// both kept.
	ASSERT_EQ(merged.MergeFrom(&second), B_OK);
	EXPECT_EQ(Loaded(merged, B_RAW_TYPE, 1), "first 1");
	EXPECT_EQ(Loaded(merged, B_RAW_TYPE, 2), "second 2");
	EXPECT_EQ(Loaded(merged, B_RAW_TYPE, 3), "second 3");

	BFile third((folder / "third").c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(merged.WriteTo(&third), B_OK);
	BFile thirdAgain((folder / "third").c_str(), B_READ_ONLY);
	BResources back(&thirdAgain);
	EXPECT_EQ(Loaded(back, B_RAW_TYPE, 2), "second 2");
	// The first file was left as it was.
	BResources firstBack(&first);
	EXPECT_EQ(Loaded(firstBack, B_RAW_TYPE, 2), "first 2");
}

// An executable keeps its resources in a section of its own: it still runs,
// a second write replaces the first, and strip keeps them.
TEST(StorageResources, KeepsThemInAnExecutable)
{
	NEED_PROGRAMS("c++", "strip");
	TemporaryFolder folder;
	std::ofstream((folder / "main.cpp")) << "int main() { return 7; }\n";
	std::string program = folder / "program";
	ASSERT_EQ(std::system(("c++ -o " + program + " " + (folder / "main.cpp")).c_str()), 0);
	// Runs the program and takes its exit code; 7 is what its main returns, so any other value
	// means it no longer runs as built.
	auto status = [&] { return WEXITSTATUS(std::system(program.c_str())); };
	{
		BFile file(program.c_str(), B_READ_WRITE);
		BResources resources(&file);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		// A freshly built program has no resources. The null pointers show that a caller may leave
		// out results it does not want.
		EXPECT_FALSE(resources.GetResourceInfo(0, nullptr, nullptr, nullptr, nullptr));
		ASSERT_EQ(resources.AddResource(B_STRING_TYPE, 1, "first", 6), B_OK);
	}
	EXPECT_EQ(status(), 7);
	{
		BFile file(program.c_str(), B_READ_WRITE);
		BResources resources(&file);
		EXPECT_EQ(Loaded(resources, B_STRING_TYPE, 1), std::string("first\0", 6));
		// Much larger than the first resource, and added in a second session, so the write has to
		// carry the earlier resource along with the new one.
		ASSERT_EQ(resources.AddResource(B_RAW_TYPE, 2, std::string(5000, 'x').c_str(), 5000), B_OK);
	}
	EXPECT_EQ(status(), 7);
	ASSERT_EQ(std::system(("strip " + program).c_str()), 0);
	EXPECT_EQ(status(), 7);
	BFile file(program.c_str(), B_READ_ONLY);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	EXPECT_EQ(Loaded(resources, B_STRING_TYPE, 1), std::string("first\0", 6));
	EXPECT_EQ(Loaded(resources, B_RAW_TYPE, 2), std::string(5000, 'x'));
}

}  // namespace
