// The launch of an application: the command line it was given reaches
// ArgvReceived before ReadyToRun, and never as references.
#include <AppDefs.h>
#include <Application.h>
#include <Message.h>

#include "DisplayHost.h"
#include "LaunchArguments.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<BPrivate::DisplayHost> MakeNoDisplay()
{
	return nullptr;
}

// Writes down, in order, what the launch hands to which hook, and quits on
// the message the test posts after constructing it.
class LaunchApp : public BApplication {
public:
	LaunchApp()
		: BApplication("application/x-vnd.Trellwick-launch-test")
	{
	}

	void ArgvReceived(int32 argc, char** argv) override
	{
		int32 field = -1;
		CurrentMessage()->FindInt32("argc", &field);
		std::string event = "argv " + std::to_string(argc) + "/" + std::to_string(field) + ":";
		for (int32 i = 0; i < argc; i++)
			event += std::string(" [") + argv[i] + "]";
		if (argv[argc] != nullptr)
			event += " (not ended by nullptr)";
		events.push_back(event);
	}
	void ReadyToRun() override { events.push_back("ready"); }
	void RefsReceived(BMessage*) override { events.push_back("refs"); }
	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'done')
			Quit();
		else
			events.push_back("other");
	}

	std::vector<std::string> events;
};

// The program's arguments, put back as they were when the test ends.
class ProgramArgumentsScope {
public:
	explicit ProgramArgumentsScope(const std::vector<std::string>& arguments)
		: fSaved(BPrivate::ProgramArguments())
	{
		BPrivate::SetProgramArguments(arguments);
	}
	~ProgramArgumentsScope() { BPrivate::SetProgramArguments(fSaved); }

private:
	std::vector<std::string> fSaved;
};

}  // namespace

TEST(ApplicationLaunchTest, TheCommandLineComesAsArgvBeforeReadyToRunAndNeverAsRefs)
{
	Watchdog dog(std::chrono::seconds(20), "application launch");
	TemporaryFolder folder;
	folder.MakeFile("notes.txt");
	const std::string file = folder / "notes.txt";
	struct Case {
		const char* what;
		std::vector<std::string> arguments;
		std::vector<std::string> events;
	} cases[] = {
		{"no arguments passed", {}, {"ready"}},
		{"the name alone", {"/usr/bin/prog"}, {"ready"}},
		// An option's value that names a folder is the program's to read.
		{"an option with a folder", {"prog", "--project-path", folder.Path()},
			{"argv 3/3: [prog] [--project-path] [" + folder.Path() + "]", "ready"}},
		{"a file", {"prog", file}, {"argv 2/2: [prog] [" + file + "]", "ready"}},
		{"empty and spaced arguments", {"prog", "", "two words"},
			{"argv 3/3: [prog] [] [two words]", "ready"}},
	};
	BPrivate::SetDisplayFactory(MakeNoDisplay);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ProgramArgumentsScope arguments(c.arguments);
		auto* app = new LaunchApp();
		// Posted before Run: the launch still comes first.
		app->PostMessage('done');
		app->Run();
		EXPECT_EQ(app->events, c.events);
		delete app;
	}
	BPrivate::SetDisplayFactory(nullptr);
}

TEST(ApplicationLaunchTest, TheArgumentsAreThoseTheProgramWasStartedWith)
{
	// The kernel's copy of the command line: NUL after each argument.
	std::ifstream file("/proc/self/cmdline", std::ios::binary);
	ASSERT_TRUE(file.good());
	std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	std::vector<std::string> expected;
	for (size_t start = 0; start < bytes.size();) {
		size_t end = bytes.find('\0', start);
		if (end == std::string::npos)
			end = bytes.size();
		expected.push_back(bytes.substr(start, end - start));
		start = end + 1;
	}
	ASSERT_FALSE(expected.empty());
	EXPECT_EQ(BPrivate::ProgramArguments(), expected);
}
