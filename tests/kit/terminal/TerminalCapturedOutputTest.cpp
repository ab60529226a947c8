/*
 * Checks that captured output gives back exactly the bytes appended, in order, even while another
 * thread is still appending. Both tests append a numbered text in pieces, have WriteTo copy the
 * capture to an in-memory file and compare that with the text.
 */
#include "CapturedOutput.h"

#include "Watchdog.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

using BPrivate::CapturedOutput;

namespace {

// What WriteTo writes, read back through an in-memory file.
std::string Written(const CapturedOutput& output)
{
	int fd = memfd_create("captured", 0);
	if (fd < 0)
		return "memfd_create failed";
	output.WriteTo(fd);
	std::string text;
	char buffer[4096];
	ssize_t length;
	// Writing and reading share the descriptor's offset, so without this the read would start at
	// the end.
	lseek(fd, 0, SEEK_SET);
	while ((length = read(fd, buffer, sizeof buffer)) > 0)
		text.append(buffer, length);
	close(fd);
	return text;
}

// Text whose every byte says where it belongs, so that a lost, doubled or
// reordered piece shows.
std::string Numbered(size_t length)
{
	std::string text;
	for (size_t i = 0; text.size() < length; i++)
		text += std::to_string(i) + (i % 10 == 9 ? "\n" : " ");
	// The last number may overshoot the length and is cut off.
	text.resize(length);
	return text;
}

}  // namespace

TEST(TerminalCapturedOutputTest, KeepsEveryByteInOrder)
{
	const std::string text = Numbered(100000);
	// Pieces of awkward sizes, so that appends straddle the chunk ends.
	const size_t pieces[] = {1, 7, 4095, 16383, 16384, 16385, 3};
	CapturedOutput output;
	EXPECT_EQ(Written(output), "");
	size_t offset = 0;
	for (size_t i = 0; offset < text.size(); i++) {
		size_t length = std::min(pieces[i % std::size(pieces)], text.size() - offset);
		output.Append(text.data() + offset, length);
		offset += length;
	}
	EXPECT_EQ(output.Size(), text.size());
	// Compared inside EXPECT_TRUE, so that a failure does not print 100000 bytes twice.
	EXPECT_TRUE(Written(output) == text);
}

TEST(TerminalCapturedOutputTest, ReadingWhileAppendingSeesAPrefix)
{
	Watchdog dog(std::chrono::seconds(20), "captured output reader");
	const std::string text = Numbered(300000);
	CapturedOutput output;
	std::thread writer([&] {
		for (size_t offset = 0; offset < text.size(); offset += 1000)
			output.Append(text.data() + offset, std::min<size_t>(1000, text.size() - offset));
	});
	size_t seen = 0;
	bool prefix = true;
	while (seen < text.size() && prefix) {
		std::string written = Written(output);
		// Each reading must be at least as long as the one before and match the start of the text;
		// one longer than the text compares unequal.
		prefix = written.size() >= seen && text.compare(0, written.size(), written) == 0;
		seen = written.size();
	}
	// Joined before the last check, which needs every append done, and before the locals that the
	// thread refers to go away.
	writer.join();
	EXPECT_TRUE(prefix) << "a reader saw bytes that were not the start of what was appended";
	EXPECT_TRUE(Written(output) == text);
}
