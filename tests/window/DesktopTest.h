#pragma once
// DesktopTest: a test with an X server of its own (XvfbServer), a home
// folder of its own, and a program it runs there and drives as a user
// would: keys and clicks with xdotool, the close box as a window manager
// sends it; a window manager on the server for the tests that want one.
// What the program prints and writes is waited for (FolderWatch),
// and its standard error is shown when the test fails.
#include "ExternalPrograms.h"
#include "FolderWatch.h"
#include "RunCommand.h"
#include "TemporaryFolder.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The window managers the tests run under, from Debian: both follow the
// EWMH; openbox keeps the close button whatever a window's Motif hints say,
// IceWM drops it. Openbox claims the screen before it is ready for windows
// (a window mapped in between is never managed), and runs its startup
// command once it is: the tests wait for that command where there is one.
struct WindowManager {
	const char* program;
	bool honoursNoClose;
	const char* startupOption;
};
inline constexpr WindowManager kWindowManagers[]
	= {{"openbox", false, "--startup"}, {"icewm", true, nullptr}};

class DesktopTest : public testing::Test {
protected:
	static constexpr std::chrono::seconds kLimit{20};

	void SetUp() override
	{
		// The server, what drives it and reads it back, the close box.
		NEED_PROGRAMS("Xvfb", "xdotool", "xwd", "python3", "timeout");
		fServer = std::make_unique<XvfbServer>();
		ASSERT_TRUE(fServer->Started()) << fServer->Problem();
		ASSERT_FALSE(fHome.Path().empty());
		ASSERT_FALSE(fRuntime.Path().empty());
	}

	void TearDown() override
	{
		if (HasFailure() && fProgram)
			std::fprintf(stderr, "standard error of the program:\n%s", fProgram->Errors().c_str());
		fProgram.reset();
		fManager.reset();
		fServer.reset();
	}

	// A window manager on the server (the program, run with its own
	// defaults), once it has said on the root window that it manages the
	// screen and, where it can say so, that it is ready; the test is
	// skipped when it is not installed.
	void StartWindowManager(const WindowManager& manager)
	{
		NEED_PROGRAMS(manager.program, "xprop", "stdbuf", "touch");
		ASSERT_FALSE(fManagerFolder.Path().empty());
		const std::vector<std::string> environment{"HOME=" + fManagerFolder.Path()};
		const std::string readiness = fManagerFolder / "ready";
		std::string command = manager.program;
		if (manager.startupOption != nullptr)
			command += std::string(" ") + manager.startupOption + " "
				+ ShellQuoted("touch " + ShellQuoted(readiness));
		fManager
			= std::make_unique<XProgram>(*fServer, command, fManagerFolder.Path(), environment);
		// xprop says the root window's properties as it starts, then each
		// one that changes, a line at a time; it names only atoms that
		// exist, and the manager's may not yet.
		const std::string spying = fManagerFolder / "spy";
		std::filesystem::create_directory(spying);
		FolderWatch watch(spying);
		XProgram spy(*fServer, "stdbuf -oL xprop -root -spy", spying, environment);
		// xprop lists the properties before it asks to hear of changes, so
		// one set in between is never said: each change it does say (the
		// manager sets several as it starts) is also a moment to ask for the
		// property itself. Only a hang fails: a manager's start, its fonts
		// and settings read, takes the longest on a loaded machine of two
		// cores.
		const auto managing = [&] {
			return spy.Output().find("_NET_SUPPORTING_WM_CHECK(WINDOW)") != std::string::npos
				|| fServer->Run("xprop -root _NET_SUPPORTING_WM_CHECK").output.find("window id")
				!= std::string::npos;
		};
		const bool up = watch.WaitUntil(managing, std::chrono::steady_clock::now() + 3 * kLimit);
		ASSERT_TRUE(up) << manager.program << " did not start: " << fManager->Errors()
						<< "\nthe root window's properties meanwhile:\n"
						<< spy.Output() << spy.Errors();
		if (manager.startupOption == nullptr)
			return;
		FolderWatch managerFolder(fManagerFolder.Path());
		const bool ready
			= managerFolder.WaitUntil([&] { return std::filesystem::exists(readiness); },
				std::chrono::steady_clock::now() + 3 * kLimit);
		ASSERT_TRUE(ready) << manager.program << " did not get ready: " << fManager->Errors();
	}

