// The file URIs that desktop programs drag files as: each line read into a
// local path, or left out with the reason; the kit's own list written so
// that it reads back the same. And what a drop's bytes make: a kit
// message only from bytes that unflatten as one, files as B_SIMPLE_DATA.
#include <AppDefs.h>
#include <Entry.h>
#include <Message.h>
#include <Path.h>

#include "TemporaryFolder.h"
#include "UriList.h"
#include "X11DragDrop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using BPrivate::UriList;
using BPrivate::X11DragDrop;

// Feeds each line to UriList::Read on its own and expects either one path or one refusal, never
// both. An empty host, localhost and the machine's own name in any case count as local.
TEST(UriList, ReadsFileUrisOfThisMachineAndSaysWhyOthersAreLeftOut)
{
	const struct {
		const char* line;
		const char* path;    // nullptr: left out
		const char* reason;  // why, when left out
	} cases[] = {
		{"file:///home/user/a.txt", "/home/user/a.txt", nullptr},
		{"file://localhost/home/user/a.txt", "/home/user/a.txt", nullptr},
		{"file://thishost/a", "/a", nullptr},
		{"FILE://ThisHost/a", "/a", nullptr},
		{"file:///with%20space/100%25", "/with space/100%", nullptr},
		{"file:///%c3%bc%E2%98%83", "/\xc3\xbc\xe2\x98\x83", nullptr},
		{"file:///a.txt?query#fragment", "/a.txt", nullptr},
		{"file://otherhost/a", nullptr, "a file of another machine"},
		{"https://example.com/a", nullptr, "not a file"},
		{"file:relative", nullptr, "not a file"},
		{"file://hostonly", nullptr, "no path"},
		{"file:///bad%2", nullptr, "a badly encoded name"},
		{"file:///bad%g0", nullptr, "a badly encoded name"},
		{"file:///nul%00byte", nullptr, "a badly encoded name"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.line);
		// The host name is passed in, so the outcome does not depend on the machine that runs the
		// test.
		const UriList::Paths read = UriList::Read(std::string(c.line) + "\r\n", "thishost");
		if (c.path != nullptr) {
			EXPECT_EQ(read.paths, std::vector<std::string>{c.path});
			EXPECT_TRUE(read.refused.empty());
		} else {
			EXPECT_TRUE(read.paths.empty());
			ASSERT_EQ(read.refused.size(), 1u);
			// The refusal quotes the line as it came, still encoded but without its CR LF.
			EXPECT_EQ(read.refused[0].uri, c.line);
			EXPECT_EQ(read.refused[0].reason, c.reason);
		}
	}
}

TEST(UriList, CommentsBlankLinesAndLineEndsAreNoEntries)
{
	// Mixes CR LF, a bare LF and a last line with no end at all; the line of two spaces counts as
	// blank.
	const UriList::Paths read
		= UriList::Read("# a comment\r\n\r\nfile:///a\nfile:///b\r\n  \r\nfile:///c", "host");
	EXPECT_EQ(read.paths, (std::vector<std::string>{"/a", "/b", "/c"}));
	EXPECT_TRUE(read.refused.empty());
}

TEST(UriList, WhatItWritesReadsBackTheSame)
{
	// Each name holds something that would not survive unescaped: a bare # or ? would end the path
	// early, as in the first test, and the %pe of "%percent" would be a badly encoded name.
	const std::vector<std::string> paths
		= {"/plain", "/with space/and%percent", "/\xc3\xbcn\xc3\xaf \xe2\x98\x83", "/a#b?c&d+e"};
	const std::string list = UriList::Write(paths);
	EXPECT_EQ(list.find(' '), std::string::npos) << list;
	EXPECT_EQ(UriList::Read(list, "host").paths, paths);
}

