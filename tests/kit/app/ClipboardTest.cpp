// BClipboard: what one clipboard commits, every clipboard of the name sees,
// in this process and in another; the lock guards the local copy; commits
// are counted and none is lost to another; a store that holds no clip reads
// as an empty one; and the "system" clipboard keeps in step with the
// desktop's when the display has one.
#include <Application.h>
#include <Clipboard.h>
#include <Message.h>
#include <TypeConstants.h>

#include "DesktopClipboard.h"
#include "DisplayHost.h"
#include "RuntimeFolder.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kText = "text/plain";

// Commits the text as the clipboard's only data, under a lock of its own
// (a nested one when the caller holds the clipboard already).
status_t Put(BClipboard& clipboard, const std::string& text, bool failIfChanged = false)
{
	if (!clipboard.Lock())
		return B_ERROR;
	clipboard.Clear();
	clipboard.Data()->AddData(kText, B_MIME_TYPE, text.data(), ssize_t(text.size()));
	status_t status = clipboard.Commit(failIfChanged);
	clipboard.Unlock();
	return status;
}

// The clipboard's text, as the message holds it; nothing without one.
std::optional<std::string> TextIn(const BMessage* message)
{
	const void* data = nullptr;
	ssize_t length = 0;
	if (message == nullptr || message->FindData(kText, B_MIME_TYPE, &data, &length) != B_OK)
		return std::nullopt;
	return std::string(static_cast<const char*>(data), size_t(length));
}

// The clipboard's text as a Lock brings it.
std::optional<std::string> Get(BClipboard& clipboard)
{
	if (!clipboard.Lock())
		return std::nullopt;
	std::optional<std::string> text = TextIn(clipboard.Data());
	clipboard.Unlock();
	return text;
}

// Runs the clipboard's child program (tests/kit/helpers/ClipboardChild.cpp)
// to its end; its standard output, or nothing when it failed.
std::optional<std::string> RunChild(const std::vector<std::string>& arguments)
{
	std::vector<std::string> strings = {TRELLWICK_CLIPBOARD_CHILD};
	strings.insert(strings.end(), arguments.begin(), arguments.end());
	std::vector<char*> argv;
	for (std::string& string : strings)
		argv.push_back(string.data());
	argv.push_back(nullptr);
	int output[2];
	if (pipe2(output, O_CLOEXEC) != 0)
		return std::nullopt;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
	pid_t child = -1;
	int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	close(output[1]);
	std::string text;
	char buffer[256];
	ssize_t length;
	while (error == 0 && (length = read(output[0], buffer, sizeof buffer)) > 0)
		text.append(buffer, size_t(length));
	close(output[0]);
	int status = -1;
	if (error != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)
		|| WEXITSTATUS(status) != 0)
		return std::nullopt;
	return text;
}

}  // namespace