	// The command in the folder, with a home and a folder of the kit's
	// applications (their records, their clipboards) of the test's own,
	// and the environment's other assignments (XProgram's).
	void Start(const std::string& command, const std::string& folder,
		const std::vector<std::string>& environment = {})
	{
		fProgram = StartAnother(command, folder, environment);
	}
	// Another program beside it, in the same home.
	std::unique_ptr<XProgram> StartAnother(const std::string& command, const std::string& folder,
		std::vector<std::string> environment = {}) const
	{
		environment.push_back("HOME=" + fHome.Path());
		environment.push_back("XDG_RUNTIME_DIR=" + fRuntime.Path());
		return std::make_unique<XProgram>(*fServer, command, folder, environment);
	}

	static std::vector<std::string> Lines(const std::string& text)
	{
		std::vector<std::string> lines;
		std::istringstream in(text);
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);
		return lines;
	}

	// The shown window with the title, once it is up.
	std::string WaitForWindow(const std::string& title)
	{
		// xdotool gives up with BadWindow when a window it looks at goes
		// away meanwhile (a panel or an alert closing): look again.
		const auto deadline = std::chrono::steady_clock::now() + kLimit;
		XvfbServer::Result found;
		do
			found = fServer->Xdotool(
				"search --sync --onlyvisible --name " + ShellQuoted("^" + title + "$"));
		while (found.status != 0 && found.output.find("BadWindow") != std::string::npos
			&& std::chrono::steady_clock::now() < deadline);
		EXPECT_EQ(found.status, 0) << "no window titled \"" << title << "\": " << found.output;
		const std::vector<std::string> ids = Lines(found.output);
		return ids.empty() ? "" : ids.back();
	}

	// Keys in xdotool's names, in order, to the window that has the
	// keyboard.
	void Keys(const std::string& keys)
	{
		const XvfbServer::Result sent = fServer->Xdotool("key --delay 10 " + keys);
		ASSERT_EQ(sent.status, 0) << sent.output;
	}
	static std::string Tabs(int count)
	{
		std::string tabs;
		for (int i = 0; i < count; i++)
			tabs += " Tab";
		return tabs;
	}

	// A click of the first button at the point, in the window's pixels.
	void Click(const std::string& window, int x, int y)
	{
		const XvfbServer::Result sent = fServer->Xdotool("mousemove --window " + window + " "
			+ std::to_string(x) + " " + std::to_string(y) + " click 1");
		ASSERT_EQ(sent.status, 0) << sent.output;
	}

	// Asks the window to close, as a window manager's close button does.
	void CloseBox(const std::string& window)
	{
		const XvfbServer::Result closed = fServer->Run("python3 "
			+ ShellQuoted(TRELLWICK_SOURCE_DIR "/tests/window/close-window.py") + " " + window);
		ASSERT_EQ(closed.status, 0) << closed.output;
	}

	// Where the window's content is on the screen and its size, as X has it
	// (xdotool's own answer counts the manager's frame in); -1 for what
	// xwininfo did not say.
	struct Placement {
		int x;
		int y;
		int width;
		int height;
	};
	Placement PlacementOf(const std::string& window) const
	{
		const XvfbServer::Result read = fServer->Run("xwininfo -id " + window);
		EXPECT_EQ(read.status, 0) << read.output;
		auto field = [&](const std::string& name) {
			const size_t at = read.output.find(name);
			return at == std::string::npos ? -1 : std::atoi(read.output.c_str() + at + name.size());
		};
		return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
			field("Height:")};
	}

	// Waits until the program (the one Start started, unless another is
	// named) has printed the line.
	void WaitForLine(const std::string& line, const XProgram* program = nullptr)
	{
		if (program == nullptr)
			program = fProgram.get();
		FolderWatch watch(program->Folder());
		const bool printed = watch.WaitUntil(
			[&] {
				const std::vector<std::string> lines = Lines(program->Output());
				return std::find(lines.begin(), lines.end(), line) != lines.end();
			},
			std::chrono::steady_clock::now() + kLimit);
		ASSERT_TRUE(printed) << "the program did not print \"" << line << "\"; it printed:\n"
							 << program->Output();
	}

	// Waits for the program to end by itself with status 0.
	void ExpectExit()
	{
		const std::optional<int> status = fProgram->WaitForExit(kLimit);
		ASSERT_TRUE(status.has_value()) << "the program is still running";
		EXPECT_EQ(*status, 0);
	}

	TemporaryFolder fHome{"window-home"};
	TemporaryFolder fRuntime{"window-runtime"};
	TemporaryFolder fManagerFolder{"window-manager"};
	std::unique_ptr<XvfbServer> fServer;
	std::unique_ptr<XProgram> fManager;
	std::unique_ptr<XProgram> fProgram;
};
