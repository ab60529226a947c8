#pragma once
// ClipboardStore: a named clipboard's content, shared by the user's
// processes: a file in the user's folder (UserFolder), "clipboard=" and the
// name escaped. It holds the clip's count (1 for the first commit, one more
// for each after it), the process that committed it and the message,
// flattened. A commit replaces the file whole, under the folder's lock, so
// that no two commits get the same count and a reader sees one clip or the
// next, never a mixture.
#include <SupportDefs.h>

#include <optional>
#include <string>
#include <sys/types.h>

namespace BPrivate {

struct ClipboardClip {
	uint32 count = 0;     // 0 while nothing has been committed
	pid_t source = 0;     // the process that committed it; 0 for none
	std::string message;  // flattened; empty while there is none
};

class ClipboardStore {
public:
	explicit ClipboardStore(const std::string& name);

	// The clip now; an empty one when nothing has been committed, or the
	// store cannot be read or holds no clip.
	ClipboardClip Read() const;
	// Puts the flattened message in as the next clip from the source. With
	// expected, only while the count is still that one (B_ERROR otherwise).
	// B_OK with the new count; the folder's error when it cannot be written.
	status_t Write(const std::string& message, pid_t source, std::optional<uint32> expected,
		uint32* count) const;

private:
	std::string fFileName;  // empty when the name cannot be a file's
};

}  // namespace BPrivate
