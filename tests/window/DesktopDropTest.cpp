// Drag and drop between a kit program's window and other programs on an X
// server, by the desktop's protocol (XDND): files a desktop program drops
// arrive at the view under the pointer as the platform sends them
// (B_SIMPLE_DATA with "refs", WasDropped, DropPoint on the screen), what
// is not taken is refused and said, and the kit's own messages go from one
// program to another whole. The other end is xdnd_peer, a bare Xlib
// program (tests/window/xdnd).
#include <Message.h>
#include <Point.h>
#include <TypeConstants.h>

#include "DesktopTest.h"
#include "Watchdog.h"
#include "X11DragDrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// dropdemo's views, in its window's pixels, and its dragged bitmap: 40 by
// 30 magenta pixels held 20 by 15 in from their left top.
constexpr int kSourceX = 50;
constexpr int kSourceY = 50;
constexpr int kTargetX = 200;
constexpr int kTargetY = 50;
constexpr uint32 kMagenta = 0xff00ff;
constexpr int kImageWidth = 40;
constexpr int kImageHeight = 30;
constexpr int kHoldX = 20;
constexpr int kHoldY = 15;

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

	// A drag with the first button from the point of the screen, through
	// the points; the button is let go at the last one unless held. The
	// moves start once the program has started the drag.
	void Drag(BPoint from, const std::vector<BPoint>& through, bool letGo = true)
	{
		auto at = [](BPoint point) {
			return std::to_string(int(point.x)) + " " + std::to_string(int(point.y));
		};
		auto drags = [this] {
			const std::vector<std::string> lines = Lines(fProgram->Output());
			return std::count(lines.begin(), lines.end(), "drag started");
		};
		const auto before = drags();
		XvfbServer::Result sent = fServer->Xdotool("mousemove " + at(from) + " mousedown 1");
		ASSERT_EQ(sent.status, 0) << sent.output;
		FolderWatch watch(fProgram->Folder());
		ASSERT_TRUE(watch.WaitUntil(
			[&] { return drags() > before; }, std::chrono::steady_clock::now() + kLimit))
			<< "the drag did not start: " << fProgram->Output();
		std::string moves;
		for (const BPoint point : through)
			moves += " mousemove " + at(point);
		if (letGo)
			moves += " mouseup 1";
		sent = fServer->Xdotool(moves);
		ASSERT_EQ(sent.status, 0) << sent.output;
	}

	// The root window, for what shows over every window.
	std::string Root()
	{
		const XvfbServer::Result info = fServer->Run("xwininfo -root");
		const size_t at = info.output.find("Window id: ");
		EXPECT_NE(at, std::string::npos) << info.output;
		return at == std::string::npos
			? ""
			: info.output.substr(at + 11, info.output.find(' ', at + 11) - at - 11);
	}

	// Waits until the screen shows, or no longer shows, the dragged bitmap
	// held at the point.
	void WaitForImage(BPoint held, bool shown)
	{
		const std::string root = Root();
		XwdImage last;
		const bool seen = fServer->WaitForImage(
			root,
			[&](const XwdImage& screen) {
				// Its corners and its middle are magenta, or none of them.
				const int left = int(held.x) - kHoldX;
				const int top = int(held.y) - kHoldY;
				for (const auto& [x, y] :
					{std::pair{left + 1, top + 1}, std::pair{left + kImageWidth - 2, top + 1},
						std::pair{left + 1, top + kImageHeight - 2},
						std::pair{left + kImageWidth - 2, top + kImageHeight - 2},
						std::pair{int(held.x), int(held.y)}}) {
					if ((screen.At(x, y) == kMagenta) != shown)
						return false;
				}
				return true;
			},
			std::chrono::steady_clock::now() + kLimit, &last);
		EXPECT_TRUE(seen) << (shown ? "no" : "still a") << " dragged image at " << held.x << ","
						  << held.y << (last.Empty() ? ": " + last.Problem() : "");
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

// A kit message from another program, of a mebibyte, comes in pieces (as X
// hands over anything big) and whole.
TEST_F(DesktopDropTest, ABigMessageComesWhole)
{
	Watchdog dog(90s, "a big message dropped");
	const std::string window = StartDemo();
	ASSERT_FALSE(window.empty());
	BMessage big('bulk');
	const std::string bulk(1 << 20, 'b');
	big.AddData("bulk", B_RAW_TYPE, bulk.data(), ssize_t(bulk.size()));
	big.AddString("label", "a big one");
	std::string bytes(size_t(big.FlattenedSize()), '\0');
	ASSERT_EQ(big.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	EXPECT_EQ(PeerDrops(window, kTargetX, kTargetY, BPrivate::X11DragDrop::kMessageType, bytes),
		"accepted\nfinished\n");
	ASSERT_NO_FATAL_FAILURE(WaitForLine("drop done"));
	const std::vector<std::string> lines = Lines(fProgram->Output());
	ASSERT_EQ(lines.size(), 4u) << fProgram->Output();
	EXPECT_TRUE(lines[0].starts_with("dropped bulk at ")) << lines[0];
	EXPECT_EQ(lines[1], "label=a big one");
	EXPECT_EQ(lines[2], "bulk=" + std::to_string(bulk.size()));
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

// A message dragged out of one kit program's window and let go over
// another's view arrives there whole, as the kit's own message: its code,
// its fields, its files; the program it came from keeps nothing of it.
TEST_F(DesktopDropTest, AMessageGoesFromOneKitProgramToAnother)
{
	Watchdog dog(90s, "a message dragged between programs");
	const std::string file = fHome.Path() + "/dragged file.txt";
	std::ofstream(file) << "x";
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/dropdemo") + " --title From --at 50 50 --ref "
			+ ShellQuoted(file),
		fHome.Path(), {"TRELLWICK_DISPLAY=window"});
	ASSERT_FALSE(WaitForWindow("From").empty());
	const std::string other = fHome.Path() + "/other";
	std::filesystem::create_directory(other);
	std::unique_ptr<XProgram> to = StartAnother(
		ShellQuoted(TRELLWICK_BINARY_DIR "/tests/dropdemo") + " --title To --at 500 300", other,
		{"TRELLWICK_DISPLAY=window"});
	ASSERT_FALSE(WaitForWindow("To").empty());

	const BPoint over(500 + kTargetX, 300 + kTargetY);
	ASSERT_NO_FATAL_FAILURE(Drag(BPoint(50 + kSourceX, 50 + kSourceY),
		{BPoint(120, 120), BPoint(400, 250), BPoint(600, 330), over}));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("drop done", to.get()));
	const std::vector<std::string> expected = {
		"dropped dmsg at " + std::to_string(int(over.x)) + "," + std::to_string(int(over.y)),
		"label=from the drop demo",
		"text=dragged text",
		"ref=" + file,
		"drop done",
	};
	EXPECT_EQ(Lines(to->Output()), expected) << to->Errors();
	EXPECT_EQ(Lines(fProgram->Output()), std::vector<std::string>{"drag started"});
}

// Between two windows of one program the message goes the same way.
TEST_F(DesktopDropTest, AMessageGoesToAnotherWindowOfTheProgram)
{
	Watchdog dog(90s, "a message dragged between windows");
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/dropdemo") + " --at 50 50 --second 500 300",
		fHome.Path(), {"TRELLWICK_DISPLAY=window"});
	ASSERT_FALSE(WaitForWindow("Drop demo").empty());
	ASSERT_FALSE(WaitForWindow("Drop demo 2").empty());
	const BPoint over(500 + kTargetX, 300 + kTargetY);
	ASSERT_NO_FATAL_FAILURE(
		Drag(BPoint(50 + kSourceX, 50 + kSourceY), {BPoint(120, 120), BPoint(400, 250), over}));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("drop done"));
	const std::vector<std::string> expected = {
		"drag started",
		"dropped dmsg at " + std::to_string(int(over.x)) + "," + std::to_string(int(over.y)),
		"label=from the drop demo",
		"text=dragged text",
		"drop done",
	};
	EXPECT_EQ(Lines(fProgram->Output()), expected);
}

