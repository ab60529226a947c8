// Archiving: Archive names the class, instantiate_object finds the class's
// Instantiate by that name and makes the object again, validate_instantiation
// checks the class; BHandler keeps its name; AddFlat and FindFlat carry
// BFlattenable objects.
#include <Archivable.h>
#include <Flattenable.h>
#include <Handler.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace archive_test {

// Takes objects through a BMessage and back in two ways. A BArchivable such as Counter writes its
// class name and fields in Archive, and instantiate_object uses that name to find the static
// Instantiate, which checks the class and calls the constructor that takes the archive. A
// BFlattenable such as Pair becomes raw bytes under its own type code, which Unflatten checks
// before it takes them. The tests cover both round trips and the archives and fields that must be
// turned down.
class Counter : public BArchivable {
public:
	explicit Counter(int32 count)
		: fCount(count)
	{
	}
	Counter(BMessage* archive)
		: BArchivable(archive),
		  fCount(archive->GetInt32("count", -1))
	{
	}
	status_t Archive(BMessage* into, bool deep = true) const override
	{
		// The base class writes the "class" field that instantiation depends on; the count is
		// added only when that worked.
		status_t status = BArchivable::Archive(into, deep);
		return status == B_OK ? into->AddInt32("count", fCount) : status;
	}
	// Out of the class, as programs have it: an inline one that nothing
	// calls is never made.
	static BArchivable* Instantiate(BMessage* archive);
	int32 Count() const { return fCount; }

private:
	int32 fCount;
};

BArchivable* Counter::Instantiate(BMessage* archive)
{
	// The name must be the full one with its namespace, the same as Archive writes. The caller
	// owns the new object; an archive of another class gives nullptr.
	return validate_instantiation(archive, "archive_test::Counter") ? new Counter(archive)
																	: nullptr;
}

// A pair of numbers as eight bytes of its own type.
class Pair : public BFlattenable {
public:
	int32 first = 0;
	int32 second = 0;

	bool IsFixedSize() const override { return true; }
	type_code TypeCode() const override { return 'PAIR'; }
	ssize_t FlattenedSize() const override { return 8; }
	status_t Flatten(void* buffer, ssize_t size) const override
	{
		// A larger buffer is accepted and only its first eight bytes are written, while Unflatten
		// takes exactly eight.
		if (size < 8)
			return B_BAD_VALUE;
		// Copied bytewise, since the buffer need not be aligned for an int32. The numbers are in
		// the machine's own byte order.
		std::memcpy(buffer, &first, 4);
		std::memcpy(static_cast<char*>(buffer) + 4, &second, 4);
		return B_OK;
	}
	status_t Unflatten(type_code code, const void* buffer, ssize_t size) override
	{
		if (code != 'PAIR' || size != 8)
			return B_BAD_VALUE;
		std::memcpy(&first, buffer, 4);
		std::memcpy(&second, static_cast<const char*>(buffer) + 4, 4);
		return B_OK;
	}
};

}  // namespace archive_test

using archive_test::Counter;
using archive_test::Pair;

TEST(ArchivableTest, AnArchivedObjectIsMadeAgainFromItsArchive)
{
	Counter original(42);
	BMessage archive;
	ASSERT_EQ(original.Archive(&archive), B_OK);
	EXPECT_STREQ(archive.FindString("class"), "archive_test::Counter");
	EXPECT_TRUE(validate_instantiation(&archive, "archive_test::Counter"));
	EXPECT_FALSE(validate_instantiation(&archive, "BHandler"));
	ASSERT_NE(find_instantiation_func(&archive), nullptr);

	BArchivable* made = instantiate_object(&archive);
	// The cast proves that the object made is a Counter and not merely some BArchivable.
	auto* counter = dynamic_cast<Counter*>(made);
	ASSERT_NE(counter, nullptr);
	EXPECT_EQ(counter->Count(), 42);
	delete made;

	// An archive of a class nobody can find, or of none, makes nothing.
	BMessage unknown;
	unknown.AddString("class", "NoSuchClass");
	EXPECT_EQ(instantiate_object(&unknown), nullptr);
	BMessage none;
	EXPECT_EQ(instantiate_object(&none), nullptr);
	// A name that ends in "::" has no class after its last scope, and must give no function.
	EXPECT_EQ(find_instantiation_func("Not::A::"), nullptr);
}

TEST(ArchivableTest, AHandlerKeepsItsName)
{
	BHandler named("the handler");
	BMessage archive;
	ASSERT_EQ(named.Archive(&archive), B_OK);
	EXPECT_STREQ(archive.FindString("class"), "BHandler");
	EXPECT_STREQ(archive.FindString("_name"), "the handler");
	BArchivable* made = instantiate_object(&archive);
	auto* handler = dynamic_cast<BHandler*>(made);
	ASSERT_NE(handler, nullptr);
	EXPECT_STREQ(handler->Name(), "the handler");
	delete made;
	// The cast picks the archive constructor, as a bare nullptr would fit the one that takes a
	// name as well. Without an archive the handler has no name.
	BHandler fromNothing(static_cast<BMessage*>(nullptr));
	EXPECT_EQ(fromNothing.Name(), nullptr);
}

TEST(ArchivableTest, FlattenableObjectsTravelInMessages)
{
	Pair pair;
	pair.first = 3;
	pair.second = -4;
	BMessage message;
	ASSERT_EQ(message.AddFlat("pair", &pair), B_OK);
	EXPECT_TRUE(message.HasFlat("pair", &pair));
	// Only one item was added, so index 1 is past the end.
	EXPECT_FALSE(message.HasFlat("pair", 1, &pair));
	type_code type = 0;
	ASSERT_EQ(message.GetInfo("pair", &type), B_OK);
	EXPECT_EQ(type, type_code('PAIR'));

	Pair found;
	ASSERT_EQ(message.FindFlat("pair", &found), B_OK);
	EXPECT_EQ(found.first, 3);
	EXPECT_EQ(found.second, -4);

	pair.second = 10;
	ASSERT_EQ(message.ReplaceFlat("pair", &pair), B_OK);
	ASSERT_EQ(message.FindFlat("pair", 0, &found), B_OK);
	EXPECT_EQ(found.second, 10);
	// A missing name and a field of another type are told apart by their errors.
	EXPECT_EQ(message.FindFlat("none", &found), B_NAME_NOT_FOUND);
	message.AddInt32("number", 5);
	EXPECT_EQ(message.FindFlat("number", &found), B_BAD_TYPE);
}
