#include <Roster.h>

#include <AppDefs.h>
#include <Application.h>
#include <File.h>
#include <List.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <Resources.h>

#include "AppRegistry.h"
#include "LaunchMessages.h"
#include "ProgramLauncher.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using BPrivate::AppRegistry;
using BPrivate::RunningApp;

namespace {

const BRoster sRoster;

// How long a launch waits for the copy that runs to take it.
constexpr bigtime_t kHandOverTimeout = 5 * 1000 * 1000;

// The running applications, the oldest first, and this program's own last
// when it could not record itself.
std::vector<RunningApp> RunningApps()
{
	std::vector<RunningApp> apps = AppRegistry::Running();
	pid_t self = getpid();
	if (be_app != nullptr && be_app->InitCheck() == B_OK) {
		bool recorded = false;
		for (const RunningApp& app : apps)
			recorded |= app.process == self;
		if (!recorded) {
			char executable[PATH_MAX];
			ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
			apps.push_back(RunningApp{self, be_app->Signature(),
				length > 0 ? std::string(executable, size_t(length)) : std::string(), 0,
				B_MULTIPLE_LAUNCH});
		}
	}
	return apps;
}

// The host path of what the reference names, links resolved, as the
// records hold executables.
std::string ResolvedPath(const entry_ref* ref)
{
	BPath path(ref);
	if (path.Path() == nullptr)
		return std::string();
	char resolved[PATH_MAX];
	// realpath fails for a path that does not exist; the empty string then means there is nothing
	// to compare.
	return realpath(path.Path(), resolved) != nullptr ? std::string(resolved) : std::string();
}

bool HasSignature(const RunningApp& app, const char* signature)
{
	// Case is ignored, so "application/x-Edit" also finds "application/x-edit".
	return signature != nullptr && strcasecmp(app.signature.c_str(), signature) == 0;
}

// The oldest running application that fits.
template <typename Fits>
std::optional<RunningApp> FindRunning(Fits fits)
{
	// The list is a temporary that lives as long as the loop, so the match is returned as a copy,
	// not as a reference into it.
	for (const RunningApp& app : RunningApps()) {
		if (fits(app))
			return app;
	}
	return std::nullopt;
}

std::optional<RunningApp> FindBySignature(const char* signature)
{
	if (signature == nullptr)
		return std::nullopt;
	return FindRunning([signature](const RunningApp& app) { return HasSignature(app, signature); });
}

std::optional<RunningApp> FindByExecutable(const entry_ref* ref)
{
	std::string path = ref != nullptr ? ResolvedPath(ref) : std::string();
	// Without this check an empty path would equal the empty executable of an application whose
	// path could not be read.
	if (path.empty())
		return std::nullopt;
	return FindRunning([&path](const RunningApp& app) { return app.executable == path; });
}

status_t Fill(const std::optional<RunningApp>& app, app_info* info, status_t missing)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	if (!app)
		return missing;
	bool own = app->process == getpid() && be_app != nullptr;
	info->thread = own ? be_app->Thread() : -1;
	info->team = app->process;
	info->port = -1;
	info->flags = app->flags;
	info->ref = entry_ref();
	BEntry(app->executable.c_str()).GetRef(&info->ref);
	std::strncpy(info->signature, app->signature.c_str(), sizeof info->signature - 1);
	info->signature[sizeof info->signature - 1] = '\0';
	return B_OK;
}

// What a launch hands the program as its arguments, from the message it was
// given: a command line's (the program's name first, which the launch gives
// itself) or the paths of references.
status_t ArgumentsOf(const BMessage* message, std::vector<std::string>* arguments)
{
	if (message == nullptr)
		return B_OK;
	const char* argument = nullptr;
	entry_ref ref;
	switch (message->what) {
		case B_ARGV_RECEIVED:
			// With "argv" holding "edit", "a", "b", the arguments become "a", "b". The first index
			// that finds no string ends the loop, so a message without "argv" gives no arguments
			// and still succeeds.
			for (int32 i = 1; message->FindString("argv", i, &argument) == B_OK; i++)
				arguments->push_back(argument);
			return B_OK;
		case B_REFS_RECEIVED:
			for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
				BPath path(&ref);
				// One reference without a path fails the whole launch. Paths already added do no
				// harm, as the callers drop the list on any error.
				if (path.Path() == nullptr)
					return B_BAD_VALUE;
				arguments->push_back(path.Path());
			}
			return B_OK;
		default:
			// Only arguments reach the new program, so a message with another code is refused
			// instead of being lost silently.
			return B_NOT_SUPPORTED;
	}
}

std::vector<std::string> ArgumentsOf(int argc, const char* const* args)
{
	std::vector<std::string> arguments;
	// A null entry becomes an empty string, which keeps the later arguments in their positions.
	// Unlike "argv" in a message, entry 0 is kept: it is a real argument, not the program's name.
	for (int i = 0; i < argc; i++)
		arguments.push_back(args[i] != nullptr ? args[i] : "");
	return arguments;
}