// Other desktop programs are offered what they can take of a kit message:
// its text as text/plain, its files as a uri-list.
TEST_F(DesktopDropTest, ADesktopProgramTakesTheTextOrTheFiles)
{
	Watchdog dog(120s, "a message dragged to a desktop program");
	const std::string file = fHome.Path() + "/a file 100%.txt";
	std::ofstream(file) << "x";
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/dropdemo") + " --at 50 50 --ref "
			+ ShellQuoted(file),
		fHome.Path(), {"TRELLWICK_DISPLAY=window"});
	ASSERT_FALSE(WaitForWindow("Drop demo").empty());
	const struct {
		const char* type;
		std::string received;
	} cases[] = {
		{"text/plain", "dragged text"},
		{"text/uri-list", "file://" + fHome.Path() + "/a%20file%20100%25.txt\\n"},
		{"application/x-vnd.Be-message", ""},
	};
	int drag = 0;
	for (const auto& wanted : cases) {
		SCOPED_TRACE(wanted.type);
		const std::string folder = fHome.Path() + "/taker-" + std::to_string(drag++);
		std::filesystem::create_directory(folder);
		std::unique_ptr<XProgram> taker = StartAnother(
			ShellQuoted(TRELLWICK_XDND_PEER) + " take Taker 500 300 " + ShellQuoted(wanted.type),
			folder);
		ASSERT_NO_FATAL_FAILURE(WaitForLine("ready", taker.get()));
		ASSERT_NO_FATAL_FAILURE(Drag(BPoint(50 + kSourceX, 50 + kSourceY),
			{BPoint(150, 150), BPoint(400, 300), BPoint(600, 400)}));
		const std::optional<int> status = taker->WaitForExit(kLimit);
		ASSERT_TRUE(status.has_value()) << taker->Output() << taker->Errors();
		EXPECT_EQ(*status, 0);
		const std::vector<std::string> said = Lines(taker->Output());
		for (const char* offered :
			{"offered application/x-vnd.Be-message", "offered text/plain", "offered text/uri-list"})
			EXPECT_NE(std::find(said.begin(), said.end(), offered), said.end()) << offered;
		ASSERT_FALSE(said.empty());
		if (wanted.received.empty()) {
			// The kit's flattened message, which begins with its mark.
			EXPECT_TRUE(said.back().starts_with("received application/x-vnd.Be-message: FMSG"))
				<< said.back();
		} else {
			EXPECT_EQ(said.back(), "received " + std::string(wanted.type) + ": " + wanted.received);
		}
		// The kit program's own lines, one a drag, no drop among them.
		const std::vector<std::string> lines = Lines(fProgram->Output());
		EXPECT_EQ(std::count(lines.begin(), lines.end(), "drag started"), drag);
		EXPECT_EQ(lines.size(), size_t(drag));
	}
}

