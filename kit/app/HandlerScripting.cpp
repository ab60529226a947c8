// BHandler's scripting: resolving specifiers and its own properties.
#include <Handler.h>

#include <AppDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <PropertyInfo.h>

#include "ScriptReply.h"

namespace {

// The empty last entry ends the table. _ScriptHandler tests for the same three names, so a
// property added here needs an answer there.
property_info sHandlerProperties[] = {
	{"Suites", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The suites the handler takes.", 0, {}, {},
		{}},
	{"Messenger", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER}, "A messenger for the handler.", 0,
		{B_MESSENGER_TYPE}, {}, {}},
	{"InternalName", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The handler's name.", 0,
		{B_STRING_TYPE}, {}, {}},
	{},
};

}  // namespace

BHandler* BHandler::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	BPropertyInfo properties(sHandlerProperties);
	// Returning this ends the resolving; the message is then dispatched and _ScriptHandler answers
	// it from MessageReceived.
	if (properties.FindMatch(message, index, specifier, what, property) >= 0)
		return this;
	// The sender is answered here, and the nullptr keeps the looper from dispatching the message
	// as well.
	BPrivate::ReplyNotUnderstood(message, property);
	return nullptr;
}

status_t BHandler::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	return BPrivate::AddSuite(data, "suite/vnd.Be-handler", BPropertyInfo(sHandlerProperties));
}

bool BHandler::_ScriptHandler(BMessage* message)
{
	if (message->what == B_GET_SUPPORTED_SUITES) {
		BMessage reply;
		// The call is virtual, so the reply also lists the suites a subclass adds.
		status_t status = GetSupportedSuites(&reply);
		if (status == B_OK)
			BPrivate::ReplyDone(message, reply);
		else
			BPrivate::ReplyFailed(message, status, "cannot list the handler's suites");
		return true;
	}
	const BPrivate::CurrentSpecifier current(message);
	BMessage reply;
	// Getting "Suites" gives the same content as B_GET_SUPPORTED_SUITES, only asked for through a
	// specifier.
	if (current.Is(message, "Suites", B_GET_PROPERTY)) {
		status_t status = GetSupportedSuites(&reply);
		if (status != B_OK) {
			BPrivate::ReplyFailed(message, status, "cannot list the handler's suites");
			return true;
		}
	} else if (current.Is(message, "Messenger", B_GET_PROPERTY)) {
		reply.AddMessenger("result", BMessenger(this));
	} else if (current.Is(message, "InternalName", B_GET_PROPERTY)) {
		reply.AddString("result", Name() != nullptr ? Name() : "");
	} else {
		// Nothing has been sent at this point, so MessageReceived can pass the message to the next
		// handler.
		return false;
	}
	BPrivate::ReplyDone(message, reply);
	return true;
}
