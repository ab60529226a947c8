#pragma once
// ScriptReply: how the kit's handlers answer scripting messages. A request
// that was done gets B_REPLY with "error" B_OK and, for B_GET_PROPERTY and
// B_COUNT_PROPERTIES, its "result"; one that could not be done gets
// B_MESSAGE_NOT_UNDERSTOOD with the "error" and a "message" that says why.
#include <Message.h>
#include <SupportDefs.h>

#include <string>

class BPropertyInfo;

namespace BPrivate {

void ReplyDone(BMessage* message, BMessage& reply);
void ReplyFailed(BMessage* message, status_t error, const std::string& why);
// The reply when no handler takes the current specifier for the command.
void ReplyNotUnderstood(BMessage* message, const char* property);

// The message's current specifier, as a handler's MessageReceived asks
// for it.
struct CurrentSpecifier {
	explicit CurrentSpecifier(const BMessage* message);

	bool valid = false;
	int32 index = -1;
	BMessage specifier;
	int32 form = 0;
	const char* property = nullptr;

	// Whether it is the property, named directly, for the command.
	bool Is(const BMessage* message, const char* name, uint32 command) const;
};

// The "data" of a B_SET_PROPERTY of the type; a failure is answered.
bool SetData(BMessage* message, const char** value, const char* what);
bool SetData(BMessage* message, int32* value, const char* what);
bool SetData(BMessage* message, bool* value, const char* what);
bool SetData(BMessage* message, BRect* value, const char* what);

// Adds the suite's name under "suites" and its properties, flattened,
// under "messages", as GetSupportedSuites does.
status_t AddSuite(BMessage* data, const char* suite, const BPropertyInfo& properties);

}  // namespace BPrivate
