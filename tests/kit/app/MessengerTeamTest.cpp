// BMessenger between two programs: the roster's child program
// (helpers/RosterChild.cpp) runs as a process of its own, and this one
// reaches it by its signature or team, with replies both ways, timeouts,
// its ending, and the launch flags that hand a second start over to the
// copy that runs. What comes over a program's socket is checked: frames
// that are not of the form, and peers of another user, are refused.
#include <AppDefs.h>
#include <Application.h>
#include <Entry.h>
#include <File.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Resources.h>
#include <Roster.h>

#include "HeadlessApp.h"
#include "LinkFrame.h"
#include "RuntimeFolder.h"
#include "TeamLinks.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"
#include "helpers/ChildProgram.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

std::string UniqueSignature(const char* what)
{
	return std::string("application/x-vnd.Trellwick-team-") + what + "-" + std::to_string(getpid());
}

// A child launched and seen running, and a messenger to it by signature.
struct RunningChild {
	explicit RunningChild(const std::string& signature, std::string program = kChildProgram)
		: child(signature, std::move(program))
	{
		EXPECT_EQ(child.Launch(), B_OK);
		EXPECT_FALSE(child.Report().empty());  // running, and recorded
	}

	BMessenger Messenger() const
	{
		status_t status = B_ERROR;
		BMessenger messenger(Signature().c_str(), -1, &status);
		EXPECT_EQ(status, B_OK);
		return messenger;
	}

	std::string Signature() const
	{
		std::string signature;
		std::getline(std::ifstream(child.Folder() / "signature"), signature);
		return signature;
	}

	Child child;
};

BMessage Ping(const char* text)
{
	BMessage ping('ping');
	ping.AddString("text", text);
	return ping;
}

// A looper of this program that keeps what it gets, for a test to wait for.
class Inbox : public BLooper {
public:
	Inbox()
		: BLooper("inbox")
	{
	}

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fMessages.push_back(*message);
		fRemote.push_back(message->IsSourceRemote());
		fReply.push_back(message->IsReply());
		fChanged.notify_all();
	}

	// The next message, with whether it came from another program and is
	// a reply; false when none comes in time.
	bool Next(BMessage* message, bool* remote, bool* reply)
	{
		std::unique_lock<std::mutex> lock(fMutex);
		if (!fChanged.wait_for(lock, std::chrono::milliseconds(kChildWaitMilliseconds),
				[this] { return !fMessages.empty(); }))
			return false;
		*message = fMessages.front();
		*remote = fRemote.front();
		*reply = fReply.front();
		fMessages.pop_front();
		fRemote.pop_front();
		fReply.pop_front();
		return true;
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	std::deque<BMessage> fMessages;
	std::deque<bool> fRemote;
	std::deque<bool> fReply;
};

// A copy of the child program whose resources give it these launch flags
// and the signature, as an executable says what it is.
std::string CopyWithFlags(const TemporaryFolder& folder, const std::string& name, uint32 flags,
	const std::string& signature)
{
	const std::string path = folder / name;
	std::filesystem::copy_file(kChildProgram, path);
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	EXPECT_EQ(resources.InitCheck(), B_OK);
	EXPECT_EQ(resources.AddResource('APPF', 1, &flags, sizeof flags, "BEOS:APP_FLAGS"), B_OK);
	EXPECT_EQ(
		resources.AddResource('MIMS', 1, signature.c_str(), signature.size() + 1, "BEOS:APP_SIG"),
		B_OK);
	EXPECT_EQ(resources.Sync(), B_OK);
	return path;
}