// What an executable's resources say of the application: its launch flags
// (B_MULTIPLE_LAUNCH when they do not) and signature.
struct ExecutableFacts {
	uint32 flags = B_MULTIPLE_LAUNCH;
	std::string signature;
};

ExecutableFacts FactsOf(const std::string& path)
{
	ExecutableFacts facts;
	BFile file(path.c_str(), B_READ_ONLY);
	BResources resources(&file);
	if (resources.InitCheck() != B_OK)
		return facts;
	size_t size = 0;
	const void* flags = resources.LoadResource('APPF', 1, &size);
	if (flags != nullptr && size == sizeof facts.flags)
		std::memcpy(&facts.flags, flags, sizeof facts.flags);
	const void* signature = resources.LoadResource('MIMS', 1, &size);
	if (signature != nullptr && size > 0)
		facts.signature.assign(static_cast<const char*>(signature),
			strnlen(static_cast<const char*>(signature), size));
	return facts;
}

// The copy of the program already running that a new launch must leave
// alone: one from the same executable for B_SINGLE_LAUNCH, one with the
// signature for B_EXCLUSIVE_LAUNCH.
std::optional<RunningApp> RunningCopy(
	const std::string& path, const ExecutableFacts& facts, const std::string& signature)
{
	switch (facts.flags & B_LAUNCH_MASK) {
		case B_SINGLE_LAUNCH:
			return FindRunning([&path](const RunningApp& app) { return app.executable == path; });
		case B_EXCLUSIVE_LAUNCH: {
			const std::string& own = facts.signature.empty() ? signature : facts.signature;
			return FindBySignature(own.c_str());
		}
		default:
			return std::nullopt;
	}
}

// Runs the executable at the host path, which must be a file that may be
// executed, else the status given. When a copy runs that the launch flags
// keep a second one from running beside, the launch goes to it instead:
// the message, or the arguments as B_ARGV_RECEIVED, or B_SILENT_RELAUNCH
// when there is neither, and the status is B_ALREADY_RUNNING.
//
// A new program gets the arguments as its command line, and a message
// other than B_ARGV_RECEIVED as well (LaunchMessages), unless it is
// B_ARGV_ONLY: then a message that the command line cannot carry
// (canStart false) is B_NOT_SUPPORTED.
status_t Start(const std::string& path, const std::vector<std::string>& arguments,
	const BMessage* message, bool canStart, const std::string& signature, status_t notExecutable,
	team_id* appTeam)
{
	struct stat info;
	if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
		|| access(path.c_str(), X_OK) != 0)
		return notExecutable;
	char resolved[PATH_MAX];
	const std::string executable = realpath(path.c_str(), resolved) != nullptr ? resolved : path;
	const ExecutableFacts facts = FactsOf(executable);
	if (std::optional<RunningApp> running = RunningCopy(executable, facts, signature)) {
		BMessage launch(B_SILENT_RELAUNCH);
		if (message != nullptr) {
			launch = *message;
		} else if (!arguments.empty()) {
			launch = BMessage(B_ARGV_RECEIVED);
			launch.AddInt32("argc", int32(arguments.size() + 1));
			launch.AddString("argv", path.c_str());
			for (const std::string& argument : arguments)
				launch.AddString("argv", argument.c_str());
		}
		// Not for ever: a copy that hangs is a copy that does not answer.
		status_t status
			= BMessenger(nullptr, running->process)
				  .SendMessage(&launch, static_cast<BHandler*>(nullptr), kHandOverTimeout);
		if (status != B_OK)
			return status;
		if (appTeam != nullptr)
			*appTeam = running->process;
		return B_ALREADY_RUNNING;
	}
	int messages = -1;
	if (message != nullptr && message->what != B_ARGV_RECEIVED
		&& (facts.flags & B_ARGV_ONLY) == 0) {
		messages = BPrivate::LaunchMessages::Write({*message});
		if (messages < 0)
			return B_FROM_POSIX_ERROR(errno);
	} else if (!canStart) {
		return B_NOT_SUPPORTED;
	}
	pid_t process = -1;
	status_t status = BPrivate::LaunchProgram(path, arguments, &process, messages);
	if (messages >= 0)
		close(messages);
	if (status == B_OK && appTeam != nullptr)
		*appTeam = process;
	return status;
}

status_t LaunchSignature(const char* signature, const std::vector<std::string>& arguments,
	const BMessage* message, bool canStart, team_id* appTeam)
{
	if (signature == nullptr)
		return B_BAD_VALUE;
	return Start(AppRegistry::KnownExecutable(signature), arguments, message, canStart, signature,
		B_LAUNCH_FAILED_APP_NOT_FOUND, appTeam);
}

