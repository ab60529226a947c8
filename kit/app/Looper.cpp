#include <Looper.h>

#include <AppDefs.h>
#include <List.h>
#include <Message.h>
#include <MessageFilter.h>

#include "LooperState.h"
#include "ThreadTable.h"

#include <algorithm>

using BPrivate::LooperState;

namespace {

// The looper's thread. It keeps the state alive for as long as it runs, and
// deletes the looper itself when the loop ends.
int32 RunLooperThread(void* data)
{
	std::unique_ptr<std::shared_ptr<LooperState>> state(
		static_cast<std::shared_ptr<LooperState>*>(data));
	(*state)->RunLoop(true);
	return B_OK;
}

}  // namespace

BLooper::BLooper(const char* name, int32 /*priority*/, int32 /*portCapacity*/)
	: BHandler(name),
	  fState(std::make_shared<LooperState>(this)),
	  fPreferred(nullptr),
	  fCurrentMessage(nullptr),
	  fCommonFilters(nullptr)
{
	// The queue has no capacity limit and threads have no priorities here:
	// nothing in the kit needs either.
	fHandlers.push_back(this);
	_SetLooper(this, fState);
}

BLooper::~BLooper()
{
	// From here on a waiting Lock fails and nothing more is queued.
	fState->MarkGone();
	for (BHandler* handler : fHandlers)
		handler->_SetLooper(nullptr, nullptr);
	fHandlers.clear();
	_DeleteAll(fCommonFilters);
}

status_t BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return PostMessage(&message, this);
}

status_t BLooper::PostMessage(BMessage* message)
{
	return PostMessage(message, this);
}

status_t BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
	BMessage message(command);
	return PostMessage(&message, handler, replyTo);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	if (handler != nullptr && handler->Looper() != this)
		return B_MISMATCHED_VALUES;
	auto copy = std::make_unique<BMessage>(*message);
	copy->_PrepareToSend(BMessage::_ReplyTarget(replyTo), nullptr);
	// Our own reference: once the message is queued, the loop may delete
	// this looper, and with it fState, before Post returns.
	const std::shared_ptr<BPrivate::LooperState> state = fState;
	return state->Post(std::move(copy), handler, handler == nullptr);
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_QUIT_REQUESTED && handler == this) {
		if (QuitRequested())
			Quit();
		return;
	}
	if (handler != nullptr)
		handler->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

BMessage* BLooper::CurrentMessage() const
{
	return fCurrentMessage;
}

bool BLooper::IsMessageWaiting() const
{
	return fState->HasQueued();
}

BMessageQueue* BLooper::MessageQueue() const
{
	return fState->QueueView();
}

BMessage* BLooper::DetachCurrentMessage()
{
	BMessage* message = fCurrentMessage;
	fCurrentMessage = nullptr;
	if (message != nullptr)
		fState->DetachDispatched(message);
	return message;
}

void BLooper::AddHandler(BHandler* handler)
{
	if (handler == nullptr || handler->Looper() != nullptr)
		return;
	fHandlers.push_back(handler);
	handler->_SetLooper(this, fState);
	if (handler->NextHandler() == nullptr)
		handler->SetNextHandler(this);
}

bool BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == nullptr || handler == this)
		return false;
	auto it = std::find(fHandlers.begin(), fHandlers.end(), handler);
	if (it == fHandlers.end())
		return false;
	fHandlers.erase(it);
	handler->_SetLooper(nullptr, nullptr);
	if (handler->NextHandler() == this)
		handler->SetNextHandler(nullptr);
	if (fPreferred == handler)
		fPreferred = nullptr;
	return true;
}

int32 BLooper::CountHandlers() const
{
	return (int32)fHandlers.size();
}

BHandler* BLooper::HandlerAt(int32 index) const
{
	if (index < 0 || index >= (int32)fHandlers.size())
		return nullptr;
	return fHandlers[index];
}

