/*
 * Gives an object a name, a link to its looper, a next handler and a list of filters it owns. A
 * message it does not answer as scripting travels along the next handlers until one takes it or
 * the chain ends. The link is a looper pointer plus a weak reference to the looper's state, set
 * together by _SetLooper so that other threads can lock a looper that may be going away. The
 * static filter functions work on whichever list they are given, so BLooper uses them for its
 * common filters too.
 */
#include <Handler.h>

#include <AppDefs.h>
#include <List.h>
#include <Looper.h>
#include <Message.h>
#include <MessageFilter.h>

#include "LooperState.h"

namespace {

// Guards every handler's link to its looper's state. Held only to copy or
// set the link, never while waiting for a looper.
std::mutex sLinkMutex;

}  // namespace

BHandler::BHandler(const char* name)
	: fName(name != nullptr ? name : ""),
	  fHasName(name != nullptr),
	  fLooper(nullptr),
	  fNextHandler(nullptr),
	  fFilters(nullptr)
{
}

// An archive without "_name" makes a handler with no name, which is not the same as one named "".
BHandler::BHandler(BMessage* archive)
	: BHandler(archive != nullptr ? archive->FindString("_name") : nullptr)
{
}

status_t BHandler::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	if (status == B_OK && fHasName)
		status = into->AddString("_name", fName.c_str());
	return status;
}

BArchivable* BHandler::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BHandler") ? new BHandler(archive) : nullptr;
}

BHandler::~BHandler()
{
	// A looper is a handler linked to itself, and it does not remove itself. Any other handler
	// must leave its looper's list here, or the looper would keep a pointer to a deleted object.
	BLooper* looper = fLooper.load();
	if (looper != nullptr && looper != this)
		looper->RemoveHandler(this);
	_DeleteAll(fFilters);
}

void BHandler::MessageReceived(BMessage* message)
{
	if (_ScriptHandler(message))
		return;
	if (fNextHandler != nullptr) {
		fNextHandler->MessageReceived(message);
		return;
	}
	// The end of the chain: nobody understood it, which a sender that waits
	// is told.
	if (message->IsSourceWaiting() && message->what != B_MESSAGE_NOT_UNDERSTOOD)
		message->SendReply(B_MESSAGE_NOT_UNDERSTOOD);
}

BLooper* BHandler::Looper() const
{
	return fLooper.load();
}

void BHandler::SetName(const char* name)
{
	fName = name != nullptr ? name : "";
	fHasName = name != nullptr;
}

const char* BHandler::Name() const
{
	return fHasName ? fName.c_str() : nullptr;
}

BHandler* BHandler::NextHandler() const
{
	return fNextHandler;
}

void BHandler::SetNextHandler(BHandler* handler)
{
	fNextHandler = handler;
}

// The weak pointer cannot be read and written by two threads at once, so it is touched only under
// the link lock. Being weak, it does not keep the state alive.
void BHandler::_SetLooper(BLooper* looper, const std::shared_ptr<BPrivate::LooperState>& state)
{
	std::lock_guard<std::mutex> lock(sLinkMutex);
	fLooper.store(looper);
	fLooperState = state;
}

bool BHandler::LockLooper()
{
	return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

// Copies the link, waits on the state, then checks that the handler still belongs to that looper.
// On any result but B_OK the caller holds no lock.
status_t BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	std::shared_ptr<BPrivate::LooperState> state;
	{
		// The block ends before the wait: the mutex is shared by the handlers of all loopers, and
		// holding it while waiting would stall them.
		std::lock_guard<std::mutex> lock(sLinkMutex);
		state = fLooperState.lock();
	}
	if (state == nullptr || fLooper.load() == nullptr)
		return B_BAD_VALUE;
	status_t status = state->Lock(timeout);
	if (status != B_OK)
		return status;
	// The handler may have changed loopers while this thread waited.
	if (fLooper.load() != state->Looper()) {
		// The lock taken is that of the former looper, so it is given back before failing.
		state->Unlock();
		return B_MISMATCHED_VALUES;
	}
	return B_OK;
}

void BHandler::UnlockLooper()
{
	std::shared_ptr<BPrivate::LooperState> state;
	{
		std::lock_guard<std::mutex> lock(sLinkMutex);
		// The looper unlocked is the one the handler belongs to now. A caller that removes the
		// handler while holding the lock must unlock the looper directly.
		state = fLooperState.lock();
	}
	if (state != nullptr)
		state->Unlock();
}

void BHandler::AddFilter(BMessageFilter* filter)
{
	_Add(fFilters, filter, this);
}

bool BHandler::RemoveFilter(BMessageFilter* filter)
{
	return _Remove(fFilters, filter);
}

void BHandler::SetFilterList(BList* filters)
{
	_Adopt(fFilters, filters, this);
}

BList* BHandler::FilterList()
{
	return fFilters;
}

// A filter gets the target by address and may change it; the filters after it in the list then see
// the new one. BLooper::_Filter compares the result with the old target to decide whether another
// handler's filters run next.
BHandler* BHandler::_RunFilters(BList* filters, BMessage* message, BHandler* target)
{
	for (int32 i = 0; filters != nullptr && i < filters->CountItems(); i++) {
		auto* filter = static_cast<BMessageFilter*>(filters->ItemAt(i));
		if (filter->_Matches(message) && filter->Filter(message, &target) == B_SKIP_MESSAGE)
			return nullptr;
	}
	return target;
}

bool BHandler::_Add(BList*& filters, BMessageFilter* filter, BHandler* owner)
{
	// An owner means the filter is already in a list. Adding it to a second one would have it
	// deleted twice.
	if (filter == nullptr || filter->fOwner != nullptr)
		return false;
	if (filters == nullptr)
		filters = new BList;
	filters->AddItem(filter);
	filter->fOwner = owner;
	return true;
}

bool BHandler::_Remove(BList* filters, BMessageFilter* filter)
{
	if (filters == nullptr || !filters->RemoveItem(filter))
		return false;
	// Without an owner the filter can be added again, and deleting it is now up to the caller.
	filter->fOwner = nullptr;
	return true;
}

void BHandler::_Adopt(BList*& filters, BList* adopted, BHandler* owner)
{
	// The old list is deleted first, so the adopted one must not be the list already held.
	// Adopting nullptr just leaves no filters.
	_DeleteAll(filters);
	filters = adopted;
	for (int32 i = 0; adopted != nullptr && i < adopted->CountItems(); i++)
		static_cast<BMessageFilter*>(adopted->ItemAt(i))->fOwner = owner;
}

void BHandler::_DeleteAll(BList*& filters)
{
	if (filters == nullptr)
		return;
	for (int32 i = 0; i < filters->CountItems(); i++)
		delete static_cast<BMessageFilter*>(filters->ItemAt(i));
	delete filters;
	// The caller's pointer is cleared through the reference, so a second call does nothing and
	// _Add starts a new list.
	filters = nullptr;
}
