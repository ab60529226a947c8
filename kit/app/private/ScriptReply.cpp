/*
 * Builds and sends the answers to scripting requests, and reads the specifier and data such
 * requests carry. ReplyNotUnderstood and a failing SetData both end in ReplyFailed, so once
 * SetData returns false the request has had its reply and the handler should just stop.
 */
#include "ScriptReply.h"

#include <AppDefs.h>
#include <Errors.h>
#include <PropertyInfo.h>

#include <cstring>

namespace BPrivate {

void ReplyDone(BMessage* message, BMessage& reply)
{
	// Replaces whatever code the reply had. A "result" has to be in the reply before this call,
	// since it is sent here.
	reply.what = B_REPLY;
	reply.AddInt32("error", B_OK);
	message->SendReply(&reply);
}

void ReplyFailed(BMessage* message, status_t error, const std::string& why)
{
	BMessage reply(B_MESSAGE_NOT_UNDERSTOOD);
	reply.AddInt32("error", error);
	reply.AddString("message", why.c_str());
	message->SendReply(&reply);
}

void ReplyNotUnderstood(BMessage* message, const char* property)
{
	std::string why = "Didn't understand the specifier(s)";
	if (property != nullptr)
		why += std::string(": no handler takes \"") + property + "\" for this command";
	ReplyFailed(message, B_BAD_SCRIPT_SYNTAX, why);
}

CurrentSpecifier::CurrentSpecifier(const BMessage* message)
{
	valid = message->GetCurrentSpecifier(&index, &specifier, &form, &property) == B_OK;
}

bool CurrentSpecifier::Is(const BMessage* message, const char* name, uint32 command) const
{
	// The null test comes before strcmp, which cannot take a null pointer.
	return valid && form == B_DIRECT_SPECIFIER && property != nullptr && strcmp(property, name) == 0
		&& message->what == command;
}

namespace {

// Each SetData overload passes its own typed lookup as find, so the failure reply is worded in one
// place. With "the title" and "a string" it reads: cannot set the title: the "data" field must
// hold a string.
template <typename T, typename Find>
bool SetDataOf(BMessage* message, T* value, const char* what, const char* type, Find find)
{
	if (find(value) == B_OK)
		return true;
	ReplyFailed(message, B_BAD_VALUE,
		std::string("cannot set ") + what + ": the \"data\" field must hold " + type);
	return false;
}

}  // namespace

bool SetData(BMessage* message, const char** value, const char* what)
{
	return SetDataOf(message, value, what, "a string",
		[&](const char** into) { return message->FindString("data", into); });
}

bool SetData(BMessage* message, int32* value, const char* what)
{
	return SetDataOf(message, value, what, "an int32",
		[&](int32* into) { return message->FindInt32("data", into); });
}

bool SetData(BMessage* message, bool* value, const char* what)
{
	return SetDataOf(message, value, what, "a bool",
		[&](bool* into) { return message->FindBool("data", into); });
}

bool SetData(BMessage* message, BRect* value, const char* what)
{
	return SetDataOf(message, value, what, "a rectangle",
		[&](BRect* into) { return message->FindRect("data", into); });
}

status_t AddSuite(BMessage* data, const char* suite, const BPropertyInfo& properties)
{
	status_t status = data->AddString("suites", suite);
	// If AddFlat fails, the suite's name added above stays in data.
	return status == B_OK ? data->AddFlat("messages", &properties) : status;
}

}  // namespace BPrivate
