// BApplication's scripting: its windows and its name.
#include <Application.h>

#include <AppDefs.h>
#include <Message.h>
#include <PropertyInfo.h>

#include "LooperState.h"
#include "ScriptReply.h"

#include <cstring>
#include <string>

using BPrivate::LooperState;

namespace {

// BPropertyInfo is given no length, so the empty last entry must stay to end the table.
// ResolveSpecifier and GetSupportedSuites both read the table, so what is listed is also what is
// accepted; _ScriptApplication compares the names on its own and has to change along with it.
property_info sApplicationProperties[] = {
	{"Window", {}, {B_INDEX_SPECIFIER, B_REVERSE_INDEX_SPECIFIER, B_NAME_SPECIFIER},
		"The application's windows, by index or title.", 0, {}, {}, {}},
	{"Window", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER}, "How many windows there are.", 0,
		{B_INT32_TYPE}, {}, {}},
	{"Name", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The application's name.", 0, {B_STRING_TYPE},
		{}, {}},
	{},
};

// How long a window may keep its lock before a search by title passes it
// by, rather than wait on a window that waits on the application.
constexpr bigtime_t kTitleLockTimeout = 1000000;

}  // namespace

// Returns this for a property the application answers itself and leaves unknown ones to BLooper.
// For a window it returns nullptr, because by then the message has been posted on or answered with
// an error.
BHandler* BApplication::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	BPropertyInfo properties(sApplicationProperties);
	if (properties.FindMatch(message, index, specifier, what, property) < 0)
		return BLooper::ResolveSpecifier(message, index, specifier, what, property);
	if (strcmp(property, "Window") != 0 || what == B_DIRECT_SPECIFIER)
		return this;

	// A copy of the list, so the search does not depend on windows coming or going meanwhile. The
	// entries link only weakly to a looper's state, which may be gone by the time it is wanted.
	const auto windows = _Windows();
	std::shared_ptr<LooperState> state;
	BLooper* window = nullptr;
	if (what == B_NAME_SPECIFIER) {
		const char* title = specifier->GetString("name", "");
		for (const auto& [candidate, weak] : windows) {
			std::shared_ptr<LooperState> candidateState = weak.lock();
			if (candidateState == nullptr || candidateState->Lock(kTitleLockTimeout) != B_OK)
				continue;
			// The window's looper is named by its title.
			BLooper* looper = candidateState->Looper();
			// The nullptr checks must come before strcmp; Name() gives nullptr for a looper
			// without a name.
			const bool found = looper != nullptr && looper->Name() != nullptr
				&& strcmp(looper->Name(), title) == 0;
			candidateState->Unlock();
			if (found) {
				state = candidateState;
				window = candidate;
				break;
			}
		}
		if (window == nullptr) {
			BPrivate::ReplyFailed(message, B_NAME_NOT_FOUND,
				std::string("the application has no window titled \"") + title + "\"");
			return nullptr;
		}
	} else {
		// A missing index becomes -1, which is refused below either way: with 3 windows it stays
		// -1, or, counted from the end, becomes 3 - (-1) = 4.
		int32 at = specifier->GetInt32("index", -1);
		// Counted from the end, 1 is the last window: with 3 windows, 1 gives 2 and 3 gives 0,
		// while 0 gives 3 and is out of range.
		if (what == B_REVERSE_INDEX_SPECIFIER)
			at = int32(windows.size()) - at;
		// The range test must come first, as the entry is read in the same condition. A window
		// whose state has gone is reported as a bad index too.
		if (at < 0 || at >= int32(windows.size())
			|| (state = windows[at].second.lock()) == nullptr) {
			BPrivate::ReplyFailed(message, B_BAD_INDEX,
				"the application has no window at index "
					+ std::to_string(specifier->GetInt32("index", -1)));
			return nullptr;
		}
		window = windows[at].first;
	}
	// The window resolves the rest on its own thread; the copy keeps the
	// sender's reply.
	message->PopSpecifier();
	// The shared pointer keeps the state valid for Post even when the window itself has been
	// deleted by now.
	status_t status = state->Post(std::make_unique<BMessage>(*message), window, false);
	if (status != B_OK)
		BPrivate::ReplyFailed(message, B_BAD_PORT_ID, "the window has quit");
	return nullptr;
}

status_t BApplication::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	status_t status = BPrivate::AddSuite(
		data, "suite/vnd.Be-application", BPropertyInfo(sApplicationProperties));
	return status == B_OK ? BLooper::GetSupportedSuites(data) : status;
}

// False means that no reply was sent and the message is still to be handled by the caller.
bool BApplication::_ScriptApplication(BMessage* message)
{
	const BPrivate::CurrentSpecifier current(message);
	BMessage reply;
	if (current.Is(message, "Window", B_COUNT_PROPERTIES))
		reply.AddInt32("result", CountWindows());
	else if (current.Is(message, "Name", B_GET_PROPERTY))
		reply.AddString("result", Name() != nullptr ? Name() : "");
	else
		return false;
	BPrivate::ReplyDone(message, reply);
	return true;
}
