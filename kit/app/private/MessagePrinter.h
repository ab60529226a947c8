#pragma once
// MessagePrinter: the text BMessage::PrintToStream shows, the code and every
// field with its values, nested messages indented inside their field.
#include <string>

class BMessage;

namespace BPrivate {

class MessagePrinter {
public:
	// Appends the message's text at the given depth of nesting, without a
	// newline after its closing brace.
	static void Print(const BMessage& message, int depth, std::string& out);
};

}  // namespace BPrivate
