#pragma once
// MessageFormat: the flattened form of a message (described in Message.h),
// written and read whatever the host.
#include <DataIO.h>
#include <SupportDefs.h>

#include <string>

class BMessage;

namespace BPrivate {

struct MessageBody;

class MessageFormat {
public:
	// Appends the flattened form of the message.
	static void Flatten(const BMessage& message, std::string& out);
	// Replaces the message's code and fields with those of the flattened
	// message at bytes, as long as its header announces. B_BAD_DATA, and the
	// message unchanged, when the bytes are not a message of this form.
	static status_t Unflatten(const char* bytes, BMessage* message);
	// The same for bytes that must be exactly one flattened message, such
	// as another program sent: B_BAD_DATA for any other size.
	static status_t Unflatten(const char* bytes, size_t size, BMessage* message);
	// The size of the flattened message that starts the bytes, as its
	// header says; 0 when they do not start with a header, or hold less.
	static size_t SizeAt(const char* bytes, size_t available);
	// Reads the bytes of one flattened message from the stream, no more;
	// B_BAD_DATA when the stream ends first or holds no message.
	static status_t Read(BDataIO* stream, std::string* bytes);

private:
	// Reads a flattened message of exactly `size` bytes.
	static status_t Unflatten(const char* bytes, size_t size, uint32* what, MessageBody* body);
};

}  // namespace BPrivate
