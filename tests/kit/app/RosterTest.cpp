// BRoster: applications of other processes and of this one seen running,
// records of the dead recognised, the records' folder checked, and programs
// launched by reference and by signature, without a shell.
#include <AppDefs.h>
#include <Application.h>
#include <Entry.h>
#include <List.h>
#include <Message.h>
#include <Path.h>
#include <Roster.h>

#include "AppRegistry.h"
#include "HeadlessApp.h"
#include "LooperSync.h"
#include "RuntimeFolder.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"
#include "helpers/ChildProgram.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// A reference without a path gives "(none)", since a std::string must not be made from a null
// pointer. A failed comparison then shows that text.
std::string PathOf(const entry_ref& ref)
{
	BPath path(&ref);
	return path.Path() != nullptr ? path.Path() : "(none)";
}

// lstat() does not follow links, so a link counts as existing even when its target is missing. A
// failure of any kind reads as "not there".
bool Exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}

// The roster's lists carry team ids as the pointer values themselves, not as pointers to ids. The
// step through intptr_t narrows a pointer to the smaller id without a direct cast between
// different sizes.
std::vector<team_id> Teams(const BList& list)
{
	std::vector<team_id> teams;
	for (int32 i = 0; i < list.CountItems(); i++)
		teams.push_back(team_id(reinterpret_cast<intptr_t>(list.ItemAt(i))));
	return teams;
}

// The process id keeps two runs of the tests at the same time from seeing each other's signatures:
// "child" in process 1234 ends in "child-1234".
std::string UniqueSignature(const char* what)
{
	return std::string("application/x-vnd.Trellwick-roster-") + what + "-"
		+ std::to_string(getpid());
}

}  // namespace

