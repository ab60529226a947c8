/*
 * Exchanges plain text with a clipboard, holding its lock throughout each access, and flattens
 * text of several lines into one.
 */
#include "ClipboardText.h"

#include <Clipboard.h>
#include <Message.h>
#include <TypeConstants.h>

#include "CaretKeys.h"

namespace BPrivate {

namespace {

constexpr const char* kTextType = "text/plain";

bool IsLineBreak(char c)
{
	return c == '\n' || c == '\r';
}

}  // namespace

bool PutClipboardText(BClipboard* clipboard, std::string_view text)
{
	if (clipboard == nullptr || !clipboard->Lock())
		return false;
	// Empties the clipboard's message first, so that no data of an earlier copy stays beside the
	// new text.
	clipboard->Clear();
	clipboard->Data()->AddData(kTextType, B_MIME_TYPE, text.data(), ssize_t(text.size()));
	const bool committed = clipboard->Commit() == B_OK;
	clipboard->Unlock();
	return committed;
}

bool GetClipboardText(BClipboard* clipboard, std::string* text)
{
	if (clipboard == nullptr || !clipboard->Lock())
		return false;
	const void* data = nullptr;
	ssize_t length = 0;
	const bool found = clipboard->Data()->FindData(kTextType, B_MIME_TYPE, &data, &length) == B_OK;
	// The bytes found belong to the clipboard's message, so they are copied before unlocking; a
	// null text only asks whether there is any.
	if (found && text != nullptr)
		text->assign(static_cast<const char*>(data), size_t(length));
	clipboard->Unlock();
	return found;
}

std::string OneLineText(std::string_view text)
{
	while (!text.empty() && IsLineBreak(text.front()))
		text.remove_prefix(1);
	while (!text.empty() && IsLineBreak(text.back()))
		text.remove_suffix(1);
	std::string line;
	line.reserve(text.size());
	// Inner breaks and tabs become a space each: "a\r\nb\tc" reaches TypedText() as "a b c".
	for (size_t i = 0; i < text.size(); i++) {
		if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
			continue;  // the "\n" after it stands for the pair
		line += IsLineBreak(text[i]) || text[i] == '\t' ? ' ' : text[i];
	}
	return TypedText(line, 0);
}

}  // namespace BPrivate
