#pragma once
// ClipboardText: text on a clipboard, as the text controls cut, copy and
// paste it: the clipboard's "text/plain" data (B_MIME_TYPE), which the
// display's desktop clipboard follows for the "system" one.
#include <string>
#include <string_view>

class BClipboard;

namespace BPrivate {

// Makes the text the clipboard's whole content; false when the clipboard
// is null or could not be locked or committed.
bool PutClipboardText(BClipboard* clipboard, std::string_view text);
// The clipboard's text; false when it holds none.
bool GetClipboardText(BClipboard* clipboard, std::string* text);

// What a text pasted into a one-line field becomes. A copied line often
// ends with its line break, and lines copied together are words of one
// phrase to whoever pastes them: line breaks at either end go, each break
// between lines ("\n", "\r\n" or "\r") and each tab becomes a space, and
// other control characters are left out, as they are when typed.
std::string OneLineText(std::string_view text);

}  // namespace BPrivate