// Follows one child from before its launch to after its end, and asks the same questions by
// signature, by executable and by team at each stage.
TEST(RosterTest, ALaunchedApplicationIsSeenRunningUntilItQuits)
{
	Watchdog dog(std::chrono::seconds(30), "roster and a child program");
	RuntimeFolder runtime;
	const std::string signature = UniqueSignature("child");
	Child child(signature);
	ASSERT_FALSE(be_roster->IsRunning(signature.c_str()));

	// Handed over as they stand: no shell reads them.
	const std::string sneaky = "two words; touch " + (child.Folder() / "pwned") + " $(id)";
	// A shell would split the first argument at its spaces, run touch after the semicolon and
	// replace $(id). The empty second argument would be lost if the command line were joined and
	// split again.
	ASSERT_EQ(child.Launch({sneaky, ""}), B_OK);
	EXPECT_GT(child.Team(), 0);
	EXPECT_NE(child.Team(), getpid());
	EXPECT_EQ(child.Report(), child.Expected(child.Arguments({sneaky, ""})));
	EXPECT_FALSE(Exists(child.Folder() / "pwned"));

	// Known by signature, in any case, by executable and by team.
	EXPECT_TRUE(be_roster->IsRunning(signature.c_str()));
	// The cast to unsigned char is needed because toupper() is undefined for negative values,
	// which a plain char may hold.
	std::string upper = signature;
	for (char& c : upper)
		c = char(std::toupper(static_cast<unsigned char>(c)));
	EXPECT_TRUE(be_roster->IsRunning(upper.c_str()));
	entry_ref program = RefOf(kChildProgram);
	EXPECT_TRUE(be_roster->IsRunning(&program));
	EXPECT_EQ(be_roster->TeamFor(signature.c_str()), child.Team());
	EXPECT_EQ(be_roster->TeamFor(&program), child.Team());
	BList all;
	be_roster->GetAppList(&all);
	EXPECT_TRUE(all.HasItem(reinterpret_cast<void*>(intptr_t(child.Team()))));
	BList bySignature;
	be_roster->GetAppList(upper.c_str(), &bySignature);
	EXPECT_EQ(Teams(bySignature), std::vector<team_id>{child.Team()});

	// Filled in three ways, by signature, by executable and by team, which must all describe the
	// same child.
	app_info infos[3];
	ASSERT_EQ(be_roster->GetAppInfo(signature.c_str(), &infos[0]), B_OK);
	ASSERT_EQ(be_roster->GetAppInfo(&program, &infos[1]), B_OK);
	ASSERT_EQ(be_roster->GetRunningAppInfo(child.Team(), &infos[2]), B_OK);
	for (const app_info& info : infos) {
		EXPECT_EQ(info.team, child.Team());
		EXPECT_STREQ(info.signature, signature.c_str());
		// The roster gives the path with links resolved, so the expected one is made canonical
		// before they are compared.
		EXPECT_EQ(PathOf(info.ref), std::filesystem::canonical(kChildProgram).string());
		// For an application in another process, thread and port are given as -1. The thread of
		// this process's own application is given, as a later test checks.
		EXPECT_EQ(info.thread, -1);
		EXPECT_EQ(info.port, -1);
		EXPECT_EQ(info.flags, uint32(B_MULTIPLE_LAUNCH));
	}

	// The record is the user's alone.
	struct stat info;
	ASSERT_EQ(stat(runtime.Records().c_str(), &info), 0);
	// The mask leaves out the file type bits that st_mode also holds.
	EXPECT_EQ(info.st_mode & 0777, 0700u);
	ASSERT_EQ(stat(runtime.Record(child.Team()).c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 0777, 0600u);

	ASSERT_TRUE(child.Quit());
	// Each call has its own way to say that the child has gone: false, B_ERROR, B_BAD_TEAM_ID or
	// an empty list. The child's record must have left the folder too.
	EXPECT_FALSE(be_roster->IsRunning(signature.c_str()));
	EXPECT_FALSE(be_roster->IsRunning(&program));
	EXPECT_EQ(be_roster->TeamFor(signature.c_str()), B_ERROR);
	EXPECT_EQ(be_roster->GetRunningAppInfo(child.Team(), &infos[0]), B_BAD_TEAM_ID);
	EXPECT_EQ(be_roster->GetAppInfo(signature.c_str(), &infos[0]), B_ERROR);
	BList none;
	be_roster->GetAppList(signature.c_str(), &none);
	EXPECT_TRUE(none.IsEmpty());
	EXPECT_FALSE(Exists(runtime.Record(child.Team())));
}

TEST(RosterTest, LaunchBySignatureStartsTheExecutableItLastRanFrom)
{
	Watchdog dog(std::chrono::seconds(30), "launch by signature");
	RuntimeFolder runtime;
	const std::string signature = UniqueSignature("again");
	// -7 is no team id, so finding it unchanged shows that a failed launch leaves the caller's
	// variable alone.
	team_id team = -7;
	EXPECT_EQ(be_roster->Launch(signature.c_str(), nullptr, &team), B_LAUNCH_FAILED_APP_NOT_FOUND);
	EXPECT_EQ(team, -7);

	// Once run, the signature is known, after it has quit too.
	{
		// The block ends this child before the next launch, so what follows can rest only on what
		// was remembered of the signature. The report is read first, to be sure that the child
		// really came up before it is asked to quit.
		Child first(signature);
		ASSERT_EQ(first.Launch(), B_OK);
		ASSERT_FALSE(first.Report().empty());
		ASSERT_TRUE(first.Quit());
	}
	ASSERT_FALSE(be_roster->IsRunning(signature.c_str()));

	// A command line's arguments, the first (the program's name) left out.
	Child older(signature);
	BMessage argv(B_ARGV_RECEIVED);
	// Stands where a command line has the program's name. It must not turn up in the report, which
	// is compared with the later strings only.
	argv.AddString("argv", "ignored");
	for (const std::string& argument : older.Arguments({"a file"}))
		argv.AddString("argv", argument.c_str());
	argv.AddInt32("argc", 3);
	// Child takes a function here, so that the test picks the roster call while the child object
	// still receives the team id that it needs to follow and end the process.
	ASSERT_EQ(older.Launch(
				  [&](team_id* team) { return be_roster->Launch(signature.c_str(), &argv, team); }),
		B_OK);
	EXPECT_EQ(older.Report(), older.Expected(older.Arguments({"a file"})));

	// References go as they are, and as paths on the command line for
	// programs not of the kit; a second one runs beside the first.
	Child newer(signature);
	newer.Folder().MakeFile("document.txt");
	BMessage refs(B_REFS_RECEIVED);
	entry_ref folderRef = RefOf(newer.Folder().Path());
	entry_ref documentRef = RefOf(newer.Folder() / "document.txt");
	// The order matters: the report below lists the folder first and the document second, as they
	// are added here.
	refs.AddRef("refs", &folderRef);
	refs.AddRef("refs", &documentRef);
	ASSERT_EQ(newer.Launch(
				  [&](team_id* team) { return be_roster->Launch(signature.c_str(), &refs, team); }),
		B_OK);
	EXPECT_EQ(newer.Report(),
		"refs\n" + newer.Folder().Path() + "\n" + (newer.Folder() / "document.txt") + "\n");
	EXPECT_NE(newer.Team(), older.Team());

	// Both are seen, the older first, and it answers for the signature.
	BList teams;
	be_roster->GetAppList(signature.c_str(), &teams);
	EXPECT_EQ(Teams(teams), (std::vector<team_id>{older.Team(), newer.Team()}));
	EXPECT_EQ(be_roster->TeamFor(signature.c_str()), older.Team());
	// With the older one gone the signature is still running, and the answer must pass to the
	// newer one.
	ASSERT_TRUE(older.Quit());
	EXPECT_EQ(be_roster->TeamFor(signature.c_str()), newer.Team());

	// With arguments of its own.
	Child third(signature);
	// args only points into these strings, so they must stay alive and unchanged until the launch
	// is over.
	std::vector<std::string> strings = third.Arguments({"--flag"});
	std::vector<char*> args;
	// By reference: pointers into copies would dangle after each turn of the loop.
	for (std::string& string : strings)
		args.push_back(string.data());
	ASSERT_EQ(third.Launch([&](team_id* team) {
		return be_roster->Launch(signature.c_str(), int(args.size()), args.data(), team);
	}),
		B_OK);
	EXPECT_EQ(third.Report(), third.Expected(strings));
	ASSERT_TRUE(third.Quit());
	ASSERT_TRUE(newer.Quit());
}

TEST(RosterTest, RecordsOfProcessesThatAreGoneAreNotRunningAndGoAway)
{
	Watchdog dog(std::chrono::seconds(30), "stale records");
	RuntimeFolder runtime;
	const std::string signature = UniqueSignature("stale");

	// A child killed: it had no chance to take its record away.
	{
		// WaitForEnd() comes before the roster is asked, since until then the record may still
		// describe a living process. The record is there just before IsRunning() and gone just
		// after it, so it is the lookup itself that clears it away.
		Child child(signature);
		ASSERT_EQ(child.Launch(), B_OK);
		ASSERT_FALSE(child.Report().empty());
		ASSERT_TRUE(be_roster->IsRunning(signature.c_str()));
		ASSERT_TRUE(child.Kill());
		ASSERT_TRUE(child.WaitForEnd());
		EXPECT_TRUE(Exists(runtime.Record(child.Team())));
		EXPECT_FALSE(be_roster->IsRunning(signature.c_str()));
		EXPECT_FALSE(Exists(runtime.Record(child.Team())));
	}

	// name is the record's file name, where a process id is expected, and content its raw bytes.
	// The contents hold NUL bytes, so the literals are given with their lengths: each of those
	// begins with a NUL and would otherwise add nothing to the signature.
	struct Case {
		const char* what;
		std::string name;
		std::string content;
	} cases[] = {
		// Beyond the largest process id Linux hands out.
		{"no such process", "99999999", signature + std::string("\0/bin/prog\0123\0", 14)},
		// This process's id, but not its start time: a process long gone
		// whose id is in use again.
		{"an id in use again", std::to_string(getpid()),
			signature + std::string("\0/bin/prog\0001\0", 14)},
		{"not a record", "99999998", "garbage"},
		{"no start time", "99999997", signature + std::string("\0/bin/prog\0\0", 12)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::filesystem::create_directories(runtime.Records());
		// Others must have no access, whatever the umask left: the roster does not use a folder
		// that is open to others, and would then leave the planted record where it is.
		std::filesystem::permissions(runtime.Records(), std::filesystem::perms::owner_all);
		std::string path = runtime.Records() + "/" + c.name;
		// The stream is a temporary, closed at the end of this statement, so the whole content is
		// on disk before the roster looks.
		std::ofstream(path, std::ios::binary) << c.content;
		ASSERT_TRUE(Exists(path));
		EXPECT_FALSE(be_roster->IsRunning(signature.c_str()));
		EXPECT_FALSE(Exists(path));
	}
}

// Each case puts something in the place of the records folder, then registers this process. A
// folder that is refused must give its reason, and must not be read from either.
TEST(RosterTest, TheRecordsFolderIsUsedOnlyWhenItIsTheUsersAlone)
{
	struct Case {
		const char* what;
		std::function<void(const std::string& folder, const TemporaryFolder& root)> make;
		const char* refusal;  // nullptr when the folder is used
		bool asRootOnly;
	} cases[] = {
		{"missing: made for the user alone", [](const std::string&, const TemporaryFolder&) {},
			nullptr, false},
		{"a link to a folder",
			[](const std::string& folder, const TemporaryFolder& root) {
				root.MakeFolder("elsewhere");
				// The target itself would pass, being the user's own with mode 700, so only the
				// link can be the reason for the refusal.
				chmod((root / "elsewhere").c_str(), 0700);
				std::filesystem::create_symlink(root / "elsewhere", folder);
			},
			"not a folder of its own (a link, or a file)", false},
		{"a file",
			[](const std::string& folder, const TemporaryFolder&) { std::ofstream(folder) << "x"; },
			"not a folder of its own (a link, or a file)", false},
		{"open to others",
			[](const std::string& folder, const TemporaryFolder&) {
				mkdir(folder.c_str(), 0700);
				// mkdir() has its mode cut down by the umask, while chmod() sets exactly the 755
				// that the refusal must quote.
				chmod(folder.c_str(), 0755);
			},
			"others may use it (mode 755)", false},
		{"another user's",
			[](const std::string& folder, const TemporaryFolder&) {
				mkdir(folder.c_str(), 0700);
				// Giving a folder away takes root's rights, which is why this case is skipped for
				// other users.
				EXPECT_EQ(chown(folder.c_str(), 65534, 65534), 0);
			},
			"belongs to another user", true},
	};
	const std::string signature = UniqueSignature("folder");
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		if (c.asRootOnly && geteuid() != 0)
			continue;
		// A new one for each case, so that nothing a former case put there is left. The check that
		// follows makes sure that the registry looks in this folder before anything is changed in
		// it.
		RuntimeFolder runtime;
		ASSERT_EQ(BPrivate::AppRegistry::Folder(), runtime.Records());
		c.make(runtime.Records(), runtime.Root());
		std::string why;
		bool recorded = BPrivate::AppRegistry::Register(signature, why);
		if (c.refusal == nullptr) {
			EXPECT_TRUE(recorded) << why;
			struct stat info;
			ASSERT_EQ(lstat(runtime.Records().c_str(), &info), 0);
			EXPECT_TRUE(S_ISDIR(info.st_mode));
			EXPECT_EQ(info.st_mode & 0777, 0700u);
			std::vector<BPrivate::RunningApp> running = BPrivate::AppRegistry::Running();
			// The folder was made by this registration, so this process is the only one that can
			// be in it.
			ASSERT_EQ(running.size(), 1u);
			EXPECT_EQ(running[0].process, getpid());
			EXPECT_EQ(running[0].signature, signature);
			EXPECT_TRUE(Exists(runtime.Record(getpid())));
			EXPECT_EQ(BPrivate::AppRegistry::KnownExecutable(signature),
				std::filesystem::canonical("/proc/self/exe").string());
		} else {
			EXPECT_FALSE(recorded);
			EXPECT_EQ(why, runtime.Records() + ": " + c.refusal);
			// Reading is refused as well as writing: otherwise a folder under someone else's
			// control could name the programs to launch.
			EXPECT_TRUE(BPrivate::AppRegistry::Running().empty());
			EXPECT_EQ(BPrivate::AppRegistry::KnownExecutable(signature), "");
		}
		// Called after a refusal too, when there is nothing to take away. In both cases no record
		// of this process may remain.
		BPrivate::AppRegistry::Unregister();
		EXPECT_FALSE(Exists(runtime.Record(getpid())));
	}
}

// One process registers under five signatures in turn. Each must leave a file of its own, which
// keeps the signature known after the process's record has gone.
TEST(RosterTest, ASignaturesFileNameNeverTakesAnotherSignaturesFile)
{
	RuntimeFolder runtime;
	// Told apart although they differ only in bytes that are escaped, and
	// none is a path out of the folder.
	const std::vector<std::string> signatures = {"application/x-vnd.a/b", "application/x-vnd.a%2Fb",
		"application/x-vnd.a b", "application/../../x", "application/x-vnd.é"};
	for (const std::string& signature : signatures) {
		SCOPED_TRACE(signature);
		std::string why;
		ASSERT_TRUE(BPrivate::AppRegistry::Register(signature, why)) << why;
	}
	// Takes away the record of the process itself, so that only the signatures' files are left to
	// be counted.
	BPrivate::AppRegistry::Unregister();
	for (const auto& entry : std::filesystem::directory_iterator(runtime.Records()))
		EXPECT_TRUE(entry.is_regular_file()) << entry.path();
	// Five signatures must give five files. If two shared a name, the later would replace the
	// earlier and the count would be 4.
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator(runtime.Records()),
				  std::filesystem::directory_iterator()),
		std::ptrdiff_t(signatures.size()));
	// The dots in "application/../../x" must not lead out of the records folder.
	EXPECT_FALSE(Exists(runtime.Root() / "x"));
	for (const std::string& signature : signatures) {
		SCOPED_TRACE(signature);
		EXPECT_NE(BPrivate::AppRegistry::KnownExecutable(signature), "");
	}
	// This is the beginning of several registered signatures but was never registered itself, so
	// the whole signature has to match.
	EXPECT_EQ(BPrivate::AppRegistry::KnownExecutable("application/x-vnd.a"), "");
}