int32 BLooper::IndexOf(BHandler* handler) const
{
	auto it = std::find(fHandlers.begin(), fHandlers.end(), handler);
	return it != fHandlers.end() ? int32(it - fHandlers.begin()) : -1;
}

BHandler* BLooper::PreferredHandler() const
{
	return fPreferred;
}

void BLooper::SetPreferredHandler(BHandler* handler)
{
	if (handler == nullptr || handler->Looper() == this)
		fPreferred = handler;
}

thread_id BLooper::Run()
{
	if (fState->IsStarted())
		return B_NOT_ALLOWED;
	auto state = std::make_unique<std::shared_ptr<LooperState>>(fState);
	// Nobody collects the end of a looper's thread: it is forgotten then.
	thread_id id = BPrivate::ThreadTable::Spawn(RunLooperThread, Name(), state.get(), false);
	if (id < 0)
		return id;
	state.release();  // the thread's now
	// The creator's construction lock ends here; from now on the looper's
	// thread takes the lock for each message.
	if (fState->IsLockedByCaller())
		fState->Unlock();
	fState->Start(id);
	BPrivate::ThreadTable::Resume(id);
	return id;
}

void BLooper::Quit()
{
	// A copy: this looper may be deleted before the call returns.
	std::shared_ptr<LooperState> state = fState;
	if (!state->IsStarted()) {
		delete this;
		return;
	}
	if (find_thread(nullptr) == state->Thread()) {
		// Inside a dispatch: the loop deletes the looper once it returns.
		state->RequestQuit();
		return;
	}
	state->QuitAndWait();
}

bool BLooper::QuitRequested()
{
	return true;
}

bool BLooper::Lock()
{
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BLooper::LockWithTimeout(bigtime_t timeout)
{
	// A copy: if the looper is deleted while this thread waits, the state
	// must outlive the wait to tell it so.
	std::shared_ptr<LooperState> state = fState;
	return state->Lock(timeout);
}

void BLooper::Unlock()
{
	fState->Unlock();
}

bool BLooper::IsLocked() const
{
	return fState->IsLockedByCaller();
}

thread_id BLooper::LockingThread() const
{
	return fState->LockingThread();
}

int32 BLooper::CountLocks() const
{
	return fState->CountLocks();
}

thread_id BLooper::Thread() const
{
	return fState->Thread();
}

BLooper* BLooper::LooperForThread(thread_id thread)
{
	return LooperState::LooperForThread(thread);
}

void BLooper::_RunOnCallingThread()
{
	fState->RunLoop(false);
}

void BLooper::AddCommonFilter(BMessageFilter* filter)
{
	_Add(fCommonFilters, filter, this);
}

bool BLooper::RemoveCommonFilter(BMessageFilter* filter)
{
	return _Remove(fCommonFilters, filter);
}

void BLooper::SetCommonFilterList(BList* filters)
{
	_Adopt(fCommonFilters, filters, this);
}

BList* BLooper::CommonFilterList() const
{
	return fCommonFilters;
}

BHandler* BLooper::_HandlerFor(BMessage*, BHandler* target)
{
	return target;
}

BHandler* BLooper::_Filter(BMessage* message, BHandler* target)
{
	// Specifiers are resolved before any filter sees the message.
	if (message->HasSpecifiers() && (target = _ResolveSpecifiers(message, target)) == nullptr)
		return nullptr;
	BHandler* handler = _RunFilters(fCommonFilters, message, _HandlerFor(message, target));
	// A handler's filter that sends the message on lets the next handler's
	// filters see it too; filters that pass it back and forth stop after a
	// round of the handlers.
	for (size_t hops = 0; handler != nullptr; hops++) {
		if (handler != target && IndexOf(handler) < 0)
			return nullptr;
		target = handler;
		if (hops > fHandlers.size())
			break;
		handler = _RunFilters(target->fFilters, message, target);
		if (handler == target)
			break;
	}
	return handler;
}