// Flattens a message and takes it back whole, then offers damaged copies of the same bytes, each
// of which must be refused with a reason or still unflatten as a message.
TEST(DropBytes, AKitMessageOnlyFromBytesThatAreOne)
{
	BMessage sent('dmsg');
	sent.AddString("label", "a label");
	sent.AddInt32("count", 3);
	std::string bytes(size_t(sent.FlattenedSize()), '\0');
	ASSERT_EQ(sent.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);

	std::string why;
	std::vector<std::string> notes;
	std::unique_ptr<BMessage> taken
		= X11DragDrop::MessageFromDrop(X11DragDrop::kMessageType, bytes, &why, &notes);
	ASSERT_NE(taken, nullptr) << why;
	EXPECT_EQ(taken->what, uint32('dmsg'));
	EXPECT_STREQ(taken->GetString("label", ""), "a label");
	EXPECT_EQ(taken->GetInt32("count", 0), 3);

	// Cut short anywhere, with its sizes made too large, or not a message
	// at all: refused.
	std::vector<std::string> broken;
	// Lengths 0, 3, 6 and so on, so the empty drop is among them and the whole message is not.
	for (size_t length = 0; length < bytes.size(); length += 3)
		broken.push_back(bytes.substr(0, length));
	std::string inflated = bytes;
	// Each copy keeps the full length and has one byte overwritten, so a size field that is hit no
	// longer fits the bytes that follow.
	for (size_t at = 4; at < inflated.size(); at += 7) {
		std::string one = inflated;
		one[at] = '\xff';
		broken.push_back(one);
	}
	broken.push_back("not a message");
	for (const std::string& bad : broken) {
		// Cleared each time, or the reason for the last refusal would pass for this one's.
		why.clear();
		std::unique_ptr<BMessage> refused
			= X11DragDrop::MessageFromDrop(X11DragDrop::kMessageType, bad, &why, &notes);
		// The overwritten byte may fall in the label's text, for example, and do no harm. Only a
		// copy of full length may be accepted, so a shortened one that got here would fail.
		if (refused != nullptr) {
			// A change that leaves a well-formed message is one.
			EXPECT_EQ(bad.size(), bytes.size());
			continue;
		}
		EXPECT_NE(why, "");
	}
	// One byte short is checked by itself because the steps of three reach that length only when
	// it is a multiple of three.
	EXPECT_EQ(X11DragDrop::MessageFromDrop(
				  X11DragDrop::kMessageType, bytes.substr(0, bytes.size() - 1), &why, &notes),
		nullptr);
	EXPECT_EQ(why, "a dropped message that is not a message of the kit was refused");
}

// Drops three entries of which only the first can become a ref: a file that exists, a path with
// nothing there, and a URI that is no file.
TEST(DropBytes, FilesAreASimpleDataMessageOfRefsAndTheRestIsNoted)
{
	TemporaryFolder folder("drop-bytes");
	ASSERT_FALSE(folder.Path().empty());
	const std::string file = folder.Path() + "/a file.txt";
	// The temporary stream closes at the end of this statement, so the file is on disk before the
	// drop is read.
	std::ofstream(file) << "x";
	std::string why;
	std::vector<std::string> notes;
	std::unique_ptr<BMessage> taken = X11DragDrop::MessageFromDrop("text/uri-list",
		UriList::Write({file, folder.Path() + "/gone"}) + "mailto:someone@example.com\r\n", &why,
		&notes);
	ASSERT_NE(taken, nullptr) << why;
	EXPECT_EQ(taken->what, uint32(B_SIMPLE_DATA));
	entry_ref ref;
	ASSERT_EQ(taken->FindRef("refs", 0, &ref), B_OK);
	EXPECT_STREQ(BPath(&ref).Path(), file.c_str());
	// The missing file gets no ref, not even one that leads nowhere; it appears in the notes
	// instead.
	EXPECT_NE(taken->FindRef("refs", 1, &ref), B_OK);
	// The notes do not follow the drop's order: the line that is no file URI comes first, though
	// it was dropped last, and the path that does not exist second.
	ASSERT_EQ(notes.size(), 2u);
	EXPECT_NE(
		notes[0].find("mailto:someone@example.com was left out: not a file"), std::string::npos)
		<< notes[0];
	EXPECT_NE(notes[1].find(folder.Path() + "/gone was left out"), std::string::npos) << notes[1];

	// Nothing left to take: refused.
	notes.clear();
	EXPECT_EQ(
		X11DragDrop::MessageFromDrop("text/uri-list", "https://example.com/\r\n", &why, &notes),
		nullptr);
	EXPECT_EQ(why, "a drop with no file of this machine was refused");
	// One byte over the limit. The x's are no file URI either, so the reason checked below shows
	// that it was the size that had the drop refused.
	EXPECT_EQ(X11DragDrop::MessageFromDrop(
				  "text/uri-list", std::string(X11DragDrop::kLargestDrop + 1, 'x'), &why, &notes),
		nullptr);
	EXPECT_EQ(why, "a drop of more than 64 MiB was refused");
}

}  // namespace
