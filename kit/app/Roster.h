#pragma once
// BRoster: which applications are running, and the launching of programs.
// be_roster is the one roster.
//
// Running applications: every application of the kit records itself while
// it runs, for the user's other programs to see. Only the kit's
// applications of the same user are known, each by its signature, its
// executable and its team (the process id). A signature is compared without
// regard to case, as MIME types are.
//
// Messages between programs: each application listens on a socket of its
// own while it runs, so that a BMessenger made with its signature or team
// reaches it (Messenger.h).
//
// What this host has not, and what follows from it:
// - No database of installed applications and no file types. A signature
//   is known to the roster once an application has run with it: the
//   executable it last ran from is remembered for the login session, and
//   Launch by signature starts that. A document has no preferred
//   application to open it.
// - A program started anew gets a B_ARGV_RECEIVED ("argv", the program's
//   name first) as its command line. Any other message goes beside the
//   command line, and a kit application gets it before ReadyToRun, in
//   place of ArgvReceived; a B_REFS_RECEIVED's "refs" become the command
//   line's arguments too, as paths, for a program not of the kit. A
//   B_ARGV_ONLY application gets the command line alone: the paths of
//   references in ArgvReceived, and a message that the command line
//   cannot carry is refused (B_NOT_SUPPORTED).
// - Launch flags are the executable's app_flags resource (BAppFileInfo),
//   B_MULTIPLE_LAUNCH without one. With B_SINGLE_LAUNCH (one copy an
//   executable) or B_EXCLUSIVE_LAUNCH (one copy a signature), Launch hands
//   the message, the arguments as B_ARGV_RECEIVED, or else
//   B_SILENT_RELAUNCH, to the copy that runs and returns
//   B_ALREADY_RUNNING with its team; a program started another way does
//   the same itself, and ends (BApplication). B_BACKGROUND_APP is
//   reported as the resource gives it and changes nothing.
// - app_info: team is the process id; port is -1 (a program's socket is
//   no port); thread is the application's thread for this program's own,
//   -1 for another's.
#include <Entry.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

class BList;
class BMessage;

// Launch flags, as app_info reports them.
enum {
	B_SINGLE_LAUNCH = 0x0,
	B_MULTIPLE_LAUNCH = 0x1,
	B_EXCLUSIVE_LAUNCH = 0x2,
	B_LAUNCH_MASK = 0x3,
	B_BACKGROUND_APP = 0x4,
	B_ARGV_ONLY = 0x8,
};

struct app_info {
	app_info();
	~app_info();

	thread_id thread;
	team_id team;
	port_id port;
	uint32 flags;
	entry_ref ref;  // the executable
	char signature[B_MIME_TYPE_LENGTH];
};

class BRoster {
public:
	BRoster();
	~BRoster();

	// Whether an application with the signature, or running the
	// executable, is running.
	bool IsRunning(const char* signature) const;
	bool IsRunning(entry_ref* ref) const;
	// The team of the oldest one that is, or B_ERROR.
	team_id TeamFor(const char* signature) const;
	team_id TeamFor(entry_ref* ref) const;

	// Adds the teams of the running applications, or of those with the
	// signature, the oldest first, each as a pointer-sized integer:
	// (team_id)(intptr_t)list->ItemAt(i).
	void GetAppList(BList* teamIDList) const;
	void GetAppList(const char* signature, BList* teamIDList) const;

	// B_OK with what is known of the running application (the oldest, when
	// several have the signature or executable); B_ERROR when none is
	// running, B_BAD_TEAM_ID for a team that is no application of the kit,
	// B_BAD_VALUE without somewhere to put it.
	status_t GetAppInfo(const char* signature, app_info* info) const;
	status_t GetAppInfo(entry_ref* ref, app_info* info) const;
	status_t GetRunningAppInfo(team_id team, app_info* info) const;

	// Starts the program anew, with the arguments given (without the
	// program's name; argv[0] is the executable's path) or those of the
	// message, and gives its team. B_OK once it runs; B_ALREADY_RUNNING
	// when the launch went to a copy that runs (see above).
	//
	// By signature: the executable it last ran from.
	// B_LAUNCH_FAILED_APP_NOT_FOUND when no application has run with the
	// signature, or its executable is no longer there.
	status_t Launch(const char* signature, BMessage* initialMessage = nullptr,
		team_id* appTeam = nullptr) const;
	status_t Launch(const char* signature, int argc, char** args, team_id* appTeam = nullptr) const;
	// By reference: the executable file it names (links followed).
	// B_ENTRY_NOT_FOUND when there is no such file;
	// B_LAUNCH_FAILED_NO_PREFERRED_APP for a file that may not be executed,
	// as for a document.
	status_t Launch(const entry_ref* ref, const BMessage* initialMessage = nullptr,
		team_id* appTeam = nullptr) const;
	status_t Launch(
		const entry_ref* ref, int argc, const char* const* args, team_id* appTeam = nullptr) const;
	// Either way: B_LAUNCH_FAILED_EXECUTABLE for a file that is no program
	// the host can run; B_NOT_SUPPORTED for a message that a B_ARGV_ONLY
	// program cannot be given (nothing is started); B_BAD_VALUE for a missing
	// signature or reference or a reference in "refs" that names nothing.

private:
	BRoster(const BRoster&) = delete;
	BRoster& operator=(const BRoster&) = delete;
};

extern const BRoster* be_roster;
