// BMessage's flattened form: every type comes back as it went in, the bytes
// are those of the documented layout, and bytes that are not a message are
// refused without touching the message.
#include <DataIO.h>
#include <Entry.h>
#include <File.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>

#include "LooperSync.h"
#include "LooperTestSupport.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace looper_test;

namespace {

std::vector<char> Flattened(const BMessage& message)
{
	std::vector<char> bytes(size_t(message.FlattenedSize()));
	EXPECT_EQ(message.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	return bytes;
}

BMessage Unflattened(const std::vector<char>& bytes)
{
	BMessage message;
	EXPECT_EQ(message.Unflatten(bytes.data()), B_OK);
	return message;
}

}  // namespace

TEST(MessageFlattenTest, EveryTypeRoundTrips)
{
	Watchdog dog(std::chrono::seconds(20), "flattened messenger");
	TemporaryFolder folder;
	folder.MakeFile("file.txt");
	const std::string file = folder / "file.txt";
	entry_ref ref;
	ASSERT_EQ(BEntry(file.c_str()).GetRef(&ref), B_OK);
	Journal journal;
	auto* looper = new RecordingLooper(journal);
	RecordingHandler handler("handler", journal);
	looper->AddHandler(&handler);
	looper->Run();

	BMessage inner('INNR');
	inner.AddString("label", "inside");
	inner.AddInt32("deep", 7);
	const char raw[] = {0, 1, 2, 3, char(0xff)};
	int marker = 0;
	BMessage message('SMPL');
	message.AddString("text", "first");
	message.AddString("text", "");
	message.AddInt8("int8", -8);
	message.AddInt16("int16", -16000);
	message.AddInt32("int32", -2000000000);
	message.AddInt64("int64", -(int64(1) << 60));
	message.AddBool("bool", true);
	message.AddBool("bool", false);
	message.AddFloat("float", -0.15625f);
	message.AddDouble("double", 1.0 / 3.0);
	message.AddPoint("point", BPoint(1.5f, -2));
	message.AddRect("rect", BRect(1, 2, 3, 4));
	message.AddPointer("pointer", &marker);
	message.AddRef("ref", &ref);
	message.AddMessage("message", &inner);
	message.AddMessenger("messenger", BMessenger(&handler));
	message.AddData("raw", B_RAW_TYPE, raw, sizeof(raw), false);
	uint32 unsigned32 = 0xdeadbeef;
	message.AddData("uint32", B_UINT32_TYPE, &unsigned32, sizeof(unsigned32));

	const std::vector<char> bytes = Flattened(message);
	EXPECT_EQ(bytes.size(), size_t(message.FlattenedSize()));
	BMessage copy = Unflattened(bytes);
	EXPECT_EQ(copy.what, uint32('SMPL'));
	EXPECT_EQ(copy.CountNames(B_ANY_TYPE), message.CountNames(B_ANY_TYPE));
	// The copy flattens to the same bytes, so no field, flag or order was
	// lost on the way.
	EXPECT_EQ(Flattened(copy), bytes);

	const char* text = nullptr;
	EXPECT_EQ(copy.FindString("text", 1, &text), B_OK);
	EXPECT_STREQ(text, "");
	int8 int8Value = 0;
	int16 int16Value = 0;
	int32 int32Value = 0;
	int64 int64Value = 0;
	bool boolValue = true;
	float floatValue = 0;
	double doubleValue = 0;
	BPoint point;
	BRect rect;
	void* pointer = nullptr;
	EXPECT_EQ(copy.FindInt8("int8", &int8Value), B_OK);
	EXPECT_EQ(copy.FindInt16("int16", &int16Value), B_OK);
	EXPECT_EQ(copy.FindInt32("int32", &int32Value), B_OK);
	EXPECT_EQ(copy.FindInt64("int64", &int64Value), B_OK);
	EXPECT_EQ(copy.FindBool("bool", 1, &boolValue), B_OK);
	EXPECT_EQ(copy.FindFloat("float", &floatValue), B_OK);
	EXPECT_EQ(copy.FindDouble("double", &doubleValue), B_OK);
	EXPECT_EQ(copy.FindPoint("point", &point), B_OK);
	EXPECT_EQ(copy.FindRect("rect", &rect), B_OK);
	EXPECT_EQ(copy.FindPointer("pointer", &pointer), B_OK);
	EXPECT_EQ(int8Value, -8);
	EXPECT_EQ(int16Value, -16000);
	EXPECT_EQ(int32Value, -2000000000);
	EXPECT_EQ(int64Value, -(int64(1) << 60));
	EXPECT_FALSE(boolValue);
	EXPECT_EQ(floatValue, -0.15625f);
	EXPECT_EQ(doubleValue, 1.0 / 3.0);
	EXPECT_EQ(point, BPoint(1.5f, -2));
	EXPECT_EQ(rect, BRect(1, 2, 3, 4));
	EXPECT_EQ(pointer, &marker);

	// The reference still leads to the file.
	entry_ref refCopy;
	ASSERT_EQ(copy.FindRef("ref", &refCopy), B_OK);
	EXPECT_TRUE(refCopy == ref);
	BPath path;
	ASSERT_EQ(BEntry(&refCopy).GetPath(&path), B_OK);
	EXPECT_STREQ(path.Path(), file.c_str());

	BMessage innerCopy;
	ASSERT_EQ(copy.FindMessage("message", &innerCopy), B_OK);
	EXPECT_EQ(innerCopy.what, uint32('INNR'));
	EXPECT_EQ(innerCopy.FindInt32("deep", &int32Value), B_OK);
	EXPECT_EQ(int32Value, 7);

	const void* data = nullptr;
	ssize_t size = 0;
	ASSERT_EQ(copy.FindData("raw", B_RAW_TYPE, &data, &size), B_OK);
	ASSERT_EQ(size, ssize_t(sizeof(raw)));
	EXPECT_EQ(std::memcmp(data, raw, sizeof(raw)), 0);
	bool fixed = true;
	EXPECT_EQ(copy.GetInfo("raw", nullptr, &fixed), B_OK);
	EXPECT_FALSE(fixed);
	ASSERT_EQ(copy.FindData("uint32", B_UINT32_TYPE, &data, &size), B_OK);
	EXPECT_EQ(std::memcmp(data, &unsigned32, sizeof(unsigned32)), 0);

	// The messenger still reaches its handler.
	BMessenger messenger;
	ASSERT_EQ(copy.FindMessenger("messenger", &messenger), B_OK);
	EXPECT_TRUE(messenger == BMessenger(&handler));
	ASSERT_EQ(messenger.SendMessage('back'), B_OK);
	ASSERT_TRUE(BPrivate::SyncLooper(looper, kSyncMicros));
	std::vector<Record> records = journal.Records();
	ASSERT_EQ(records.size(), 1u);
	EXPECT_EQ(records[0].handler, "handler");

	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(&handler);
	looper->Quit();
}

TEST(MessageFlattenTest, TheBytesAreTheDocumentedLittleEndianLayout)
{
	BMessage message('abcd');
	message.AddInt32("n", 0x01020304);
	message.AddPoint("p", BPoint(1, -2));
	const std::vector<unsigned char> expected = {'F', 'M', 'S', 'G',  // magic
		1, 0,                                                         // version
		0, 0,                                                         // flags
		'd', 'c', 'b', 'a',                                           // what, little-endian
		2, 0, 0, 0,                                                   // two fields
		44, 0, 0, 0,                                                  // the fields' bytes
		// "n": int32, fixed size, one value of four bytes.
		'G', 'N', 'O', 'L', 1, 1, 0, 'n', 1, 0, 0, 0, 4, 0, 0, 0, 0x04, 0x03, 0x02, 0x01,
		// "p": a point, fixed size, one value of eight bytes: 1.0f, -2.0f.
		'T', 'N', 'P', 'B', 1, 1, 0, 'p', 1, 0, 0, 0, 8, 0, 0, 0, 0x00, 0x00, 0x80, 0x3f, 0x00,
		0x00, 0x00, 0xc0};
	const std::vector<char> bytes = Flattened(message);
	EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), expected);

	std::vector<char> small(bytes.size() - 1);
	EXPECT_EQ(message.Flatten(small.data(), ssize_t(small.size())), B_BAD_VALUE);
	EXPECT_EQ(message.Flatten(nullptr, 1000), B_BAD_VALUE);
}