TEST(RosterTest, ThisProgramsOwnApplicationIsRunningWithoutARecord)
{
	RuntimeFolder runtime;
	// Unusable, so that the roster must know its own application without
	// any record.
	mkdir(runtime.Records().c_str(), 0755);
	// Set again because the umask may have taken bits from mkdir()'s mode. With 755 the folder is
	// open to others, which makes the registry refuse it.
	chmod(runtime.Records().c_str(), 0755);
	const std::string signature = UniqueSignature("own");
	BApplication* app = nullptr;
	{
		// The function both makes the application and keeps its address for the test. The
		// application lasts as long as this block, so app must not be used after it.
		HeadlessApp running(80, 24, [&] { return app = new BApplication(signature.c_str()); });
		// Waits at most ten seconds, given in microseconds.
		ASSERT_TRUE(BPrivate::SyncLooper(app, 10 * 1000 * 1000));
		EXPECT_TRUE(be_roster->IsRunning(signature.c_str()));
		app_info info;
		ASSERT_EQ(be_roster->GetAppInfo(signature.c_str(), &info), B_OK);
		EXPECT_EQ(info.team, getpid());
		EXPECT_EQ(info.thread, app->Thread());
		EXPECT_EQ(PathOf(info.ref), std::filesystem::canonical("/proc/self/exe").string());
		BList teams;
		be_roster->GetAppList(&teams);
		// Exactly one team, since no records can be read from the refused folder to add others.
		EXPECT_EQ(Teams(teams), std::vector<team_id>{getpid()});
	}
	EXPECT_FALSE(be_roster->IsRunning(signature.c_str()));
	BList teams;
	be_roster->GetAppList(&teams);
	EXPECT_TRUE(teams.IsEmpty());
}

