#pragma once
// AppRegistry: the kit's applications running for this user, so that a
// program can ask whether another one is running (BRoster), and the
// executable each signature last ran from, so that one can be started again.
//
// Each application records itself in the user's folder (UserFolder):
//
// - A running application's record is a file named by its process id; it
//   holds the signature, the executable's path, the process's start time
//   and the application's launch flags. It goes when the application is
//   deleted or the process exits. One left behind by a process that died
//   without cleaning up (killed, crashed) names a process that is gone, or
//   another one that has since got the same id but started at another
//   time: it is removed when next read, with the process's socket
//   (TeamLinks).
// - A signature's file, named by the signature (in lower case, other bytes
//   than letters, digits and ".+-_" written as %XX), holds the signature and
//   the executable that last ran with it. It stays after the application
//   ends, for as long as the folder does ($XDG_RUNTIME_DIR: the login
//   session).
//
// Records are put in place and stale ones removed under the folder's
// lock, so that a reader never removes the record a new process has just
// written under a reused id.
#include <Roster.h>

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace BPrivate {

struct RunningApp {
	pid_t process;
	std::string signature;
	std::string executable;    // the host path
	unsigned long long start;  // clock ticks since the host booted
	uint32 flags;              // B_MULTIPLE_LAUNCH...
};

class AppRegistry {
public:
	// Records this process as running the application with the signature
	// and launch flags, replacing what it recorded before, and the
	// executable as the signature's. False, with why (the folder and the
	// reason), when no record can be made.
	//
	// With B_SINGLE_LAUNCH, when an application runs already from the same
	// executable, or with B_EXCLUSIVE_LAUNCH, with the same signature,
	// nothing is recorded: false, with that application in *running. The
	// check and the record are one step for the user's programs, so that of
	// two started at once only one runs.
	static bool Register(const std::string& signature, std::string& why,
		uint32 flags = B_MULTIPLE_LAUNCH, std::optional<RunningApp>* running = nullptr);
	// Removes this process's record, if it made one.
	static void Unregister();
	// The applications running now, the oldest first.
	static std::vector<RunningApp> Running();
	// The host path of the executable that the signature (in any case) last
	// ran from; empty when none is known.
	static std::string KnownExecutable(const std::string& signature);
	// Where the records are kept, as the environment says now.
	static std::string Folder();
};

}  // namespace BPrivate
