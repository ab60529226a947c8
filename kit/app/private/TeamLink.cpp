#include "TeamLink.h"

#include <AppDefs.h>
#include <Message.h>
#include <Messenger.h>

#include "LooperState.h"
#include "MessageDelivery.h"
#include "MessageFormat.h"
#include "ReplySlot.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace BPrivate {

namespace {

constexpr bigtime_t kForever = bigtime_t(1) << 62;

// Reads exactly size bytes; false when the socket ends or fails first.
bool ReceiveFully(int socket, char* buffer, size_t size)
{
	while (size > 0) {
		ssize_t length = recv(socket, buffer, size, 0);
		if (length < 0 && errno == EINTR)
			continue;
		if (length <= 0)
			return false;
		buffer += length;
		size -= size_t(length);
	}
	return true;
}

// The milliseconds poll waits for what is left until the deadline, rounded
// up so that it never wakes early; -1 for none.
int PollTimeout(std::optional<std::chrono::steady_clock::time_point> deadline)
{
	if (!deadline)
		return -1;
	auto left = std::chrono::ceil<std::chrono::milliseconds>(
		*deadline - std::chrono::steady_clock::now());
	return int(std::clamp<long long>(left.count(), 0, 1000 * 1000 * 1000));
}

std::optional<std::chrono::steady_clock::time_point> DeadlineFor(bigtime_t timeout)
{
	if (timeout >= kForever)
		return std::nullopt;
	return std::chrono::steady_clock::now()
		+ std::chrono::microseconds(std::max<bigtime_t>(timeout, 0));
}

}  // namespace

TeamLink::TeamLink(int socket, std::weak_ptr<LooperState> application)
	: fSocket(socket),
	  fApplication(std::move(application))
{
}

TeamLink::~TeamLink()
{
	// The thread holds the link while it reads, so it has ended by now.
	close(fSocket);
}

void TeamLink::Start()
{
	// The thread keeps the link for as long as it reads, and lets it go as
	// it ends: nobody has to wait for it.
	std::thread([self = shared_from_this()] { self->_Read(); }).detach();
}

bool TeamLink::IsOpen() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOpen;
}

void TeamLink::Close()
{
	// Wakes the reader from its recv; it then tells those who wait.
	shutdown(fSocket, SHUT_RDWR);
}

status_t TeamLink::Send(LinkFrame frame, std::shared_ptr<ReplySlot> reply, bigtime_t timeout)
{
	const auto deadline = DeadlineFor(timeout);
	uint64 id;
	{
		std::lock_guard<std::mutex> lock(fMutex);
		if (!fOpen)
			return B_BAD_PORT_ID;
		id = fNextId++;
		fTaken[id];
		if (reply != nullptr)
			fReplies[id] = reply;
	}
	frame.id = id;
	if (reply != nullptr)
		frame.flags |= LinkFrame::kWantsReply;
	status_t status = _Write(frame, timeout);

	std::unique_lock<std::mutex> lock(fMutex);
	if (status == B_OK) {
		auto taken = [&] { return fTaken[id].has_value() || !fOpen; };
		if (!deadline)
			fTakenChanged.wait(lock, taken);
		else if (!fTakenChanged.wait_until(lock, *deadline, taken))
			status = B_TIMED_OUT;
		if (status == B_OK)
			status = fTaken[id].value_or(B_BAD_PORT_ID);
	}
	fTaken.erase(id);
	// A message that was not taken has no reply to come.
	if (status != B_OK)
		fReplies.erase(id);
	return status;
}

status_t TeamLink::_Write(const LinkFrame& frame, bigtime_t timeout)
{
	const std::string bytes = frame.Encode();
	const auto deadline = DeadlineFor(timeout);
	std::lock_guard<std::mutex> lock(fWriteMutex);
	size_t done = 0;
	while (done < bytes.size()) {
		ssize_t written
			= send(fSocket, bytes.data() + done, bytes.size() - done, MSG_DONTWAIT | MSG_NOSIGNAL);
		if (written > 0) {
			done += size_t(written);
			continue;
		}
		if (written < 0 && errno == EINTR)
			continue;
		if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
			pollfd room = {fSocket, POLLOUT, 0};
			int ready = poll(&room, 1, PollTimeout(deadline));
			if (ready > 0 || (ready < 0 && errno == EINTR))
				continue;
			if (done > 0)
				Close();
			return B_TIMED_OUT;
		}
		Close();
		return B_BAD_PORT_ID;
	}
	return B_OK;
}

status_t TeamLink::_SendReply(uint64 answers, std::unique_ptr<BMessage> reply)
{
	LinkFrame frame;
	frame.kind = LinkFrame::kReply;
	frame.answers = answers;
	frame.flags = LinkFrame::kIsReply;
	// The replier may wait for a reply to its reply, which comes back as a
	// kReply citing this frame.
	std::shared_ptr<ReplySlot> replyToReply;
	if (reply->fDelivery != nullptr)
		replyToReply = std::move(reply->fDelivery->waiting);
	MessageFormat::Flatten(*reply, frame.message);
	{
		std::lock_guard<std::mutex> lock(fMutex);
		if (!fOpen)
			return B_BAD_PORT_ID;
		frame.id = fNextId++;
		// In place before the reply goes, so that the reply to it finds it.
		if (replyToReply != nullptr) {
			frame.flags |= LinkFrame::kWantsReply;
			fReplies[frame.id] = replyToReply;
		}
	}
	status_t status = _Write(frame, kForever);
	if (status != B_OK && replyToReply != nullptr) {
		{
			std::lock_guard<std::mutex> lock(fMutex);
			fReplies.erase(frame.id);
		}
		replyToReply->Fail(status);
	}
	return status;
}

