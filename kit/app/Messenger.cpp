#include <Messenger.h>

#include <Application.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "LinkFrame.h"
#include "LooperState.h"
#include "MessageDelivery.h"
#include "MessageFormat.h"
#include "ReplySlot.h"
#include "TeamLinks.h"

#include <Roster.h>

#include <strings.h>
#include <unistd.h>

BMessenger::BMessenger()
	: fHandler(nullptr)
{
}

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
	: fHandler(nullptr)
{
	status_t status = B_OK;
	if (handler != nullptr) {
		const BLooper* owner = handler->Looper();
		if (owner == nullptr)
			status = B_BAD_HANDLER;
		else if (looper != nullptr && looper != owner)
			status = B_MISMATCHED_VALUES;
		else {
			fState = BPrivate::LooperState::Of(owner);
			fHandler = const_cast<BHandler*>(handler);
		}
	} else if (looper != nullptr) {
		// No handler: the looper's preferred handler, whichever it is when
		// a message arrives.
		fState = BPrivate::LooperState::Of(looper);
	} else {
		status = B_BAD_VALUE;
	}
	if (result != nullptr)
		*result = status;
}

BMessenger::BMessenger(const char* signature, team_id team, status_t* result)
	: fHandler(nullptr)
{
	status_t status = B_OK;
	app_info info;
	if (signature == nullptr && team < 0)
		status = B_BAD_VALUE;
	else if (signature != nullptr && strncasecmp(signature, "application/", 12) != 0)
		status = B_BAD_TYPE;
	else if (team >= 0)
		status = be_roster->GetRunningAppInfo(team, &info);
	else if (be_roster->GetAppInfo(signature, &info) != B_OK)
		status = B_BAD_VALUE;
	if (status == B_OK && signature != nullptr && strcasecmp(info.signature, signature) != 0)
		status = B_MISMATCHED_VALUES;
	if (status == B_OK) {
		if (info.team == getpid() && be_app != nullptr)
			*this = BMessenger(be_app);
		else
			*this = _Remote(info.team, 0, 0);
	}
	if (result != nullptr)
		*result = status;
}

BMessenger::BMessenger(const BMessenger& other)
	: fState(other.fState),
	  fHandler(other.fHandler),
	  fTeam(other.fTeam),
	  fRemoteLooper(other.fRemoteLooper),
	  fRemoteHandler(other.fRemoteHandler)
{
}

BMessenger::~BMessenger() = default;

BMessenger& BMessenger::operator=(const BMessenger& other)
{
	fState = other.fState;
	fHandler = other.fHandler;
	fTeam = other.fTeam;
	fRemoteLooper = other.fRemoteLooper;
	fRemoteHandler = other.fRemoteHandler;
	return *this;
}

bool BMessenger::operator==(const BMessenger& other) const
{
	if (_IsRemote() || other._IsRemote()) {
		return fTeam == other.fTeam && fRemoteLooper == other.fRemoteLooper
			&& fRemoteHandler == other.fRemoteHandler;
	}
	// Two expired messengers of the same looper still compare equal: the
	// weak references are compared by the state they were made from.
	bool sameState = !fState.owner_before(other.fState) && !other.fState.owner_before(fState);
	return sameState && fHandler == other.fHandler;
}

bool BMessenger::IsValid() const
{
	if (_IsRemote()) {
		BPrivate::LinkFrame probe;
		probe.kind = BPrivate::LinkFrame::kProbe;
		probe.looper = fRemoteLooper;
		// A program that does not answer in time is there, if busy: its
		// port would still be.
		constexpr bigtime_t kProbeTimeout = 1000 * 1000;
		const status_t status = BPrivate::TeamLinks::Send(fTeam, probe, nullptr, kProbeTimeout);
		return status == B_OK || status == B_TIMED_OUT;
	}
	std::shared_ptr<BPrivate::LooperState> state = fState.lock();
	return state != nullptr && state->IsAccepting();
}

bool BMessenger::IsTargetLocal() const
{
	return !_IsRemote() && IsValid();
}

team_id BMessenger::Team() const
{
	if (_IsRemote())
		return fTeam;
	return _WasEverSet() ? getpid() : -1;
}

BMessenger BMessenger::_Remote(team_id team, uint64 looper, uint64 handler)
{
	BMessenger messenger;
	messenger.fTeam = team;
	messenger.fRemoteLooper = looper;
	messenger.fRemoteHandler = handler;
	return messenger;
}

void BMessenger::_Address(team_id* team, uint64* looper, uint64* handler) const
{
	if (_IsRemote()) {
		*team = fTeam;
		*looper = fRemoteLooper;
		*handler = fRemoteHandler;
		return;
	}
	std::shared_ptr<BPrivate::LooperState> state = fState.lock();
	*team = state != nullptr ? getpid() : -1;
	*looper = state != nullptr ? BPrivate::LooperState::IdOf(state) : 0;
	*handler = uint64(uintptr_t(fHandler));
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t timeout) const
{
	return SendMessage(message, BMessage::_ReplyTarget(replyTo), timeout);
}