status_t LaunchReference(const entry_ref* ref, const std::vector<std::string>& arguments,
	const BMessage* message, bool canStart, team_id* appTeam)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	BEntry entry(ref, true);
	BPath path;
	if (entry.InitCheck() != B_OK || !entry.Exists() || entry.GetPath(&path) != B_OK)
		return B_ENTRY_NOT_FOUND;
	// A folder or a file without the right to execute it would be a
	// document, which nothing here knows how to open.
	return Start(path.Path(), arguments, message, canStart, std::string(),
		B_LAUNCH_FAILED_NO_PREFERRED_APP, appTeam);
}

bool ValidArguments(int argc, const void* args)
{
	// A null array is fine as long as the count is 0; a negative count never is.
	return argc >= 0 && (argc == 0 || args != nullptr);
}

}  // namespace

// One constant object can serve all callers, because the methods here use no members.
const BRoster* be_roster = &sRoster;

app_info::app_info()
	: thread(-1),
	  team(-1),
	  port(-1),
	  flags(0),
	  signature{}
{
}

app_info::~app_info() = default;

BRoster::BRoster() = default;

BRoster::~BRoster() = default;

bool BRoster::IsRunning(const char* signature) const
{
	return FindBySignature(signature).has_value();
}

bool BRoster::IsRunning(entry_ref* ref) const
{
	return FindByExecutable(ref).has_value();
}

team_id BRoster::TeamFor(const char* signature) const
{
	std::optional<RunningApp> app = FindBySignature(signature);
	// B_ERROR is negative and no process id is, so callers can tell the two apart.
	return app ? app->process : B_ERROR;
}

team_id BRoster::TeamFor(entry_ref* ref) const
{
	std::optional<RunningApp> app = FindByExecutable(ref);
	return app ? app->process : B_ERROR;
}

void BRoster::GetAppList(BList* teamIDList) const
{
	if (teamIDList == nullptr)
		return;
	// The id itself is stored in the item's pointer: process 42 becomes the pointer value 42, to
	// be cast back and never followed or freed. Items already in the list stay.
	for (const RunningApp& app : RunningApps())
		teamIDList->AddItem(reinterpret_cast<void*>(intptr_t(app.process)));
}

void BRoster::GetAppList(const char* signature, BList* teamIDList) const
{
	if (teamIDList == nullptr || signature == nullptr)
		return;
	for (const RunningApp& app : RunningApps()) {
		if (HasSignature(app, signature))
			teamIDList->AddItem(reinterpret_cast<void*>(intptr_t(app.process)));
	}
}

status_t BRoster::GetAppInfo(const char* signature, app_info* info) const
{
	// A null signature counts as no match and gives B_ERROR too.
	return Fill(FindBySignature(signature), info, B_ERROR);
}

status_t BRoster::GetAppInfo(entry_ref* ref, app_info* info) const
{
	return Fill(FindByExecutable(ref), info, B_ERROR);
}

status_t BRoster::GetRunningAppInfo(team_id team, app_info* info) const
{
	// Compares process ids alone, so this also finds an application whose executable is unknown.
	return Fill(FindRunning([team](const RunningApp& app) { return app.process == team; }), info,
		B_BAD_TEAM_ID);
}

status_t BRoster::Launch(const char* signature, BMessage* initialMessage, team_id* appTeam) const
{
	std::vector<std::string> arguments;
	// A message that a new launch cannot carry may still go to a copy
	// that runs already.
	status_t status = ArgumentsOf(initialMessage, &arguments);
	if (status != B_OK && status != B_NOT_SUPPORTED)
		return status;
	return LaunchSignature(signature, arguments, initialMessage, status == B_OK, appTeam);
}

status_t BRoster::Launch(const char* signature, int argc, char** args, team_id* appTeam) const
{
	if (!ValidArguments(argc, args))
		return B_BAD_VALUE;
	return LaunchSignature(signature, ArgumentsOf(argc, args), nullptr, true, appTeam);
}

status_t BRoster::Launch(
	const entry_ref* ref, const BMessage* initialMessage, team_id* appTeam) const
{
	std::vector<std::string> arguments;
	// A message that a new launch cannot carry may still go to a copy
	// that runs already.
	status_t status = ArgumentsOf(initialMessage, &arguments);
	if (status != B_OK && status != B_NOT_SUPPORTED)
		return status;
	return LaunchReference(ref, arguments, initialMessage, status == B_OK, appTeam);
}

status_t BRoster::Launch(
	const entry_ref* ref, int argc, const char* const* args, team_id* appTeam) const
{
	if (!ValidArguments(argc, args))
		return B_BAD_VALUE;
	return LaunchReference(ref, ArgumentsOf(argc, args), nullptr, true, appTeam);
}