TEST(ClipboardTest, ACommitIsSeenByEveryClipboardOfTheNameAndNoOther)
{
	RuntimeFolder runtime;
	BClipboard writer("test");
	BClipboard reader("test");
	BClipboard other("other");
	EXPECT_STREQ(writer.Name(), "test");
	EXPECT_EQ(writer.SystemCount(), 0u);
	EXPECT_EQ(Get(reader), std::nullopt);

	ASSERT_EQ(Put(writer, "copied"), B_OK);
	EXPECT_EQ(writer.LocalCount(), 1u);
	EXPECT_EQ(writer.SystemCount(), 1u);
	// Taken in at its Lock, and not before.
	EXPECT_EQ(reader.LocalCount(), 0u);
	EXPECT_EQ(reader.SystemCount(), 1u);
	EXPECT_EQ(Get(reader), "copied");
	EXPECT_EQ(reader.LocalCount(), 1u);
	// Without an application, nobody to name as its source.
	EXPECT_FALSE(reader.DataSource().IsValid());

	ASSERT_EQ(Put(reader, "copied again"), B_OK);
	EXPECT_EQ(Get(writer), "copied again");
	EXPECT_EQ(writer.LocalCount(), 2u);

	EXPECT_EQ(Get(other), std::nullopt);
	EXPECT_EQ(other.SystemCount(), 0u);

	struct stat info;
	ASSERT_EQ(stat((runtime.Records() + "/clipboard=test").c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ClipboardTest, TheLocalCopyIsReachedOnlyUnderTheLock)
{
	RuntimeFolder runtime;
	BClipboard clipboard("test");
	struct Call {
		const char* what;
		std::function<status_t()> call;
	} calls[] = {
		{"Clear", [&] { return clipboard.Clear(); }},
		{"Commit", [&] { return clipboard.Commit(); }},
		{"Commit failing if changed", [&] { return clipboard.Commit(true); }},
		{"Revert", [&] { return clipboard.Revert(); }},
	};
	auto refused = [&](const char* when) {
		SCOPED_TRACE(when);
		EXPECT_FALSE(clipboard.IsLocked());
		EXPECT_EQ(clipboard.Data(), nullptr);
		for (const Call& c : calls) {
			SCOPED_TRACE(c.what);
			EXPECT_EQ(c.call(), B_NOT_ALLOWED);
		}
	};
	refused("never locked");

	// Locked by another thread: still not this one's.
	std::mutex mutex;
	std::condition_variable changed;
	bool locked = false;
	bool done = false;
	std::thread holder([&] {
		clipboard.Lock();
		std::unique_lock<std::mutex> lock(mutex);
		locked = true;
		changed.notify_all();
		changed.wait(lock, [&] { return done; });
		clipboard.Unlock();
	});
	{
		std::unique_lock<std::mutex> lock(mutex);
		changed.wait(lock, [&] { return locked; });
	}
	refused("locked by another thread");
	{
		std::lock_guard<std::mutex> lock(mutex);
		done = true;
	}
	changed.notify_all();
	holder.join();

	ASSERT_TRUE(clipboard.Lock());
	EXPECT_NE(clipboard.Data(), nullptr);
	EXPECT_EQ(clipboard.Clear(), B_OK);
	clipboard.Unlock();
	refused("unlocked again");
	EXPECT_EQ(clipboard.SystemCount(), 0u);
}

TEST(ClipboardTest, ChangesStayLocalUntilCommittedAndRevertDropsThem)
{
	RuntimeFolder runtime;
	BClipboard mine("test");
	BClipboard theirs("test");
	ASSERT_EQ(Put(mine, "kept"), B_OK);

	ASSERT_TRUE(mine.Lock());
	mine.Data()->AddString("note", "not committed");
	ASSERT_TRUE(theirs.Lock());
	EXPECT_EQ(TextIn(theirs.Data()), "kept");
	EXPECT_FALSE(theirs.Data()->HasName("note"));
	theirs.Unlock();
	ASSERT_EQ(mine.Revert(), B_OK);
	EXPECT_FALSE(mine.Data()->HasName("note"));
	EXPECT_EQ(TextIn(mine.Data()), "kept");

	// A nested Lock keeps what is being changed, although another clip has
	// come meanwhile; the next outer one takes that clip in.
	mine.Data()->AddString("note", "in progress");
	ASSERT_EQ(Put(theirs, "newer"), B_OK);
	ASSERT_TRUE(mine.Lock());
	EXPECT_TRUE(mine.Data()->HasName("note"));
	mine.Unlock();
	mine.Unlock();
	EXPECT_EQ(Get(mine), "newer");
}

TEST(ClipboardTest, ACommitThatFailsIfChangedLeavesTheNewerClip)
{
	RuntimeFolder runtime;
	BClipboard mine("test");
	BClipboard theirs("test");
	ASSERT_EQ(Put(mine, "first"), B_OK);

	ASSERT_TRUE(mine.Lock());
	ASSERT_EQ(Put(theirs, "theirs"), B_OK);
	mine.Clear();
	mine.Data()->AddData(kText, B_MIME_TYPE, "mine", 4);
	EXPECT_EQ(mine.Commit(true), B_ERROR);
	EXPECT_EQ(mine.SystemCount(), 2u);
	EXPECT_EQ(mine.LocalCount(), 1u);
	EXPECT_EQ(Get(theirs), "theirs");
	// Without the condition it goes in over the newer one.
	EXPECT_EQ(mine.Commit(), B_OK);
	mine.Unlock();
	EXPECT_EQ(mine.LocalCount(), 3u);
	EXPECT_EQ(Get(theirs), "mine");
}

TEST(ClipboardTest, CommitsFromManyClipboardsAtOnceAreNeverLost)
{
	Watchdog dog(std::chrono::seconds(60), "clipboards committing at once");
	RuntimeFolder runtime;
	constexpr int kThreads = 4;
	constexpr int kIncrements = 25;
	{
		BClipboard first("counter");
		ASSERT_TRUE(first.Lock());
		first.Data()->AddInt32("n", 0);
		ASSERT_EQ(first.Commit(), B_OK);
		first.Unlock();
	}
	// Each thread as another program would: a clipboard of its own, adding
	// one to what it finds, again when someone committed in between.
	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; t++) {
		threads.emplace_back([&] {
			BClipboard clipboard("counter");
			for (int done = 0; done < kIncrements;) {
				if (!clipboard.Lock())
					return;
				int32 n = -1;
				clipboard.Data()->FindInt32("n", &n);
				clipboard.Data()->ReplaceInt32("n", n + 1);
				status_t status = clipboard.Commit(true);
				clipboard.Unlock();
				if (status == B_OK)
					done++;
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	BClipboard clipboard("counter");
	ASSERT_TRUE(clipboard.Lock());
	int32 n = -1;
	EXPECT_EQ(clipboard.Data()->FindInt32("n", &n), B_OK);
	EXPECT_EQ(n, kThreads * kIncrements);
	EXPECT_EQ(clipboard.LocalCount(), uint32(1 + kThreads * kIncrements));
	clipboard.Unlock();
}

TEST(ClipboardTest, IsSharedWithTheUsersOtherPrograms)
{
	Watchdog dog(std::chrono::seconds(30), "a clipboard shared with a child program");
	RuntimeFolder runtime;
	BClipboard clipboard("shared");
	ASSERT_EQ(RunChild({"shared", "put", "from the child"}), "");
	EXPECT_EQ(Get(clipboard), "from the child");
	EXPECT_EQ(clipboard.LocalCount(), 1u);
	EXPECT_FALSE(clipboard.DataSource().IsValid());

	ASSERT_EQ(Put(clipboard, "from the test \xc3\xa9\n"), B_OK);
	EXPECT_EQ(RunChild({"shared", "get"}), "from the test \xc3\xa9\n");
	EXPECT_EQ(RunChild({"another", "get"}), std::nullopt);
}

TEST(ClipboardTest, AStoreWithoutAClipReadsAsAnEmptyClipboard)
{
	RuntimeFolder runtime;
	std::string valid;
	{
		BMessage message;
		message.AddData(kText, B_MIME_TYPE, "text", 4);
		valid.resize(size_t(message.FlattenedSize()));
		ASSERT_EQ(message.Flatten(valid.data(), ssize_t(valid.size())), B_OK);
	}
	const std::string header("TWCB\x07\0\0\0\0\0\0\0", 12);
	struct Case {
		const char* what;
		std::string content;
		uint32 count;  // as the store says
	} cases[] = {
		{"empty", "", 0},
		{"not a clipboard", "garbage that is long enough", 0},
		{"a header alone", header, 7},
		{"a message cut short", header + valid.substr(0, valid.size() - 3), 7},
		{"a message that says it is longer", header + valid.substr(0, 16) + "\xff\xff\xff\x7f", 7},
		{"a message with bytes after it", header + valid + "x", 7},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		mkdir(runtime.Records().c_str(), 0700);
		std::ofstream(runtime.Records() + "/clipboard=test", std::ios::binary) << c.content;
		BClipboard clipboard("test");
		ASSERT_TRUE(clipboard.Lock());
		EXPECT_TRUE(clipboard.Data()->IsEmpty());
		EXPECT_EQ(clipboard.LocalCount(), c.count);
		clipboard.Unlock();
		// A commit replaces it with a clip.
		ASSERT_EQ(Put(clipboard, "fresh"), B_OK);
		EXPECT_EQ(clipboard.LocalCount(), c.count + 1);
		EXPECT_EQ(Get(clipboard), "fresh");
	}
}

TEST(ClipboardTest, ACommitNeedsTheUsersOwnFolder)
{
	RuntimeFolder runtime;
	ASSERT_EQ(mkdir(runtime.Records().c_str(), 0700), 0);
	ASSERT_EQ(chmod(runtime.Records().c_str(), 0755), 0);
	BClipboard clipboard("test");
	ASSERT_TRUE(clipboard.Lock());
	clipboard.Data()->AddData(kText, B_MIME_TYPE, "x", 1);
	EXPECT_EQ(clipboard.Commit(), B_NOT_ALLOWED);
	EXPECT_EQ(clipboard.LocalCount(), 0u);
	clipboard.Unlock();
	// Still this clipboard's, and nobody else's.
	EXPECT_EQ(Get(clipboard), "x");
	BClipboard other("test");
	EXPECT_EQ(Get(other), std::nullopt);
	EXPECT_FALSE(std::ifstream(runtime.Records() + "/clipboard=test").is_open());
}

namespace {

// A display whose desktop has a clipboard that the test reads and fills.
class DesktopDisplay : public BPrivate::DisplayHost, public BPrivate::DesktopClipboard {
public:
	static DesktopDisplay* sCurrent;

	DesktopDisplay() { sCurrent = this; }
	~DesktopDisplay() override { sCurrent = nullptr; }

	bool Open(std::string&) override { return true; }
	void Close() override {}
	DesktopClipboard* Clipboard() override { return this; }

	void Publish(const std::string& text) override
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fPublished.push_back(text);
	}
	std::optional<std::string> TakeNew() override
	{
		std::lock_guard<std::mutex> lock(fMutex);
		std::optional<std::string> text = std::move(fNew);
		fNew.reset();
		return text;
	}

	std::vector<std::string> Published()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fPublished;
	}
	// As another program would put it there.
	void CopyElsewhere(const std::string& text)
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fNew = text;
	}

private:
	std::mutex fMutex;
	std::vector<std::string> fPublished;
	std::optional<std::string> fNew;
};

DesktopDisplay* DesktopDisplay::sCurrent = nullptr;

std::unique_ptr<BPrivate::DisplayHost> MakeDesktopDisplay()
{
	return std::make_unique<DesktopDisplay>();
}

// The application, on a display with a desktop clipboard; the display
// factory is put back afterwards.
class DesktopApp {
public:
	DesktopApp()
		: fOldFactory(BPrivate::CurrentDisplayFactory())
	{
		BPrivate::SetDisplayFactory(MakeDesktopDisplay);
		fApp = std::make_unique<BApplication>("application/x-vnd.Trellwick-clipboard-test");
	}
	~DesktopApp()
	{
		fApp.reset();
		BPrivate::SetDisplayFactory(fOldFactory);
	}
	DesktopApp(const DesktopApp&) = delete;
	DesktopApp& operator=(const DesktopApp&) = delete;

	DesktopDisplay& Desktop() const { return *DesktopDisplay::sCurrent; }

private:
	BPrivate::DisplayFactory fOldFactory;
	std::unique_ptr<BApplication> fApp;
};

}  // namespace

TEST(ClipboardTest, TheSystemClipboardKeepsInStepWithTheDesktops)
{
	RuntimeFolder runtime;
	ASSERT_EQ(be_clipboard, nullptr);
	{
		DesktopApp app;
		ASSERT_NE(be_clipboard, nullptr);
		EXPECT_STREQ(be_clipboard->Name(), "system");

		// The clipboard does not open the display: until a window shows,
		// which opens it, the desktop's clipboard is not reached.
		ASSERT_EQ(Put(*be_clipboard, "before any window"), B_OK);
		EXPECT_TRUE(app.Desktop().Published().empty());
		ASSERT_NE(be_app->_Display(), nullptr);

		// Text goes to the desktop; other data does not.
		ASSERT_EQ(Put(*be_clipboard, "to the desktop"), B_OK);
		EXPECT_EQ(app.Desktop().Published(), std::vector<std::string>{"to the desktop"});
		EXPECT_TRUE(be_clipboard->DataSource() == be_app_messenger);
		ASSERT_TRUE(be_clipboard->Lock());
		be_clipboard->Clear();
		be_clipboard->Data()->AddData("image/png", B_MIME_TYPE, "\x89PNG", 4);
		ASSERT_EQ(be_clipboard->Commit(), B_OK);
		be_clipboard->Unlock();
		EXPECT_EQ(app.Desktop().Published().size(), 1u);
		// Only the "system" clipboard is the desktop's.
		BClipboard other("other");
		ASSERT_EQ(Put(other, "not for the desktop"), B_OK);
		EXPECT_EQ(app.Desktop().Published().size(), 1u);

		// Text copied in another program comes in at the next Lock, for
		// every clipboard of the name, with no source in this program.
		const uint32 before = be_clipboard->SystemCount();
		app.Desktop().CopyElsewhere("from the desktop");
		EXPECT_EQ(Get(*be_clipboard), "from the desktop");
		EXPECT_EQ(be_clipboard->LocalCount(), before + 1);
		EXPECT_FALSE(be_clipboard->DataSource().IsValid());
		BClipboard system("system");
		EXPECT_EQ(Get(system), "from the desktop");
		EXPECT_EQ(app.Desktop().Published().size(), 1u);
	}
	EXPECT_EQ(be_clipboard, nullptr);
}
