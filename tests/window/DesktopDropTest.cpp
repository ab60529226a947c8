// Drag and drop between a kit program's window and other programs on an X
// server, by the desktop's protocol (XDND): files a desktop program drops
// arrive at the view under the pointer as the platform sends them
// (B_SIMPLE_DATA with "refs", WasDropped, DropPoint on the screen), what
// is not taken is refused and said, and the kit's own messages go from one
// program to another whole. The other end is xdnd_peer, a bare Xlib
// program (tests/window/xdnd).
#include <Point.h>

#include "DesktopTest.h"
#include "Watchdog.h"
#include "X11DragDrop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// dropdemo's target view, in its window's pixels.
constexpr int kTargetX = 200;
constexpr int kTargetY = 50;

class DesktopDropTest : public DesktopTest {
protected:
	// dropdemo with the arguments, in the home folder; its window.
	std::string StartDemo(const std::string& arguments = "")
	{
		Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/dropdemo") + " " + arguments, fHome.Path(),
			{"TRELLWICK_DISPLAY=window"});
		return WaitForWindow("Drop demo");
	}

	// Where the window's content is on the screen.
	BPoint Origin(const std::string& window)
	{
		const XvfbServer::Result geometry = fServer->Xdotool("getwindowgeometry --shell " + window);
		EXPECT_EQ(geometry.status, 0) << geometry.output;
		BPoint origin;
		for (const std::string& line : Lines(geometry.output)) {
			if (line.starts_with("X="))
				origin.x = std::stof(line.substr(2));
			else if (line.starts_with("Y="))
				origin.y = std::stof(line.substr(2));
		}
		return origin;
	}

	// xdnd_peer drops the bytes as the type on the window at the point of
	// its content; what it printed.
	std::string PeerDrops(
		const std::string& window, int x, int y, const std::string& type, const std::string& bytes)
	{
		const std::string file = fHome.Path() + "/drop-data";
		{
			std::ofstream out(file, std::ios::binary);
			out << bytes;
		}
		const BPoint origin = Origin(window);
		const XvfbServer::Result dropped
			= fServer->Run(ShellQuoted(TRELLWICK_XDND_PEER) + " drop " + window + " "
				+ std::to_string(int(origin.x) + x) + " " + std::to_string(int(origin.y) + y) + " "
				+ ShellQuoted(type) + " " + ShellQuoted(file));
		EXPECT_EQ(dropped.status, 0) << dropped.output;
		return dropped.output;
	}

	// Waits until the program has said the text on standard error.
	void WaitForError(const std::string& text)
	{
		FolderWatch watch(fProgram->Folder());
		const bool said
			= watch.WaitUntil([&] { return fProgram->Errors().find(text) != std::string::npos; },
				std::chrono::steady_clock::now() + kLimit);
		ASSERT_TRUE(said) << "the program did not say \"" << text << "\"; it said:\n"
						  << fProgram->Errors();
	}
};

TEST_F(DesktopDropTest, FilesDroppedFromTheDesktopArriveAsRefs)
{
	Watchdog dog(90s, "files dropped on a window");
	// Names that must be decoded: a space, percent signs, letters beyond
	// ASCII; the host part is empty, "localhost" or written in capitals.
	const std::string names[] = {"with space.txt", "per%cent 100%.txt", "ünï ☃.txt"};
	for (const std::string& name : names)
		std::ofstream(fHome.Path() + "/" + name) << "x";
	const std::string folder = "file://" + fHome.Path();
	const std::string list = "# dragged from a file manager\r\n" + folder + "/with%20space.txt\r\n"
		+ "FILE://localhost" + fHome.Path() + "/per%25cent%20100%25.txt\r\n" + folder
		+ "/%C3%BCn%C3%AF%20%E2%98%83.txt\r\n" + "https://example.com/page.html\r\n";
	const std::string window = StartDemo();
	ASSERT_FALSE(window.empty());
	const BPoint origin = Origin(window);

	const std::string said = PeerDrops(window, kTargetX, kTargetY, "text/uri-list", list);
	EXPECT_EQ(said, "accepted\nfinished\n");
	ASSERT_NO_FATAL_FAILURE(WaitForLine("drop done"));
	const std::vector<std::string> expected = {
		"dropped DATA at " + std::to_string(int(origin.x) + kTargetX) + ","
			+ std::to_string(int(origin.y) + kTargetY),
		"ref=" + fHome.Path() + "/" + names[0],
		"ref=" + fHome.Path() + "/" + names[1],
		"ref=" + fHome.Path() + "/" + names[2],
		"drop done",
	};
	EXPECT_EQ(Lines(fProgram->Output()), expected);
	// The web page is left out, and said so.
	ASSERT_NO_FATAL_FAILURE(WaitForError("https://example.com/page.html was left out: not a file"));

	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

// A drop that holds nothing the window can take is refused, so the source
// knows, and the program says why; the window goes on taking drops.
TEST_F(DesktopDropTest, ADropOfNothingToTakeIsRefusedAndSaid)
{
	Watchdog dog(90s, "drops refused");
	const std::string window = StartDemo();
	ASSERT_FALSE(window.empty());
	const struct {
		const char* what;
		std::string type;
		std::string bytes;
		std::string said;
	} cases[] = {
		{"files of another machine", "text/uri-list",
			"file://elsewhere.example/etc/hosts\r\nfile:///no/such/file\r\n",
			"file://elsewhere.example/etc/hosts was left out: a file of another machine"},
		{"a name badly encoded", "text/uri-list", "file:///tmp/bad%zz\r\n",
			"file:///tmp/bad%zz was left out: a badly encoded name"},
		{"a kit message that is not one", BPrivate::X11DragDrop::kMessageType,
			"FMSG\1\0\0\0garbage", "not a message of the kit was refused"},
		{"only text", "text/plain", "some text", "refused"},
	};
	for (const auto& drop : cases) {
		SCOPED_TRACE(drop.what);
		const std::string said = PeerDrops(window, kTargetX, kTargetY, drop.type, drop.bytes);
		if (drop.type == "text/plain") {
			// Not offered anything it takes, the window says no at once.
			EXPECT_EQ(said, "refused\nfinished refused\n");
			continue;
		}
		EXPECT_EQ(said, "accepted\nfinished refused\n");
		ASSERT_NO_FATAL_FAILURE(WaitForError(drop.said));
	}
	EXPECT_EQ(fProgram->Output(), "") << "nothing was dropped";

	// And a good drop still comes.
	std::ofstream(fHome.Path() + "/plain.txt") << "x";
	EXPECT_EQ(PeerDrops(window, kTargetX, kTargetY, "text/uri-list",
				  "file://" + fHome.Path() + "/plain.txt\r\n"),
		"accepted\nfinished\n");
	ASSERT_NO_FATAL_FAILURE(WaitForLine("ref=" + fHome.Path() + "/plain.txt"));
	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

}  // namespace