status_t BMessenger::SendMessage(BMessage* message, BMessenger replyTo, bigtime_t timeout) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	auto copy = std::make_unique<BMessage>(*message);
	copy->_PrepareToSend(replyTo._WasEverSet() ? replyTo : be_app_messenger, nullptr);
	return _Send(std::move(copy), timeout);
}

status_t BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
	BMessage message(command);
	return SendMessage(&message, reply);
}

status_t BMessenger::SendMessage(
	BMessage* message, BMessage* reply, bigtime_t deliveryTimeout, bigtime_t replyTimeout) const
{
	if (message == nullptr || reply == nullptr)
		return B_BAD_VALUE;
	return _SendAndWait(std::make_unique<BMessage>(*message), reply, replyTimeout, deliveryTimeout);
}

status_t BMessenger::_Target(std::shared_ptr<BPrivate::LooperState>* state) const
{
	*state = fState.lock();
	if (*state != nullptr)
		return B_OK;
	// Whether it never had a target or its looper has gone, there is no
	// port to send to, as on the platform.
	return B_BAD_PORT_ID;
}

bool BMessenger::_WasEverSet() const
{
	if (_IsRemote())
		return true;
	std::weak_ptr<BPrivate::LooperState> none;
	return fState.owner_before(none) || none.owner_before(fState);
}

status_t BMessenger::_Send(std::unique_ptr<BMessage> message, bigtime_t timeout) const
{
	if (_IsRemote())
		return _SendRemote(std::move(message), timeout);
	std::shared_ptr<BPrivate::LooperState> state;
	status_t status = _Target(&state);
	if (status != B_OK)
		return status;
	// The handler is checked when the message is dispatched: by then it may
	// have left the looper, and it is never touched before.
	return state->Post(std::move(message), fHandler, fHandler == nullptr);
}

status_t BMessenger::_SendAndWait(std::unique_ptr<BMessage> message, BMessage* reply,
	bigtime_t replyTimeout, bigtime_t deliveryTimeout) const
{
	auto slot = std::make_shared<BPrivate::ReplySlot>();
	status_t status;
	if (_IsRemote()) {
		message->_PrepareToSend(BMessenger(), slot);
		status = _SendRemote(std::move(message), deliveryTimeout);
	} else {
		std::shared_ptr<BPrivate::LooperState> state;
		status = _Target(&state);
		if (status != B_OK)
			return status;
		// The target could only reply once this thread let it run.
		if (state->Thread() == find_thread(nullptr) || state->IsLockedByCaller())
			return B_MESSAGE_TO_SELF;
		message->_PrepareToSend(BMessenger(), slot);
		status = state->Post(std::move(message), fHandler, fHandler == nullptr);
		// The wait needs no hold on the looper: a message it drops answers
		// B_NO_REPLY by itself.
	}
	if (status != B_OK)
		return status;
	std::unique_ptr<BMessage> answer;
	status = slot->Wait(replyTimeout, &answer);
	if (status != B_OK)
		return status;
	*reply = *answer;
	return B_OK;
}

bool BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BMessenger::_SendRemote(std::unique_ptr<BMessage> message, bigtime_t timeout) const
{
	BPrivate::LinkFrame frame;
	frame.looper = fRemoteLooper;
	frame.handler = fRemoteHandler;
	// The slot of a sender that waits goes with the link, not with this
	// copy of the message, which goes once it is written out.
	std::shared_ptr<BPrivate::ReplySlot> waiting;
	if (BPrivate::MessageDelivery* delivery = message->fDelivery.get()) {
		waiting = std::move(delivery->waiting);
		if (delivery->isReply)
			frame.flags |= BPrivate::LinkFrame::kIsReply;
		delivery->returnAddress._Address(&frame.replyTeam, &frame.replyLooper, &frame.replyHandler);
	}
	BPrivate::MessageFormat::Flatten(*message, frame.message);
	if (frame.message.size() > BPrivate::LinkFrame::kMaxMessageSize)
		return B_NO_MEMORY;
	message.reset();
	return BPrivate::TeamLinks::Send(fTeam, frame, std::move(waiting), timeout);
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	std::shared_ptr<BPrivate::LooperState> state = fState.lock();
	if (state == nullptr)
		return B_BAD_VALUE;
	return state->Lock(timeout);
}

BHandler* BMessenger::Target(BLooper** looper) const
{
	// A looper that is quitting is as good as gone: it may be deleted at any
	// moment, and its lock is no longer handed out.
	std::shared_ptr<BPrivate::LooperState> state = fState.lock();
	BLooper* target = state != nullptr && state->IsAccepting() ? state->Looper() : nullptr;
	if (looper != nullptr)
		*looper = target;
	return target != nullptr ? fHandler : nullptr;
}