std::shared_ptr<ReplySlot> TeamLink::_ForwardingSlot(uint64 id)
{
	std::weak_ptr<TeamLink> weak = weak_from_this();
	return std::make_shared<ReplySlot>([weak, id](std::unique_ptr<BMessage> reply) {
		std::shared_ptr<TeamLink> link = weak.lock();
		return link != nullptr ? link->_SendReply(id, std::move(reply)) : B_BAD_PORT_ID;
	});
}

void TeamLink::_Read()
{
	char header[LinkFrame::kHeaderSize];
	while (ReceiveFully(fSocket, header, sizeof header)) {
		LinkFrame frame;
		uint32 size = 0;
		if (LinkFrame::DecodeHeader(header, &frame, &size) != B_OK)
			break;
		// A piece at a time, so that a size announced costs no more than
		// the bytes that really come.
		constexpr uint32 kPiece = 64 * 1024;
		bool complete = true;
		for (uint32 left = size; left > 0 && complete;) {
			uint32 piece = std::min(left, kPiece);
			size_t start = frame.message.size();
			frame.message.resize(start + piece);
			complete = ReceiveFully(fSocket, frame.message.data() + start, piece);
			left -= piece;
		}
		if (!complete || !_Handle(frame))
			break;
	}
	_Ended();
}

bool TeamLink::_Handle(LinkFrame& frame)
{
	switch (frame.kind) {
		case LinkFrame::kMessage:
			return _Deliver(frame);
		case LinkFrame::kProbe: {
			std::shared_ptr<LooperState> state = frame.looper == 0
				? fApplication.lock()
				: LooperState::FromId(frame.looper).lock();
			LinkFrame taken;
			taken.kind = LinkFrame::kTaken;
			taken.answers = frame.id;
			taken.status = state != nullptr && state->IsAccepting() ? B_OK : B_BAD_PORT_ID;
			return _Write(taken, kForever) == B_OK;
		}
		case LinkFrame::kTaken:
			_Taken(frame);
			return true;
		case LinkFrame::kReply:
			return _Reply(frame);
		default:
			return false;
	}
}

bool TeamLink::_Deliver(LinkFrame& frame)
{
	auto message = std::make_unique<BMessage>();
	if (MessageFormat::Unflatten(frame.message.data(), frame.message.size(), message.get()) != B_OK)
		return false;
	frame.message.clear();
	BMessenger returnAddress;
	if (frame.replyTeam >= 0)
		returnAddress = BMessenger::_Remote(frame.replyTeam, frame.replyLooper, frame.replyHandler);
	message->_PrepareToSend(returnAddress,
		(frame.flags & LinkFrame::kWantsReply) != 0 ? _ForwardingSlot(frame.id) : nullptr);
	message->fDelivery->isReply = (frame.flags & LinkFrame::kIsReply) != 0;
	message->fDelivery->remote = true;

	std::shared_ptr<LooperState> state
		= frame.looper == 0 ? fApplication.lock() : LooperState::FromId(frame.looper).lock();
	// The handler's address is only compared with the looper's handlers,
	// never followed, when the message is dispatched.
	BHandler* handler = reinterpret_cast<BHandler*>(uintptr_t(frame.handler));
	status_t status = state != nullptr
		? state->Post(std::move(message), handler, frame.handler == 0)
		: B_BAD_PORT_ID;
	// Refused, the message is gone now, and a sender that waits has been
	// answered B_NO_REPLY; kTaken tells it why.
	message.reset();
	LinkFrame taken;
	taken.kind = LinkFrame::kTaken;
	taken.answers = frame.id;
	taken.status = status;
	return _Write(taken, kForever) == B_OK;
}

bool TeamLink::_Reply(LinkFrame& frame)
{
	auto reply = std::make_unique<BMessage>();
	if (MessageFormat::Unflatten(frame.message.data(), frame.message.size(), reply.get()) != B_OK)
		return false;
	reply->_PrepareToSend(BMessenger(),
		(frame.flags & LinkFrame::kWantsReply) != 0 ? _ForwardingSlot(frame.id) : nullptr);
	reply->fDelivery->isReply = true;
	reply->fDelivery->remote = true;
	std::shared_ptr<ReplySlot> slot;
	{
		std::lock_guard<std::mutex> lock(fMutex);
		auto it = fReplies.find(frame.answers);
		if (it != fReplies.end()) {
			slot = std::move(it->second);
			fReplies.erase(it);
		}
	}
	// A reply nobody waits for (the sender gave up) goes, answering a
	// reply it wanted with B_NO_REPLY.
	if (slot != nullptr)
		slot->Answer(std::move(reply));
	return true;
}

void TeamLink::_Taken(const LinkFrame& frame)
{
	std::lock_guard<std::mutex> lock(fMutex);
	auto it = fTaken.find(frame.answers);
	if (it == fTaken.end())
		return;
	// A peer's own status codes are errors or B_OK, nothing else.
	it->second = frame.status <= B_OK ? frame.status : B_ERROR;
	fTakenChanged.notify_all();
}

void TeamLink::_Ended()
{
	std::map<uint64, std::shared_ptr<ReplySlot>> replies;
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fOpen = false;
		replies.swap(fReplies);
		fTakenChanged.notify_all();
	}
	shutdown(fSocket, SHUT_RDWR);
	for (auto& [id, slot] : replies)
		slot->Fail(B_BAD_PORT_ID);
}

}  // namespace BPrivate
