// The "system" clipboard of a kit program in a window is the desktop's:
// what the program commits as text is what another program (xclip) reads
// from the X server's CLIPBOARD selection, and what another program puts
// there is what the program's be_clipboard then holds, as a clip of its
// own, both ways in turn; the program's own text on the desktop is not
// taken back as another clip.
#include "DesktopTest.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// deskdemo's field and buttons, in its window's pixels.
constexpr int kFieldEndX = 280;
constexpr int kFieldY = 20;
constexpr int kCopyX = 50;
constexpr int kPasteX = 145;
constexpr int kButtonY = 70;

class DesktopClipboardTest : public DesktopTest {
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(DesktopTest::SetUp());
		if (IsSkipped())
			return;
		NEED_PROGRAMS("xclip");
	}

	// What xclip reads from the desktop's clipboard: it asks the
	// selection's owner, whose event loop answers.
	std::string OnDesktop()
	{
		const XvfbServer::Result read = fServer->Run("xclip -o -selection clipboard");
		EXPECT_EQ(read.status, 0) << read.output;
		return read.output;
	}

	// xclip takes the desktop's clipboard with the text, and keeps serving
	// it in the background.
	void PutOnDesktop(const std::string& text)
	{
		const XvfbServer::Result put = fServer->Run(
			"printf %s " + ShellQuoted(text) + " | xclip -selection clipboard >/dev/null 2>&1");
		ASSERT_EQ(put.status, 0) << put.output;
	}

	// Types at the end of the field's text.
	void TypeInField(const std::string& window, const std::string& text)
	{
		ASSERT_NO_FATAL_FAILURE(Click(window, kFieldEndX, kFieldY));
		const XvfbServer::Result typed = fServer->Xdotool("type --delay 10 " + ShellQuoted(text));
		ASSERT_EQ(typed.status, 0) << typed.output;
	}
};

TEST_F(DesktopClipboardTest, TextGoesBothWaysBetweenTheKitAndTheDesktop)
{
	Watchdog dog(90s, "the desktop's clipboard");
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/deskdemo"), fHome.Path(),
		{"TRELLWICK_DISPLAY=window"});
	const std::string window = WaitForWindow("Desk demo");
	ASSERT_FALSE(window.empty());

	// Nothing on the desktop yet: the kit's clipboard stays empty.
	ASSERT_NO_FATAL_FAILURE(Click(window, kPasteX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("pasted nothing (clip 0)"));

	ASSERT_NO_FATAL_FAILURE(TypeInField(window, "from the kit"));
	ASSERT_NO_FATAL_FAILURE(Click(window, kCopyX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("copied=from the kit"));
	EXPECT_EQ(OnDesktop(), "from the kit");

	// Another program's text replaces the kit's own.
	ASSERT_NO_FATAL_FAILURE(PutOnDesktop("from xclip, with ü"));
	ASSERT_NO_FATAL_FAILURE(Click(window, kPasteX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("pasted=from xclip, with ü (clip 2)"));

	// And the kit's next commit takes the desktop's clipboard back.
	ASSERT_NO_FATAL_FAILURE(TypeInField(window, " again"));
	ASSERT_NO_FATAL_FAILURE(Click(window, kCopyX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("copied=from the kit again"));
	EXPECT_EQ(OnDesktop(), "from the kit again");
	ASSERT_NO_FATAL_FAILURE(Click(window, kPasteX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("pasted=from the kit again (clip 3)"));

	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

// A clip of a mebibyte that another program copied (xclip hands it over in
// pieces, as X does a big selection) is what the kit's clipboard holds, whole.
TEST_F(DesktopClipboardTest, AClipOfAnySizeComesWhole)
{
	Watchdog dog(90s, "a mebibyte clip");
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/deskdemo"), fHome.Path(),
		{"TRELLWICK_DISPLAY=window"});
	const std::string window = WaitForWindow("Desk demo");
	ASSERT_FALSE(window.empty());

	std::string text;
	for (int line = 0; text.size() < (1u << 20); line++)
		text += "piece " + std::to_string(line) + " of a big clip, ";
	text += "the end";
	const std::string file = fHome.Path() + "/big-clip.txt";
	{
		std::ofstream out(file, std::ios::binary);
		out << text;
	}
	const XvfbServer::Result put
		= fServer->Run("xclip -selection clipboard -i " + ShellQuoted(file) + " >/dev/null 2>&1");
	ASSERT_EQ(put.status, 0) << put.output;
	ASSERT_NO_FATAL_FAILURE(Click(window, kPasteX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("pasted=" + text + " (clip 1)"));

	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

// A text field's own copy and paste (Alt-C, Alt-V, after Alt-A selects
// all of it) go through the same clipboard: to and from another program.
TEST_F(DesktopClipboardTest, ATextFieldCopiesToAndPastesFromOtherPrograms)
{
	Watchdog dog(90s, "a text field and the desktop's clipboard");
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/deskdemo"), fHome.Path(),
		{"TRELLWICK_DISPLAY=window"});
	const std::string window = WaitForWindow("Desk demo");
	ASSERT_FALSE(window.empty());
	ASSERT_NO_FATAL_FAILURE(TypeInField(window, "typed here"));
	ASSERT_NO_FATAL_FAILURE(Keys("alt+a alt+c"));
	// The copy is made on the window's thread, behind the keys: the Paste
	// button's line comes after it.
	ASSERT_NO_FATAL_FAILURE(Click(window, kPasteX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("pasted=typed here (clip 1)"));
	EXPECT_EQ(OnDesktop(), "typed here");

	ASSERT_NO_FATAL_FAILURE(PutOnDesktop("from xclip"));
	ASSERT_NO_FATAL_FAILURE(Click(window, kFieldEndX, kFieldY));
	ASSERT_NO_FATAL_FAILURE(Keys("alt+a alt+v"));
	ASSERT_NO_FATAL_FAILURE(Click(window, kCopyX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("copied=from xclip"));

	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

// A clip another kit program committed is on the desktop too; a program
// that then looks finds that clip itself, not its text taken back from the
// desktop as a new clip (which would lose whatever else it held).
TEST_F(DesktopClipboardTest, AnotherKitProgramsClipStaysItsOwn)
{
	Watchdog dog(90s, "two kit programs and the desktop's clipboard");
	const std::string demo = ShellQuoted(TRELLWICK_BINARY_DIR "/tests/deskdemo");
	Start(demo + " --title Writer", fHome.Path(), {"TRELLWICK_DISPLAY=window"});
	const std::string writer = WaitForWindow("Writer");
	ASSERT_FALSE(writer.empty());
	ASSERT_NO_FATAL_FAILURE(TypeInField(writer, "shared"));
	ASSERT_NO_FATAL_FAILURE(Click(writer, kCopyX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("copied=shared"));

	TemporaryFolder folder("reader");
	std::unique_ptr<XProgram> reader
		= StartAnother(demo + " --title Reader", folder.Path(), {"TRELLWICK_DISPLAY=window"});
	const std::string window = WaitForWindow("Reader");
	ASSERT_FALSE(window.empty());
	ASSERT_NO_FATAL_FAILURE(Click(window, kPasteX, kButtonY));
	ASSERT_NO_FATAL_FAILURE(WaitForLine("pasted=shared (clip 1)", reader.get()));
	EXPECT_EQ(OnDesktop(), "shared");

	CloseBox(window);
	const std::optional<int> status = reader->WaitForExit(kLimit);
	ASSERT_TRUE(status.has_value()) << "the reader is still running";
	EXPECT_EQ(*status, 0) << reader->Errors();
	CloseBox(writer);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

}  // namespace
