#pragma once
// TeamLinks: how kit programs of the same user reach each other. Each
// running application listens on a Unix-domain socket of its own in the
// user's folder (UserFolder), named by its process id ("<pid>.socket"),
// which the roster's record of it (AppRegistry) goes with. A program that
// sends to another connects to that socket once and keeps the link
// (TeamLink) while both run.
//
// Only the user's own processes are let in: both sides ask the socket who
// is at the other end (SO_PEERCRED), and refuse another user, and the
// caller anything but the process it meant to reach. The folder is the
// user's alone as well.
#include <SupportDefs.h>

#include "LinkFrame.h"

#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>

namespace BPrivate {

class LooperState;
class ReplySlot;

class TeamLinks {
public:
	// The socket's name in the user's folder.
	static std::string SocketName(pid_t process);

	// Listens on this process's socket (the folder made when missing), the
	// messages for looper 0 going to the application's looper. False, with
	// why (the socket and the reason), when it cannot.
	static bool Listen(std::weak_ptr<LooperState> application, std::string& why);
	// Stops listening, removes the socket and ends the links others made.
	static void StopListening();

	// Sends the frame to the team (TeamLink::Send), over the link to it,
	// made when there is none. B_BAD_PORT_ID when the team does not listen:
	// it has ended, or is no kit application of this user.
	static status_t Send(
		team_id team, const LinkFrame& frame, std::shared_ptr<ReplySlot> reply, bigtime_t timeout);

	// Whether a peer with these credentials may talk to this process: the
	// same user, and the process expected when there is one (not -1).
	static bool IsAcceptablePeer(const ucred& peer, uid_t user, pid_t expected);
	// The same, asked of the socket's other end.
	static bool IsAcceptablePeer(int socket, pid_t expected);
};

}  // namespace BPrivate