// Each failure must have its own status and leave the caller's team id untouched. The cases run
// from a missing file to a remembered program that has been deleted.
TEST(RosterTest, LaunchRefusesWhatItCannotRun)
{
	RuntimeFolder runtime;
	TemporaryFolder folder;
	folder.MakeFile("notes.txt", "some text\n");
	folder.MakeFile("garbage", "not a program\n");
	// With the execute bit set, the file gets past the check for a document, and the refusal has
	// to come from the attempt to run it.
	chmod((folder / "garbage").c_str(), 0755);
	// The script exists and may be executed, but the system cannot start it without its
	// interpreter. That must not be reported as a missing file.
	folder.MakeFile("script", "#!/nonexistent/interpreter\n");
	chmod((folder / "script").c_str(), 0755);
	folder.MakeFolder("folder");
	BMessage other('hey!');
	BMessage emptyRef(B_REFS_RECEIVED);
	entry_ref nothing;
	// The program for this case can be run, so only the empty reference in the message can be the
	// cause of B_BAD_VALUE.
	emptyRef.AddRef("refs", &nothing);
	struct Case {
		const char* what;
		std::string path;
		const BMessage* message;
		status_t expected;
	} cases[] = {
		{"no such file", folder / "missing", nullptr, B_ENTRY_NOT_FOUND},
		{"a document", folder / "notes.txt", nullptr, B_LAUNCH_FAILED_NO_PREFERRED_APP},
		{"a folder", folder / "folder", nullptr, B_LAUNCH_FAILED_NO_PREFERRED_APP},
		{"executable, but no program", folder / "garbage", nullptr, B_LAUNCH_FAILED_EXECUTABLE},
		{"a script without its interpreter", folder / "script", nullptr,
			B_LAUNCH_FAILED_EXECUTABLE},
		{"a reference that names nothing", kChildProgram, &emptyRef, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		entry_ref ref;
		// A missing file still has a reference: its folder is there.
		ASSERT_EQ(BEntry(c.path.c_str()).GetRef(&ref), B_OK);
		team_id team = -7;
		EXPECT_EQ(be_roster->Launch(&ref, c.message, &team), c.expected);
		EXPECT_EQ(team, -7);
	}
	// The casts choose between the overloads for a reference and for a signature, as a bare
	// nullptr would fit both.
	EXPECT_EQ(be_roster->Launch(static_cast<const entry_ref*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(be_roster->Launch(static_cast<const char*>(nullptr)), B_BAD_VALUE);
	entry_ref program = RefOf(kChildProgram);
	// A negative count is refused, and so is a count of 1 without an array to read it from.
	EXPECT_EQ(be_roster->Launch(&program, -1, nullptr), B_BAD_VALUE);
	EXPECT_EQ(be_roster->Launch(&program, 1, nullptr), B_BAD_VALUE);

	// A known signature whose executable has gone since.
	const std::string signature = UniqueSignature("gone");
	folder.MakeFile("gone", "");
	chmod((folder / "gone").c_str(), 0755);
	std::filesystem::create_directories(runtime.Records());
	std::filesystem::permissions(runtime.Records(), std::filesystem::perms::owner_all);
	// Written by hand as the registry names it: the slash escaped as %2F and the letters in lower
	// case, while the signature inside keeps its capitals. It has to be changed together with
	// UniqueSignature().
	std::string known = "application%2Fx-vnd.trellwick-roster-gone-" + std::to_string(getpid());
	// The content is the signature and the path of the executable, each ended by a NUL byte.
	std::ofstream(runtime.Records() + "/" + known, std::ios::binary)
		<< signature << '\0' << (folder / "gone") << '\0';
	// Shows that the registry reads the file written by hand. Without this the launches below
	// could fail merely because the signature is unknown, which gives the same status.
	ASSERT_EQ(BPrivate::AppRegistry::KnownExecutable(signature), folder / "gone");
	std::filesystem::remove(folder / "gone");
	EXPECT_EQ(be_roster->Launch(signature.c_str()), B_LAUNCH_FAILED_APP_NOT_FOUND);
	EXPECT_EQ(be_roster->Launch(signature.c_str(), &other), B_LAUNCH_FAILED_APP_NOT_FOUND);
}
