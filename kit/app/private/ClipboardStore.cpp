/*
 * Keeps a named clipboard's clip in a file of the user's folder, a fixed header before the
 * flattened message. A file that is missing, too short or without the magic reads as an empty
 * clip. Write reads the current count and stores the next within one opening of the folder, whose
 * lock spans both steps.
 */
#include "ClipboardStore.h"

#include "UserFolder.h"

#include <cstring>

namespace BPrivate {

namespace {

// The file: this magic, the count (uint32) and the source (int32), both
// little-endian, then the flattened message.
constexpr char kMagic[4] = {'T', 'W', 'C', 'B'};
constexpr size_t kHeaderSize = 12;
// What the user copies may be large, but not without end.
constexpr size_t kMaxFileSize = 64 * 1024 * 1024;

uint32 ReadNumber(const std::string& bytes, size_t offset)
{
	uint32 value = 0;
	// From the highest byte down: the bytes 01 02 00 00 give 0x201. Without the uint8 cast a byte
	// above 0x7f could be sign-extended.
	for (int i = 3; i >= 0; i--)
		value = (value << 8) | uint8(bytes[offset + size_t(i)]);
	return value;
}

void AppendNumber(std::string& bytes, uint32 value)
{
	for (int i = 0; i < 4; i++)
		bytes += char((value >> (8 * i)) & 0xff);
}

ClipboardClip ReadClip(const UserFolder& folder, const std::string& name)
{
	std::optional<std::string> bytes = folder.Read(name.c_str(), kMaxFileSize);
	if (!bytes || bytes->size() < kHeaderSize || std::memcmp(bytes->data(), kMagic, 4) != 0)
		return ClipboardClip();
	return ClipboardClip{
		ReadNumber(*bytes, 4), pid_t(int32(ReadNumber(*bytes, 8))), bytes->substr(kHeaderSize)};
}

std::string FileNameFor(const std::string& name)
{
	std::string escaped = UserFolder::EscapedName(name);
	// Escaped names hold no "=", so the prefix keeps this apart from a signature's file.
	return escaped.empty() ? escaped : "clipboard=" + escaped;
}

}  // namespace

ClipboardStore::ClipboardStore(const std::string& name)
	: fFileName(FileNameFor(name))
{
}

ClipboardClip ClipboardStore::Read() const
{
	std::string why;
	UserFolder folder(UserFolder::kRead, why);
	if (fFileName.empty() || !folder.IsOpen())
		return ClipboardClip();
	return ReadClip(folder, fFileName);
}

status_t ClipboardStore::Write(
	const std::string& message, pid_t source, std::optional<uint32> expected, uint32* count) const
{
	if (fFileName.empty())
		return B_NAME_TOO_LONG;
	std::string why;
	UserFolder folder(UserFolder::kWrite, why);
	if (!folder.IsOpen())
		return B_NOT_ALLOWED;
	uint32 current = ReadClip(folder, fFileName).count;
	// A mismatch returns before anything is written; a missing or damaged file counts as 0.
	if (expected && *expected != current)
		return B_ERROR;
	// 0 means that nothing has been committed: a count that wraps skips it.
	uint32 next = current + 1 != 0 ? current + 1 : 1;
	std::string bytes(kMagic, sizeof kMagic);
	AppendNumber(bytes, next);
	AppendNumber(bytes, uint32(int32(source)));
	bytes += message;
	int error = folder.Write(fFileName, bytes);
	if (error != 0)
		return B_FROM_POSIX_ERROR(error);
	// Set only once the file is written.
	if (count != nullptr)
		*count = next;
	return B_OK;
}

}  // namespace BPrivate
