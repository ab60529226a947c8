#include "TeamLinks.h"

#include "TeamLink.h"
#include "UserFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace BPrivate {

namespace {

// Leaked on purpose: links may still be in use while static objects are
// destroyed at exit.
struct Links {
	std::mutex mutex;
	std::weak_ptr<LooperState> application;
	std::map<team_id, std::shared_ptr<TeamLink>> outgoing;  // the links this process made
	std::vector<std::shared_ptr<TeamLink>> incoming;        // those others made
	int listener = -1;
	int wake = -1;  // an eventfd that ends the accepting thread
	std::thread accepting;
};

Links& sLinks = *new Links;

// An address for the name in the folder open as fd: through the descriptor
// of the folder that was checked, so that the path cannot be too long for
// an address, nor lead anywhere else.
sockaddr_un AddressIn(int folder, const std::string& name)
{
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	std::snprintf(
		address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", folder, name.c_str());
	return address;
}

void Accept(int listener, int wake)
{
	for (;;) {
		pollfd fds[2] = {{listener, POLLIN, 0}, {wake, POLLIN, 0}};
		if (poll(fds, 2, -1) < 0) {
			if (errno == EINTR)
				continue;
			return;
		}
		if (fds[1].revents != 0)
			return;
		int socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
		if (socket < 0 && (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED))
			continue;
		if (socket < 0) {
			// Out of descriptors or memory: trying again at once would only
			// spin.
			std::fprintf(stderr, "%s: no longer takes messages from other programs: %s\n",
				program_invocation_short_name, std::strerror(errno));
			return;
		}
		ucred peer = {};
		socklen_t length = sizeof peer;
		if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0
			|| !TeamLinks::IsAcceptablePeer(peer, geteuid(), -1)) {
			close(socket);
			continue;
		}
		std::lock_guard<std::mutex> lock(sLinks.mutex);
		auto link = std::make_shared<TeamLink>(socket, sLinks.application);
		link->Start();
		std::erase_if(sLinks.incoming, [](const auto& link) { return !link->IsOpen(); });
		sLinks.incoming.push_back(std::move(link));
	}
}

// A new link to the team's socket, or the reason there is none.
status_t Connect(team_id team, std::shared_ptr<TeamLink>* link)
{
	std::string why;
	UserFolder folder(UserFolder::kRead, why);
	if (!folder.IsOpen() || team <= 0)
		return B_BAD_PORT_ID;
	int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (socket < 0)
		return B_FROM_POSIX_ERROR(errno);
	sockaddr_un address = AddressIn(folder.Fd(), TeamLinks::SocketName(team));
	int result;
	while ((result = connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address)) != 0
		&& errno == EINTR) {
	}
	if (result != 0 || !TeamLinks::IsAcceptablePeer(socket, team)) {
		// No socket, nobody listening (a program that ended), or someone
		// else's.
		close(socket);
		return B_BAD_PORT_ID;
	}
	std::lock_guard<std::mutex> lock(sLinks.mutex);
	*link = std::make_shared<TeamLink>(socket, sLinks.application);
	(*link)->Start();
	return B_OK;
}

}  // namespace

std::string TeamLinks::SocketName(pid_t process)
{
	return std::to_string(process) + ".socket";
}

bool TeamLinks::IsAcceptablePeer(const ucred& peer, uid_t user, pid_t expected)
{
	return peer.uid == user && (expected < 0 || peer.pid == expected);
}

bool TeamLinks::IsAcceptablePeer(int socket, pid_t expected)
{
	ucred peer = {};
	socklen_t length = sizeof peer;
	return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer
		&& IsAcceptablePeer(peer, geteuid(), expected);
}

bool TeamLinks::Listen(std::weak_ptr<LooperState> application, std::string& why)
{
	StopListening();
	UserFolder folder(UserFolder::kWrite, why);
	if (!folder.IsOpen())
		return false;
	const std::string name = SocketName(getpid());
	const std::string path = folder.Path() + "/" + name;
	// One left by a process that had this id before is no one's now.
	unlinkat(folder.Fd(), name.c_str(), 0);
	int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_un address = AddressIn(folder.Fd(), name);
	if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
		|| fchmodat(folder.Fd(), name.c_str(), 0600, 0) != 0 || listen(listener, 64) != 0) {
		why = path + ": " + std::strerror(errno);
		if (listener >= 0)
			close(listener);
		unlinkat(folder.Fd(), name.c_str(), 0);
		return false;
	}
	int wake = eventfd(0, EFD_CLOEXEC);
	if (wake < 0) {
		why = path + ": " + std::strerror(errno);
		close(listener);
		unlinkat(folder.Fd(), name.c_str(), 0);
		return false;
	}
	std::lock_guard<std::mutex> lock(sLinks.mutex);
	sLinks.application = std::move(application);
	sLinks.listener = listener;
	sLinks.wake = wake;
	sLinks.accepting = std::thread(Accept, listener, wake);
	return true;
}

void TeamLinks::StopListening()
{
	std::thread accepting;
	std::vector<std::shared_ptr<TeamLink>> incoming;
	int listener;
	int wake;
	{
		std::lock_guard<std::mutex> lock(sLinks.mutex);
		accepting = std::move(sLinks.accepting);
		listener = sLinks.listener;
		wake = sLinks.wake;
		sLinks.listener = sLinks.wake = -1;
		sLinks.application.reset();
	}
	if (!accepting.joinable())
		return;
	uint64_t one = 1;
	ssize_t written = write(wake, &one, sizeof one);
	static_cast<void>(written);
	accepting.join();
	close(listener);
	close(wake);
	std::string why;
	UserFolder folder(UserFolder::kRead, why);
	if (folder.IsOpen())
		unlinkat(folder.Fd(), SocketName(getpid()).c_str(), 0);
	{
		std::lock_guard<std::mutex> lock(sLinks.mutex);
		incoming.swap(sLinks.incoming);
	}
	// Their threads end, and the links go with the last of them.
	for (const std::shared_ptr<TeamLink>& link : incoming)
		link->Close();
}

status_t TeamLinks::Send(
	team_id team, const LinkFrame& frame, std::shared_ptr<ReplySlot> reply, bigtime_t timeout)
{
	std::shared_ptr<TeamLink> link;
	{
		std::lock_guard<std::mutex> lock(sLinks.mutex);
		std::erase_if(sLinks.outgoing, [](const auto& entry) { return !entry.second->IsOpen(); });
		auto it = sLinks.outgoing.find(team);
		if (it != sLinks.outgoing.end())
			link = it->second;
	}
	if (link == nullptr) {
		status_t status = Connect(team, &link);
		if (status != B_OK)
			return status;
		std::lock_guard<std::mutex> lock(sLinks.mutex);
		// Another thread may have connected meanwhile: either link will do.
		sLinks.outgoing.try_emplace(team, link);
	}
	return link->Send(frame, std::move(reply), timeout);
}

}  // namespace BPrivate