// Runs the program as a command line would, and waits for its exit status
// (-1 when it did not end in time).
int RunToEnd(const std::vector<std::string>& command)
{
	std::vector<char*> argv;
	for (const std::string& argument : command)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);
	pid_t process = -1;
	if (posix_spawn(&process, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
		return -1;
	int pidfd = int(syscall(SYS_pidfd_open, process, 0));
	pollfd ended = {pidfd, POLLIN, 0};
	if (pidfd < 0 || poll(&ended, 1, kChildWaitMilliseconds) != 1) {
		kill(process, SIGKILL);
		waitpid(process, nullptr, 0);
		if (pidfd >= 0)
			close(pidfd);
		return -1;
	}
	close(pidfd);
	int status = 0;
	waitpid(process, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A connection to the child's socket of this test's own, to send it what
// no kit program would.
int ConnectTo(const RuntimeFolder& runtime, team_id team)
{
	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	const std::string path = runtime.Records() + "/" + BPrivate::TeamLinks::SocketName(team);
	EXPECT_LT(path.size(), sizeof address.sun_path);
	std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
	EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
	return fd;
}

// Whether the other side ends the connection without a word: true once it
// has closed it, false when it answers or keeps it open too long.
bool ClosedWithoutAnswer(int fd)
{
	pollfd readable = {fd, POLLIN, 0};
	if (poll(&readable, 1, kChildWaitMilliseconds) != 1)
		return false;
	char byte;
	return recv(fd, &byte, 1, 0) == 0;
}

}  // namespace

TEST(MessengerTeamTest, AMessengerBySignatureOrTeamReachesTheOtherProgram)
{
	Watchdog dog(std::chrono::seconds(30), "messenger to another program");
	RuntimeFolder runtime;
	RunningChild running(UniqueSignature("reach"));
	const team_id team = running.child.Team();

	BMessenger bySignature = running.Messenger();
	status_t status = B_ERROR;
	BMessenger byTeam(nullptr, team, &status);
	EXPECT_EQ(status, B_OK);
	BMessenger byBoth(running.Signature().c_str(), team, &status);
	EXPECT_EQ(status, B_OK);
	for (const BMessenger* messenger : {&bySignature, &byTeam, &byBoth}) {
		EXPECT_TRUE(messenger->IsValid());
		EXPECT_FALSE(messenger->IsTargetLocal());
		EXPECT_EQ(messenger->Team(), team);
		EXPECT_EQ(*messenger, bySignature);
		// Another program's looper is not this one's to lock.
		BLooper* looper = reinterpret_cast<BLooper*>(1);
		EXPECT_EQ(messenger->Target(&looper), nullptr);
		EXPECT_EQ(looper, nullptr);
		EXPECT_FALSE(messenger->LockTarget());

		BMessage ping = Ping("hello");
		BMessage reply;
		ASSERT_EQ(messenger->SendMessage(&ping, &reply), B_OK);
		EXPECT_EQ(reply.what, uint32('pong'));
		EXPECT_EQ(reply.GetInt32("team", -1), team);
		EXPECT_STREQ(reply.GetString("text", ""), "hello");
		EXPECT_TRUE(reply.GetBool("remote", false));
		EXPECT_TRUE(reply.IsSourceRemote());
		EXPECT_TRUE(reply.IsReply());
	}

	const std::string other = UniqueSignature("nobody");
	struct Case {
		const char* what;
		const char* signature;
		team_id team;
		status_t expected;
	} cases[] = {
		{"a signature that does not run", other.c_str(), -1, B_BAD_VALUE},
		{"no signature, no team", nullptr, -1, B_BAD_VALUE},
		{"no application's signature", "text/plain", -1, B_BAD_TYPE},
		{"a team that runs no application", nullptr, 99999999, B_BAD_TEAM_ID},
		{"a team that runs another", other.c_str(), team, B_MISMATCHED_VALUES},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		status_t result = B_OK;
		BMessenger messenger(c.signature, c.team, &result);
		EXPECT_EQ(result, c.expected);
		EXPECT_FALSE(messenger.IsValid());
		EXPECT_EQ(messenger.Team(), -1);
		BMessage ping = Ping("");
		EXPECT_EQ(messenger.SendMessage(&ping), B_BAD_PORT_ID);
	}
	ASSERT_TRUE(running.child.Quit());
}

TEST(MessengerTeamTest, TheOtherProgramsAnswersComeBackAsItGivesThem)
{
	Watchdog dog(std::chrono::seconds(30), "replies from another program");
	RuntimeFolder runtime;
	RunningChild running(UniqueSignature("replies"));
	BMessenger messenger = running.Messenger();

	struct Case {
		const char* what;
		uint32 command;
		bigtime_t replyTimeout;
		status_t status;
		uint32 reply;  // when the status is B_OK
	} cases[] = {
		{"a reply", 'ping', B_INFINITE_TIMEOUT, B_OK, 'pong'},
		{"dropped without one", 'drop', B_INFINITE_TIMEOUT, B_OK, B_NO_REPLY},
		{"not understood", 'huh?', B_INFINITE_TIMEOUT, B_OK, B_MESSAGE_NOT_UNDERSTOOD},
		{"kept past the timeout", 'keep', 100 * 1000, B_TIMED_OUT, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage message(c.command);
		BMessage reply('none');
		EXPECT_EQ(
			messenger.SendMessage(&message, &reply, B_INFINITE_TIMEOUT, c.replyTimeout), c.status);
		if (c.status == B_OK) {
			EXPECT_EQ(reply.what, c.reply);
		}
	}
	// The kept message's late reply finds nobody waiting, and the program
	// goes on answering.
	BMessage release('free');
	EXPECT_EQ(messenger.SendMessage(&release), B_OK);
	BMessage ping = Ping("still");
	BMessage reply;
	ASSERT_EQ(messenger.SendMessage(&ping, &reply), B_OK);
	EXPECT_STREQ(reply.GetString("text", ""), "still");

	// A reply to the reply: the other program waits for it.
	BMessage more('more');
	ASSERT_EQ(messenger.SendMessage(&more, &reply), B_OK);
	EXPECT_EQ(reply.what, uint32('ans1'));
	EXPECT_TRUE(reply.IsSourceWaiting());
	EXPECT_EQ(reply.SendReply('ans2'), B_OK);
	EXPECT_EQ(running.child.Report(), "more\n0\nans2\n");
	ASSERT_TRUE(running.child.Quit());
}

TEST(MessengerTeamTest, RepliesAndMessengersGoToLoopersOfEitherProgram)
{
	Watchdog dog(std::chrono::seconds(30), "return addresses across programs");
	RuntimeFolder runtime;
	// This program listens for others while it has an application.
	HeadlessApp app(80, 24, [] { return new BApplication(UniqueSignature("here").c_str()); });
	RunningChild running(UniqueSignature("there"));
	BMessenger messenger = running.Messenger();
	Inbox* inbox = new Inbox;
	inbox->Run();

	// An asynchronous reply reaches the looper given as the reply target.
	BMessage ping = Ping("to the inbox");
	ASSERT_EQ(messenger.SendMessage(&ping, BMessenger(inbox)), B_OK);
	BMessage got;
	bool remote = false;
	bool isReply = false;
	ASSERT_TRUE(inbox->Next(&got, &remote, &isReply));
	EXPECT_EQ(got.what, uint32('pong'));
	EXPECT_STREQ(got.GetString("text", ""), "to the inbox");
	EXPECT_TRUE(remote);
	EXPECT_TRUE(isReply);

	// A messenger the other program hands over names its looper there.
	BMessage loop('loop');
	BMessage reply;
	ASSERT_EQ(messenger.SendMessage(&loop, &reply), B_OK);
	BMessenger looper;
	ASSERT_EQ(reply.FindMessenger("looper", &looper), B_OK);
	EXPECT_EQ(looper.Team(), running.child.Team());
	EXPECT_FALSE(looper.IsTargetLocal());
	EXPECT_TRUE(looper.IsValid());
	EXPECT_FALSE(looper == messenger);
	ping = Ping("to its looper");
	ASSERT_EQ(looper.SendMessage(&ping, &reply), B_OK);
	EXPECT_STREQ(reply.GetString("text", ""), "to its looper");

	// Once that looper has quit, the messenger is no longer valid; the
	// application's still is. 'done' is answered when it is handled.
	BMessage done('done');
	ASSERT_EQ(messenger.SendMessage(&done, &reply), B_OK);
	EXPECT_FALSE(looper.IsValid());
	EXPECT_EQ(looper.SendMessage(&ping), B_BAD_PORT_ID);
	EXPECT_EQ(looper.SendMessage(&ping, &reply), B_BAD_PORT_ID);
	EXPECT_TRUE(messenger.IsValid());

	ASSERT_TRUE(running.child.Quit());
	inbox->Lock();
	inbox->Quit();
}

TEST(MessengerTeamTest, WhenTheOtherProgramEndsItsMessengersFail)
{
	Watchdog dog(std::chrono::seconds(30), "the other program ends");
	RuntimeFolder runtime;
	const std::string socket = [&] {
		RunningChild running(UniqueSignature("crash"));
		BMessenger messenger = running.Messenger();
		const std::string path
			= runtime.Records() + "/" + BPrivate::TeamLinks::SocketName(running.child.Team());
		EXPECT_TRUE(std::filesystem::exists(path));
		// It ends while this program waits for its reply.
		BMessage die('die!');
		BMessage reply;
		EXPECT_EQ(messenger.SendMessage(&die, &reply), B_BAD_PORT_ID);
		EXPECT_TRUE(running.child.WaitForEnd());
		EXPECT_FALSE(messenger.IsValid());
		BMessage ping = Ping("");
		EXPECT_EQ(messenger.SendMessage(&ping), B_BAD_PORT_ID);
		EXPECT_EQ(messenger.SendMessage(&ping, &reply), B_BAD_PORT_ID);
		// Its record and socket stay behind until the roster next looks.
		EXPECT_TRUE(std::filesystem::exists(path));
		EXPECT_FALSE(be_roster->IsRunning(running.Signature().c_str()));
		EXPECT_FALSE(std::filesystem::exists(path));
		return path;
	}();

	// One that quits takes its socket with it.
	RunningChild running(UniqueSignature("quits"));
	const std::string path
		= runtime.Records() + "/" + BPrivate::TeamLinks::SocketName(running.child.Team());
	EXPECT_TRUE(std::filesystem::exists(path));
	BMessenger messenger = running.Messenger();
	ASSERT_TRUE(running.child.Quit());
	EXPECT_FALSE(std::filesystem::exists(path));
	BMessage ping = Ping("");
	EXPECT_EQ(messenger.SendMessage(&ping), B_BAD_PORT_ID);
	status_t status = B_OK;
	BMessenger gone(nullptr, running.child.Team(), &status);
	EXPECT_EQ(status, B_BAD_TEAM_ID);
}

TEST(MessengerTeamTest, FramesThatAreNotOfTheFormAreRefused)
{
	using BPrivate::LinkFrame;
	LinkFrame good;
	good.kind = LinkFrame::kMessage;
	good.message = "FMSG";
	const std::string header = good.Encode().substr(0, LinkFrame::kHeaderSize);
	auto changed = [&](size_t at, std::string bytes) {
		std::string frame = header;
		frame.replace(at, bytes.size(), bytes);
		return frame;
	};
	LinkFrame frame;
	uint32 size = 0;
	ASSERT_EQ(LinkFrame::DecodeHeader(header.data(), &frame, &size), B_OK);
	EXPECT_EQ(size, 4u);

	const std::string huge = std::string("\x01\x00\x00\x04", 4);  // 64 MiB and one
	struct Case {
		const char* what;
		std::string header;
	} cases[] = {
		{"another magic", changed(0, "XWLK")},
		{"an unknown kind", changed(4, std::string(1, '\x09'))},
		{"an unknown flag", changed(5, std::string(1, '\x80'))},
		{"the reserved bytes set", changed(6, std::string(1, '\x01'))},
		{"a reply team below -1", changed(28, std::string("\xfe\xff\xff\xff", 4))},
		{"a message of no bytes", changed(64, std::string(4, '\0'))},
		{"a message too large", changed(64, huge)},
		{"an acknowledgement with a message", changed(4, std::string(1, '\x02'))},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(LinkFrame::DecodeHeader(c.header.data(), &frame, &size), B_BAD_DATA);
	}

	// A program refuses them, and a message that does not unflatten, by
	// ending the connection; it goes on taking others.
	Watchdog dog(std::chrono::seconds(30), "malformed frames");
	RuntimeFolder runtime;
	RunningChild running(UniqueSignature("malformed"));
	LinkFrame notAMessage;
	notAMessage.message = "FMSG but no message at all";
	std::vector<std::string> refused = {header.substr(0, 60) + std::string(8, 'x')};
	for (const Case& c : cases)
		refused.push_back(c.header);
	refused.push_back(notAMessage.Encode());
	for (const std::string& bytes : refused) {
		int fd = ConnectTo(runtime, running.child.Team());
		ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
		EXPECT_TRUE(ClosedWithoutAnswer(fd));
		close(fd);
	}
	BMessage ping = Ping("after");
	BMessage reply;
	ASSERT_EQ(running.Messenger().SendMessage(&ping, &reply), B_OK);
	EXPECT_STREQ(reply.GetString("text", ""), "after");
	ASSERT_TRUE(running.child.Quit());
}

TEST(MessengerTeamTest, OnlyTheSameUsersProcessesAreLetIn)
{
	const uid_t user = geteuid();
	struct Case {
		const char* what;
		ucred peer;
		pid_t expected;
		bool acceptable;
	} cases[] = {
		{"the same user", {100, user, 0}, -1, true},
		{"the process expected", {100, user, 0}, 100, true},
		{"another process of the user", {101, user, 0}, 100, false},
		{"another user", {100, user + 1, 0}, -1, false},
		{"another user, the process expected", {100, user + 1, 0}, 100, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(BPrivate::TeamLinks::IsAcceptablePeer(c.peer, user, c.expected), c.acceptable);
	}
	if (geteuid() != 0)
		GTEST_SKIP() << "another user's process needs root to make";

	// A process of another user that reaches the socket (the folder opened
	// to it here, as a mistake might) is shut out before it is answered.
	Watchdog dog(std::chrono::seconds(30), "a peer of another user");
	RuntimeFolder runtime;
	HeadlessApp app(80, 24, [] { return new BApplication(UniqueSignature("guarded").c_str()); });
	const std::string path = runtime.Records() + "/" + BPrivate::TeamLinks::SocketName(getpid());
	ASSERT_EQ(chmod(runtime.Root().Path().c_str(), 0755), 0);
	ASSERT_EQ(chmod(runtime.Records().c_str(), 0755), 0);
	ASSERT_EQ(chmod(path.c_str(), 0666), 0);
	BPrivate::LinkFrame probe;
	probe.kind = BPrivate::LinkFrame::kProbe;
	const std::string bytes = probe.Encode();
	auto answered = [&](uid_t as) {
		pid_t child = fork();
		if (child == 0) {
			// Only calls that are safe after a fork in a program with threads.
			if (setgid(as) != 0 || setuid(as) != 0)
				_exit(3);
			int fd = socket(AF_UNIX, SOCK_STREAM, 0);
			sockaddr_un address = {};
			address.sun_family = AF_UNIX;
			std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
			if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
				_exit(4);
			// Shut out, the connection may be gone before the question is
			// written, or before its answer comes.
			char answer[BPrivate::LinkFrame::kHeaderSize];
			const bool asked
				= send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
			_exit(asked && recv(fd, answer, sizeof answer, MSG_WAITALL) == ssize_t(sizeof answer)
					? 0
					: 1);
		}
		int status = -1;
		waitpid(child, &status, 0);
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	};
	EXPECT_EQ(answered(0), 0);
	EXPECT_EQ(answered(65534), 1);
	chmod(runtime.Records().c_str(), 0700);
}

TEST(MessengerTeamTest, ASecondStartHandsItsLaunchToTheCopyThatRuns)
{
	Watchdog dog(std::chrono::seconds(60), "launch flags");
	RuntimeFolder runtime;
	TemporaryFolder programs("programs");
	const std::string signature = UniqueSignature("launch");
	const std::string single = CopyWithFlags(programs, "single", B_SINGLE_LAUNCH, signature);
	const std::string singleToo = CopyWithFlags(programs, "single-too", B_SINGLE_LAUNCH, signature);
	const std::string exclusive
		= CopyWithFlags(programs, "exclusive", B_EXCLUSIVE_LAUNCH, signature);
	const std::string exclusiveToo
		= CopyWithFlags(programs, "exclusive-too", B_EXCLUSIVE_LAUNCH, signature);

	struct Case {
		const char* what;
		std::string first;
		std::string second;  // started with the same signature
	} cases[] = {
		{"single launch, the same executable", single, single},
		{"exclusive launch, another executable", exclusive, exclusiveToo},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		RunningChild running(signature, c.first);
		const team_id team = running.child.Team();
		const std::string folder = running.child.Folder().Path();
		app_info info;
		ASSERT_EQ(be_roster->GetRunningAppInfo(team, &info), B_OK);
		EXPECT_EQ(
			info.flags & B_LAUNCH_MASK, c.first == single ? B_SINGLE_LAUNCH : B_EXCLUSIVE_LAUNCH);

		// From a command line: the arguments go over, and it ends at once.
		EXPECT_EQ(RunToEnd({c.second, folder, "one", "two"}), 0);
		EXPECT_EQ(running.child.Report(), "argv\n" + c.second + "\n" + folder + "\none\ntwo\n");

		// Through the roster: the team that runs, and B_ALREADY_RUNNING.
		entry_ref ref = RefOf(c.second);
		const char* args[] = {"three"};
		team_id found = -1;
		EXPECT_EQ(be_roster->Launch(&ref, 1, args, &found), B_ALREADY_RUNNING);
		EXPECT_EQ(found, team);
		EXPECT_EQ(running.child.Report(), "argv\n" + c.second + "\nthree\n");
		running.child.Folder().MakeFile("document.txt");
		BMessage refs(B_REFS_RECEIVED);
		entry_ref document = RefOf(running.child.Folder() / "document.txt");
		refs.AddRef("refs", &document);
		EXPECT_EQ(be_roster->Launch(&ref, &refs), B_ALREADY_RUNNING);
		EXPECT_EQ(
			running.child.Report(), "refs\n" + (running.child.Folder() / "document.txt") + "\n");
		// Neither: the copy running is told it was started again.
		EXPECT_EQ(be_roster->Launch(&ref), B_ALREADY_RUNNING);
		EXPECT_EQ(running.child.Report(), "relaunch\n");
		EXPECT_EQ(running.Signature(), info.signature);
		BList teams;
		be_roster->GetAppList(info.signature, &teams);
		EXPECT_EQ(teams.CountItems(), 1);
		ASSERT_TRUE(running.child.Quit());
	}

	// Single launch is a matter of the executable: another one with the
	// same signature runs beside it.
	RunningChild first(signature, single);
	RunningChild second(signature, singleToo);
	EXPECT_NE(first.child.Team(), second.child.Team());
	BList teams;
	be_roster->GetAppList(signature.c_str(), &teams);
	EXPECT_EQ(teams.CountItems(), 2);
	ASSERT_TRUE(second.child.Quit());
	ASSERT_TRUE(first.child.Quit());
}

TEST(MessengerTeamTest, ALaunchHandsANewProgramItsMessageUnlessItTakesArgvOnly)
{
	Watchdog dog(std::chrono::seconds(30), "a launch's message");
	RuntimeFolder runtime;
	TemporaryFolder programs("programs");
	const std::string signature = UniqueSignature("message");
	const std::string argvOnly
		= CopyWithFlags(programs, "argv-only", B_MULTIPLE_LAUNCH | B_ARGV_ONLY, signature);
	BMessage note('note');
	note.AddString("text", "from the launch");

	// Without a command line, the program finds its folder in the
	// environment, which a launch passes on.
	Child child(signature);
	setenv("ROSTER_CHILD_FOLDER", child.Folder().Path().c_str(), 1);
	entry_ref program = RefOf(kChildProgram);
	ASSERT_EQ(child.Launch([&](team_id* team) { return be_roster->Launch(&program, &note, team); }),
		B_OK);
	EXPECT_EQ(child.Report(), "note\nfrom the launch\n");
	// Its own launch is not taken by the programs it starts in turn.
	EXPECT_EQ(getenv("TRELLWICK_LAUNCH_MESSAGES"), nullptr);
	ASSERT_TRUE(child.Quit());
	unsetenv("ROSTER_CHILD_FOLDER");

	// B_ARGV_ONLY: references become the command line, and a message that
	// it cannot carry is refused, nothing started.
	Child argvChild(signature, argvOnly);
	argvChild.Folder().MakeFile("document.txt");
	BMessage refs(B_REFS_RECEIVED);
	entry_ref folder = RefOf(argvChild.Folder().Path());
	entry_ref document = RefOf(argvChild.Folder() / "document.txt");
	refs.AddRef("refs", &folder);
	refs.AddRef("refs", &document);
	entry_ref copy = RefOf(argvOnly);
	team_id team = -7;
	EXPECT_EQ(be_roster->Launch(&copy, &note, &team), B_NOT_SUPPORTED);
	EXPECT_EQ(team, -7);
	ASSERT_EQ(
		argvChild.Launch([&](team_id* team) { return be_roster->Launch(&copy, &refs, team); }),
		B_OK);
	EXPECT_EQ(argvChild.Report(),
		argvChild.Expected(argvChild.Arguments({argvChild.Folder() / "document.txt"})));
	ASSERT_TRUE(argvChild.Quit());
}

TEST(MessengerTeamTest, OfTwoCopiesStartedAtOnceOneRunsAndGetsTheOthersLaunch)
{
	Watchdog dog(std::chrono::seconds(30), "two single launches at once");
	RuntimeFolder runtime;
	TemporaryFolder programs("programs");
	const std::string signature = UniqueSignature("race");
	const std::string single = CopyWithFlags(programs, "single", B_SINGLE_LAUNCH, signature);
	entry_ref ref = RefOf(single);
	// Its folder and FIFOs only: which of the two runs is not known before.
	Child child(signature, single);
	const std::string folder = child.Folder().Path();

	team_id teams[2] = {-1, -1};
	status_t results[2] = {B_ERROR, B_ERROR};
	std::vector<std::thread> launches;
	for (int i = 0; i < 2; i++) {
		launches.emplace_back([&, i] {
			const std::string copy = "copy " + std::to_string(i);
			const char* args[] = {folder.c_str(), copy.c_str()};
			results[i] = be_roster->Launch(&ref, 2, args, &teams[i]);
		});
	}
	for (std::thread& launch : launches)
		launch.join();
	int processes[2] = {-1, -1};
	for (int i = 0; i < 2; i++) {
		SCOPED_TRACE(i);
		EXPECT_TRUE(results[i] == B_OK || results[i] == B_ALREADY_RUNNING) << results[i];
		processes[i] = int(syscall(SYS_pidfd_open, teams[i], 0));
	}

	// Both launches reach the one that runs, in either order.
	std::string reports = child.Report();
	if (reports.find("end\n") == std::string::npos)
		reports += "end\n" + child.Report();
	std::vector<std::string> expected
		= {child.Expected({folder, "copy 0"}), child.Expected({folder, "copy 1"})};
	EXPECT_TRUE(reports == expected[0] + "end\n" + expected[1]
		|| reports == expected[1] + "end\n" + expected[0])
		<< reports;
	BList running;
	be_roster->GetAppList(signature.c_str(), &running);
	EXPECT_EQ(running.CountItems(), 1);

	child.Quit();
	for (int process : processes) {
		pollfd ended = {process, POLLIN, 0};
		EXPECT_EQ(poll(&ended, 1, kChildWaitMilliseconds), process >= 0 ? 1 : 0);
		if (process >= 0)
			close(process);
	}
}

TEST(MessengerTeamTest, AProgramThatDoesNotAnswerRunsOutTheDeliveryTimeout)
{
	Watchdog dog(std::chrono::seconds(30), "a program that does not answer");
	RuntimeFolder runtime;
	const std::string signature = UniqueSignature("stopped");
	// Started as this program's child, so that this one can wait until it
	// has stopped.
	Child child(signature);
	pid_t process = -1;
	const std::vector<std::string> arguments = child.Arguments();
	ASSERT_EQ(child.Launch([&](team_id* team) {
		char* argv[] = {const_cast<char*>(kChildProgram.c_str()),
			const_cast<char*>(arguments[0].c_str()), nullptr};
		if (posix_spawn(&process, argv[0], nullptr, nullptr, argv, environ) != 0)
			return B_ERROR;
		*team = process;
		return B_OK;
	}),
		B_OK);
	ASSERT_FALSE(child.Report().empty());
	status_t status = B_ERROR;
	BMessenger messenger(signature.c_str(), -1, &status);
	ASSERT_EQ(status, B_OK);
	BMessage ping = Ping("hello");
	BMessage reply;
	ASSERT_EQ(messenger.SendMessage(&ping, &reply), B_OK);

	// Stopped, it takes nothing off its socket: the messages wait there.
	ASSERT_EQ(kill(process, SIGSTOP), 0);
	int state = 0;
	ASSERT_EQ(waitpid(process, &state, WUNTRACED), process);
	ASSERT_TRUE(WIFSTOPPED(state));
	constexpr bigtime_t kShort = 100 * 1000;
	EXPECT_EQ(messenger.SendMessage(&ping, static_cast<BHandler*>(nullptr), kShort), B_TIMED_OUT);
	EXPECT_EQ(messenger.SendMessage(&ping, &reply, kShort, kShort), B_TIMED_OUT);
	// It is there all the same, as its port would be.
	EXPECT_TRUE(messenger.IsValid());
	ASSERT_EQ(kill(process, SIGCONT), 0);

	// Going on, it answers again; the late answers to what timed out find
	// nobody waiting.
	ping = Ping("again");
	ASSERT_EQ(messenger.SendMessage(&ping, &reply), B_OK);
	EXPECT_STREQ(reply.GetString("text", ""), "again");
	EXPECT_TRUE(child.Quit());
	waitpid(process, nullptr, 0);
}