TEST(MessageFlattenTest, BytesThatAreNotAMessageLeaveTheMessageAlone)
{
	BMessage sample('smpl');
	sample.AddString("s", "ab");
	sample.AddInt32("n", 5);
	const std::vector<char> good = Flattened(sample);
	// Offsets in `good`: the header is 20 bytes; the field "s" starts with
	// its type at 20, its flags at 24, its name's length at 25, its name at
	// 27, its value count at 28, the value's size at 32 and the value at 36
	// ("ab\0"); the field "n" follows at 39, its name at 46 and its
	// value's size at 51.
	struct Case {
		const char* what;
		std::function<void(std::vector<char>&)> spoil;
	};
	const Case cases[] = {
		{"another magic", [](std::vector<char>& b) { b[0] = 'X'; }},
		{"a later version", [](std::vector<char>& b) { b[4] = 2; }},
		{"unknown header flags", [](std::vector<char>& b) { b[6] = 1; }},
		{"fewer bytes than the fields need", [](std::vector<char>& b) { b[16]--; }},
		{"bytes after the last field",
			[](std::vector<char>& b) {
				b[16]++;
				b.push_back(0);
			}},
		{"unknown field flags", [](std::vector<char>& b) { b[24] = 0x80; }},
		{"a name longer than the field", [](std::vector<char>& b) { b[25] = 100; }},
		{"a field without values", [](std::vector<char>& b) { b[28] = 0; }},
		{"a string without its NUL", [](std::vector<char>& b) { b[38] = 'c'; }},
		{"the same name twice", [](std::vector<char>& b) { b[46] = 's'; }},
		{"an int32 of the wrong size",
			[](std::vector<char>& b) {
				b[51] = 3;
				b[16]--;
				b.erase(b.end() - 1);
			}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::vector<char> bytes = good;
		c.spoil(bytes);
		// Room past the end, as a caller's buffer would have, so that a
		// reader that runs over is caught by its result, not by a crash.
		bytes.resize(bytes.size() + 256, 0);
		BMessage message('keep');
		message.AddBool("kept", true);
		EXPECT_EQ(message.Unflatten(bytes.data()), B_BAD_DATA);
		EXPECT_EQ(message.what, uint32('keep'));
		EXPECT_TRUE(message.HasName("kept"));
		EXPECT_EQ(message.CountNames(B_ANY_TYPE), 1);
	}
	BMessage message('keep');
	EXPECT_EQ(message.Unflatten(static_cast<const char*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(message.Unflatten(static_cast<BDataIO*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(message.Unflatten(good.data()), B_OK);
	EXPECT_EQ(message.what, uint32('smpl'));
}

namespace {

// A stream that hands over at most a few bytes a read, as pipes and sockets
// may.
class TrickleIO : public BDataIO {
public:
	explicit TrickleIO(std::string bytes)
		: fBytes(std::move(bytes))
	{
	}

	ssize_t Read(void* buffer, size_t size) override
	{
		const size_t count = std::min({size, size_t(3), fBytes.size() - fRead});
		std::memcpy(buffer, fBytes.data() + fRead, count);
		fRead += count;
		return ssize_t(count);
	}
	ssize_t Write(const void*, size_t) override { return B_NOT_ALLOWED; }

	size_t Left() const { return fBytes.size() - fRead; }

private:
	std::string fBytes;
	size_t fRead = 0;
};

std::string StringOf(const BMessage& message, const char* name)
{
	const char* text = nullptr;
	return message.FindString(name, &text) == B_OK ? text : "(none)";
}

int32 Int32Of(const BMessage& message, const char* name)
{
	int32 value = -1;
	message.FindInt32(name, &value);
	return value;
}

}  // namespace

TEST(MessageFlattenTest, StreamsCarryMessagesOneAfterAnother)
{
	BMessage first('one ');
	first.AddString("name", "first");
	first.AddInt32("count", 7);
	BMessage second('two ');
	second.AddDouble("ratio", 0.25);

	// Two messages back to back in memory, then read back in order.
	BMallocIO memory;
	ssize_t size = 0;
	ASSERT_EQ(first.Flatten(&memory, &size), B_OK);
	EXPECT_EQ(size, first.FlattenedSize());
	ASSERT_EQ(second.Flatten(&memory), B_OK);
	EXPECT_EQ(memory.BufferLength(), size_t(first.FlattenedSize() + second.FlattenedSize()));
	memory.Seek(0, SEEK_SET);
	BMessage read;
	ASSERT_EQ(read.Unflatten(&memory), B_OK);
	EXPECT_EQ(read.what, uint32('one '));
	EXPECT_EQ(StringOf(read, "name"), "first");
	EXPECT_EQ(Int32Of(read, "count"), 7);
	ASSERT_EQ(read.Unflatten(&memory), B_OK);
	EXPECT_EQ(read.what, uint32('two '));
	double ratio = 0;
	EXPECT_EQ(read.FindDouble("ratio", &ratio), B_OK);
	EXPECT_EQ(ratio, 0.25);
	EXPECT_EQ(read.Unflatten(&memory), B_BAD_DATA);  // at the end

	// A file, as settings are kept.
	TemporaryFolder folder;
	const std::string path = folder / "settings";
	{
		BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		ASSERT_EQ(first.Flatten(&file), B_OK);
	}
	BFile file(path.c_str(), B_READ_ONLY);
	ASSERT_EQ(read.Unflatten(&file), B_OK);
	EXPECT_EQ(StringOf(read, "name"), "first");

	// A stream that gives a few bytes at a time, with more behind the
	// message: exactly the message is read.
	std::string bytes(size_t(first.FlattenedSize()), '\0');
	ASSERT_EQ(first.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	TrickleIO trickle(bytes + "behind");
	ASSERT_EQ(read.Unflatten(&trickle), B_OK);
	EXPECT_EQ(Int32Of(read, "count"), 7);
	EXPECT_EQ(trickle.Left(), 6u);

	// Cut short, or announcing far more than the stream holds (4 GiB), the
	// message read into is left as it was.
	std::string huge = bytes;
	huge.replace(16, 4, "\xff\xff\xff\xff");
	for (const std::string& broken : {bytes.substr(0, bytes.size() - 1), huge}) {
		TrickleIO stream(broken);
		BMessage kept('keep');
		EXPECT_EQ(kept.Unflatten(&stream), B_BAD_DATA);
		EXPECT_EQ(kept.what, uint32('keep'));
	}
}

TEST(MessageFlattenTest, AReferenceWhoseFolderIsGoneStaysAReferenceThatFails)
{
	entry_ref ref;
	{
		TemporaryFolder folder;
		folder.MakeFile("file.txt");
		ASSERT_EQ(BEntry((folder / "file.txt").c_str()).GetRef(&ref), B_OK);
	}
	BMessage message;
	message.AddRef("ref", &ref);
	BMessage copy = Unflattened(Flattened(message));
	entry_ref refCopy;
	ASSERT_EQ(copy.FindRef("ref", &refCopy), B_OK);
	EXPECT_TRUE(refCopy == ref);
	EXPECT_EQ(BEntry(&refCopy).InitCheck(), BEntry(&ref).InitCheck());
	EXPECT_NE(BEntry(&refCopy).InitCheck(), B_OK);
}
