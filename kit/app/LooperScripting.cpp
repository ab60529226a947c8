// BLooper's part in scripting: finding the handler a message's specifiers
// name.
#include <Looper.h>

#include <Message.h>

#include "ScriptReply.h"

BHandler* BLooper::_ResolveSpecifiers(BMessage* message, BHandler* target)
{
	type_code type = 0;
	int32 specifiers = 0;
	message->GetInfo("specifiers", &type, &specifiers);
	// Each step either pops a specifier or moves to another handler; so
	// many steps without a change mean handlers that pass the message
	// round.
	const size_t steps = (size_t(specifiers) + 1) * (fHandlers.size() + 1);
	for (size_t step = 0; step < steps; step++) {
		int32 index = -1;
		BMessage specifier;
		int32 form = 0;
		const char* property = nullptr;
		if (message->GetCurrentSpecifier(&index, &specifier, &form, &property) != B_OK)
			return target;
		BHandler* next = target->ResolveSpecifier(message, index, &specifier, form, property);
		if (next == nullptr || next == target)
			return next;
		if (next->Looper() != this) {
			BPrivate::ReplyFailed(message, B_BAD_VALUE,
				std::string("the specifier \"") + (property != nullptr ? property : "")
					+ "\" named a handler of another looper");
			return nullptr;
		}
		target = next;
	}
	BPrivate::ReplyFailed(message, B_BAD_SCRIPT_SYNTAX,
		"the handlers passed the specifiers round without resolving them");
	return nullptr;
}
