#pragma once
// DesktopClipboard: the clipboard of the desktop that a display shows on,
// which programs not built on the kit use too: plain text (UTF-8) only. A
// display that has one hands it out (DisplayHost::Clipboard), and the
// "system" BClipboard keeps the two in step:
// - a commit that holds "text/plain" data puts that text on the desktop's;
// - a Lock takes in text that another program has put on the desktop's
//   since, as a commit of its own ("text/plain", B_MIME_TYPE), for every kit
//   application of the user to see.
// Called from any thread, with the BClipboard locked.
#include <optional>
#include <string>

namespace BPrivate {

class DesktopClipboard {
public:
	virtual ~DesktopClipboard() = default;

	virtual void Publish(const std::string& text) = 0;
	// The text that another program has put on the desktop's clipboard since
	// the last Publish or TakeNew; nothing when there is none, or when the
	// desktop cannot tell.
	virtual std::optional<std::string> TakeNew() = 0;
};

}  // namespace BPrivate