// The dragged bitmap follows the pointer, over the window it came from and
// beyond it, and goes once the button is let go; a rectangle's outline
// does the same, showing what is under it through its middle.
TEST_F(DesktopDropTest, TheDraggedImageFollowsThePointerUntilTheDrop)
{
	Watchdog dog(120s, "the dragged image");
	NEED_PROGRAMS("xwininfo");
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/dropdemo") + " --at 50 50", fHome.Path(),
		{"TRELLWICK_DISPLAY=window"});
	ASSERT_FALSE(WaitForWindow("Drop demo").empty());

	const BPoint inside(50 + kSourceX + 20, 50 + kSourceY + 20);
	ASSERT_NO_FATAL_FAILURE(Drag(BPoint(50 + kSourceX, 50 + kSourceY), {inside}, false));
	ASSERT_NO_FATAL_FAILURE(WaitForImage(inside, true));
	const BPoint beyond(600, 450);
	XvfbServer::Result sent = fServer->Xdotool("mousemove 400 300 mousemove 600 450");
	ASSERT_EQ(sent.status, 0) << sent.output;
	ASSERT_NO_FATAL_FAILURE(WaitForImage(beyond, true));
	sent = fServer->Xdotool("mouseup 1");
	ASSERT_EQ(sent.status, 0) << sent.output;
	ASSERT_NO_FATAL_FAILURE(WaitForImage(beyond, false));
	CloseBox(WaitForWindow("Drop demo"));
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

TEST_F(DesktopDropTest, TheDraggedRectangleShowsItsOutline)
{
	Watchdog dog(90s, "the dragged rectangle");
	NEED_PROGRAMS("xwininfo");
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/dropdemo") + " --at 50 50 --rect", fHome.Path(),
		{"TRELLWICK_DISPLAY=window"});
	const std::string window = WaitForWindow("Drop demo");
	ASSERT_FALSE(window.empty());
	// Over the source view's light blue.
	const BPoint held(50 + kSourceX + 30, 50 + kSourceY + 30);
	ASSERT_NO_FATAL_FAILURE(Drag(BPoint(50 + kSourceX, 50 + kSourceY), {held}, false));
	const int left = int(held.x) - kHoldX;
	const int top = int(held.y) - kHoldY;
	constexpr uint32 kSourceBlue = 0xc8dcff;
	auto outline = [&](const XwdImage& screen) {
		return screen.At(left, top + 10) == 0 && screen.At(left + kImageWidth - 1, top + 10) == 0
			&& screen.At(left + 10, top) == 0 && screen.At(left + 10, top + kImageHeight - 1) == 0
			&& screen.At(left + 10, top + 10) == kSourceBlue;
	};
	const std::string root = Root();
	XwdImage last;
	EXPECT_TRUE(
		fServer->WaitForImage(root, outline, std::chrono::steady_clock::now() + kLimit, &last))
		<< "no outline; the middle is " << std::hex
		<< (last.Empty() ? 0 : last.At(left + 10, top + 10));
	XvfbServer::Result sent = fServer->Xdotool("mouseup 1");
	ASSERT_EQ(sent.status, 0) << sent.output;
	EXPECT_TRUE(fServer->WaitForImage(
		root, [&](const XwdImage& screen) { return screen.At(left, top + 10) == kSourceBlue; },
		std::chrono::steady_clock::now() + kLimit, &last))
		<< "the outline stayed";
	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

}  // namespace
