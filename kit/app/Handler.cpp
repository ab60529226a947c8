#include <Handler.h>

#include <Looper.h>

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
	  fNextHandler(nullptr)
{
}

BHandler::~BHandler()
{
	BLooper* looper = fLooper.load();
	if (looper != nullptr && looper != this)
		looper->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != nullptr)
		fNextHandler->MessageReceived(message);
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

status_t BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	std::shared_ptr<BPrivate::LooperState> state;
	{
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
		state = fLooperState.lock();
	}
	if (state != nullptr)
		state->Unlock();
}
