// The program and a generated project in windows on a real X server
// (Xvfb, no window manager), driven by keys with xdotool: the display is
// chosen from DISPLAY, the wizard walks to Finish by keys alone and writes
// what its terminal walk writes, and by clicks alone, the alert comes and
// goes, the close box quits.
//
// A button pressed by a key posts its message behind the keys already
// queued, as every invoker does, so keys meant for the next page would be
// taken by the old one: each walk waits for what the window shows of a
// page before it sends that page's keys.
#include "DesktopTest.h"
#include "DevkitProject.h"
#include "OcrText.h"
#include "Watchdog.h"
#include "WizardPageLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The middle of every page's Next, at (330, 370, 390, 390).
constexpr int kNextX = 360;
constexpr int kNextY = 380;

using pixeltest::HasInk;
using pixeltest::kApplication;
using pixeltest::kProject;
using pixeltest::kView;
using pixeltest::kWelcome;
using pixeltest::kWindow;
using pixeltest::PageLook;

// Whether the picture is of the whole window and shows the page.
bool ShowsPage(const XwdImage& image, const PageLook& look)
{
	return image.Width() > 400 && image.Height() > 400 && pixeltest::Shows(image, look);
}

// What the picture shows that the page would not.
std::string Differences(const XwdImage& image, const PageLook& look)
{
	if (image.Empty())
		return image.Problem();
	if (image.Width() <= 400 || image.Height() <= 400)
		return "a picture of " + std::to_string(image.Width()) + "x"
			+ std::to_string(image.Height());
	return pixeltest::Differences(image, look);
}

std::vector<std::string> FilesIn(const fs::path& folder)
{
	std::vector<std::string> names;
	std::error_code error;
	for (const auto& entry : fs::directory_iterator(folder, error))
		names.push_back(entry.path().filename().string());
	std::sort(names.begin(), names.end());
	return names;
}

// The project folder twice, as leaving the project page says, then each
// file's path.
std::vector<std::string> Paths(const std::string& folder, const std::vector<std::string>& names)
{
	std::vector<std::string> lines = {folder, folder};
	for (const std::string& name : names)
		lines.push_back(folder + "/" + name);
	return lines;
}

class DesktopWindowTest : public DesktopTest {
protected:
	// The wizard; the display is the kit's choice for where it runs.
	void StartWizard()
	{
		Start(ShellQuoted(TRELLWICK_PROGRAM), fHome.Path(), {"-TRELLWICK_DISPLAY"});
	}

	// Waits until the window shows the page.
	void WaitForPage(const std::string& window, const PageLook& look)
	{
		XwdImage last;
		const bool shown = fServer->WaitForImage(
			window, [&](const XwdImage& image) { return ShowsPage(image, look); },
			std::chrono::steady_clock::now() + kLimit, &last);
		ASSERT_TRUE(shown) << "the window does not show the " << look.page
						   << " page; it shows:" << Differences(last, look);
	}

	// Keys that end on a page's button, then the page they lead to.
	void KeysTo(const std::string& keys, const std::string& window, const PageLook& look)
	{
		ASSERT_NO_FATAL_FAILURE(Keys(keys));
		ASSERT_NO_FATAL_FAILURE(WaitForPage(window, look));
	}
	// A click on the shown page's Next, then the page it leads to.
	void NextTo(const std::string& window, const PageLook& look)
	{
		ASSERT_NO_FATAL_FAILURE(Click(window, kNextX, kNextY));
		ASSERT_NO_FATAL_FAILURE(WaitForPage(window, look));
	}

	// From no focus, Tab to each page's Next and Enter on it, each page's
	// keys sent once the window shows it, to what the walk writes.
	void WalkByKeys(const std::string& window)
	{
		ASSERT_NO_FATAL_FAILURE(WaitForPage(window, kWelcome));
		ASSERT_NO_FATAL_FAILURE(KeysTo(Tabs(1) + " Return", window, kProject));
		ASSERT_NO_FATAL_FAILURE(KeysTo(Tabs(7) + " Return", window, kApplication));
		ASSERT_NO_FATAL_FAILURE(KeysTo(Tabs(4) + " Return", window, kWindow));
		ASSERT_NO_FATAL_FAILURE(KeysTo(Tabs(4) + " Return", window, kView));
		Keys(Tabs(3) + " Return");
		ExpectWritten(
			{"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"});
	}

	// What a walk to Finish writes: the paths it prints and the files.
	void ExpectWritten(const std::vector<std::string>& files)
	{
		const std::optional<int> status = fProgram->WaitForExit(kLimit);
		ASSERT_TRUE(status.has_value()) << "the wizard is still running";
		EXPECT_EQ(*status, 0);
		EXPECT_EQ(Lines(fProgram->Output()), Paths("/boot/home/develop/Project1", files));
		std::vector<std::string> sorted = files;
		std::sort(sorted.begin(), sorted.end());
		EXPECT_EQ(FilesIn(fs::path(fHome.Path()) / "develop" / "Project1"), sorted);
	}
};

// As the terminal walk does: from no focus, Tab to each page's Next and
// Enter on it, each page's keys sent once the window shows it.
TEST_F(DesktopWindowTest, TheWizardWalksToFinishByKeys)
{
	Watchdog dog(60s, "wizard in a window");
	StartWizard();
	const std::string window = WaitForWindow("Trellwick");
	ASSERT_FALSE(window.empty());
	const XvfbServer::Result geometry = fServer->Xdotool("getwindowgeometry " + window);
	EXPECT_NE(geometry.output.find("Position: 100,100"), std::string::npos) << geometry.output;
	EXPECT_NE(geometry.output.find("Geometry: 401x401"), std::string::npos) << geometry.output;
	const XwdImage picture = fServer->Capture(window);
	EXPECT_EQ(picture.Width(), 401) << picture.Problem();
	EXPECT_EQ(picture.Height(), 401);

	WalkByKeys(window);
}

// Under a window manager that decorates, places and focuses the window,
// the same walk writes the same.
class DesktopManagedWindowTest : public DesktopWindowTest,
								 public testing::WithParamInterface<WindowManager> {
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(DesktopWindowTest::SetUp());
		if (!IsSkipped()) {
			ASSERT_NO_FATAL_FAILURE(StartWindowManager(GetParam()));
		}
	}
};

TEST_P(DesktopManagedWindowTest, TheWizardWalksToFinishByKeys)
{
	Watchdog dog(60s, "wizard in a managed window");
	StartWizard();
	const std::string window = WaitForWindow("Trellwick");
	ASSERT_FALSE(window.empty());
	WalkByKeys(window);
}

// Read back by OCR from the window's pixels as the X server shows them,
// the welcome page's greeting is whole under the manager.
TEST_P(DesktopManagedWindowTest, TheGreetingReadsWholeFromTheWindow)
{
	NEED_PROGRAMS("tesseract");
	Watchdog dog(60s, "the greeting read back");
	StartWizard();
	const std::string window = WaitForWindow("Trellwick");
	ASSERT_FALSE(window.empty());
	ASSERT_NO_FATAL_FAILURE(WaitForPage(window, kWelcome));
	BPrivate::PixelImage pixels;
	ASSERT_TRUE(fServer->WaitForImage(
		window,
		[&](const XwdImage& image) {
			pixels.width = image.Width();
			pixels.height = image.Height();
			pixels.pixels.clear();
			for (int y = 0; y < image.Height(); y++) {
				for (int x = 0; x < image.Width(); x++)
					pixels.pixels.push_back(image.At(x, y));
			}
			return ShowsPage(image, kWelcome);
		},
		std::chrono::steady_clock::now() + kLimit));
	EXPECT_EQ(pixeltest::OcrText(pixels, BRect(0, 0, float(pixels.width - 1), 300)),
		"Welcome to Trellwick This wizard will guide you through the generation of a generic "
		"BeOS c++ window code");
	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
}

INSTANTIATE_TEST_SUITE_P(Managers, DesktopManagedWindowTest, testing::ValuesIn(kWindowManagers),
	[](const testing::TestParamInfo<WindowManager>& info) { return info.param.program; });

// By clicks alone: Next on each page, and on the project page the View box
// cleared, so that the window page's button finishes and no view is
// written.
TEST_F(DesktopWindowTest, TheWizardWalksToFinishByClicks)
{
	Watchdog dog(60s, "wizard clicked in a window");
	StartWizard();
	const std::string window = WaitForWindow("Trellwick");
	ASSERT_FALSE(window.empty());
	ASSERT_NO_FATAL_FAILURE(WaitForPage(window, kWelcome));
	ASSERT_NO_FATAL_FAILURE(NextTo(window, kProject));

	// The View box at (15, 120) in the window; its mark inside the
	// outline of the box.
	const BRect viewMark(18, 131, 26, 139);
	const XwdImage checked = fServer->Capture(window);
	ASSERT_FALSE(checked.Empty()) << checked.Problem();
	ASSERT_TRUE(HasInk(checked, viewMark)) << "the View box is not checked";
	ASSERT_NO_FATAL_FAILURE(Click(window, 21, 135));
	EXPECT_TRUE(fServer->WaitForImage(
		window,
		[&](const XwdImage& image) {
			return !HasInk(image, viewMark) && ShowsPage(image, kProject);
		},
		std::chrono::steady_clock::now() + kLimit))
		<< "the View box is still checked";

	ASSERT_NO_FATAL_FAILURE(NextTo(window, kApplication));
	ASSERT_NO_FATAL_FAILURE(NextTo(window, kWindow));
	ASSERT_NO_FATAL_FAILURE(Click(window, kNextX, kNextY));
	ExpectWritten({"App.cpp", "App.h", "Window.cpp", "Window.h", "makefile"});
}

// An emptied field: the alert, a window of its own over the wizard;
// Escape dismisses it, the page stays, and Alt-W, the close box's key,
// quits with nothing written.
TEST_F(DesktopWindowTest, TheAlertComesAndGoes)
{
	Watchdog dog(60s, "alert in a window");
	StartWizard();
	const std::string window = WaitForWindow("Trellwick");
	ASSERT_FALSE(window.empty());
	ASSERT_NO_FATAL_FAILURE(WaitForPage(window, kWelcome));
	ASSERT_NO_FATAL_FAILURE(KeysTo(Tabs(1) + " Return", window, kProject));
	// The executable name's text is selected as Tab reaches it: BackSpace
	// empties it.
	Keys(Tabs(2) + " BackSpace" + Tabs(5) + " Return");
	const std::string alert = WaitForWindow("BALert");
	ASSERT_FALSE(alert.empty());
	const XvfbServer::Result geometry = fServer->Xdotool("getwindowgeometry " + alert);
	EXPECT_EQ(geometry.output.find("Position: 0,0"), std::string::npos)
		<< "the alert is not over the wizard: " << geometry.output;
	Keys("Escape");
	// Gone: searching for it finds nothing.
	const auto deadline = std::chrono::steady_clock::now() + kLimit;
	XvfbServer::Result search;
	do
		search = fServer->Xdotool("search --onlyvisible --name '^BALert$'");
	while (search.status == 0 && std::chrono::steady_clock::now() < deadline);
	EXPECT_NE(search.status, 0) << "the alert is still up";
	// The page stays, drawn again where the alert stood.
	ASSERT_NO_FATAL_FAILURE(WaitForPage(window, kProject));
	Keys("alt+w");
	const std::optional<int> status = fProgram->WaitForExit(kLimit);
	ASSERT_TRUE(status.has_value()) << "the wizard is still running";
	EXPECT_EQ(*status, 0);
	EXPECT_EQ(Lines(fProgram->Output()), Paths("/boot/home/develop/Project1", {}));
}

// The close box, as a window manager sends it: the wizard quits, writing
// nothing.
TEST_F(DesktopWindowTest, TheCloseBoxQuits)
{
	Watchdog dog(60s, "close box");
	StartWizard();
	const std::string window = WaitForWindow("Trellwick");
	ASSERT_FALSE(window.empty());
	CloseBox(window);
	const std::optional<int> status = fProgram->WaitForExit(kLimit);
	ASSERT_TRUE(status.has_value()) << "the wizard is still running";
	EXPECT_EQ(*status, 0);
	EXPECT_TRUE(fProgram->Output().empty()) << fProgram->Output();
}

// On a desktop scaled twice over (Xft.dpi 192, as desktops set it), every
// window pixel is two by two of the screen's: the window is twice its
// frame, each button's edge two pixels wide where its frame says, and a
// click lands where the user sees the button.
TEST_F(DesktopWindowTest, AScaledDesktopGetsTwiceThePixels)
{
	NEED_PROGRAMS("xrdb");
	Watchdog dog(60s, "scaled desktop");
	// A screen with room for the window twice its size at its place.
	fServer = std::make_unique<XvfbServer>("2048x1536x24");
	ASSERT_TRUE(fServer->Started()) << fServer->Problem();
	const XvfbServer::Result resources = fServer->Run("printf 'Xft.dpi: 192\\n' | xrdb -merge");
	ASSERT_EQ(resources.status, 0) << resources.output;
	StartWizard();
	const std::string window = WaitForWindow("Trellwick");
	ASSERT_FALSE(window.empty());
	const BRect buttons[]
		= {BRect(330, 370, 390, 390), BRect(260, 370, 320, 390), BRect(190, 370, 250, 390)};
	// A button's left and right edges, two screen pixels each, with the
	// panel outside them.
	auto edgesAt = [&](const XwdImage& image) {
		if (image.Width() != 802 || image.Height() != 802)
			return false;
		for (const BRect& frame : buttons) {
			const int left = int(frame.left) * 2;
			const int right = int(frame.right) * 2 + 1;
			const int y = int(frame.top + frame.bottom);
			const pixeltest::Colour edge = pixeltest::ColourOf(image.At(left, y));
			if (edge == pixeltest::kPanel || pixeltest::ColourOf(image.At(left + 1, y)) != edge
				|| pixeltest::ColourOf(image.At(left - 1, y)) != pixeltest::kPanel
				|| pixeltest::ColourOf(image.At(right, y)) == pixeltest::kPanel
				|| pixeltest::ColourOf(image.At(right + 1, y)) != pixeltest::kPanel)
				return false;
		}
		return true;
	};
	XwdImage last;
	EXPECT_TRUE(
		fServer->WaitForImage(window, edgesAt, std::chrono::steady_clock::now() + kLimit, &last))
		<< "the window is " << last.Width() << " by " << last.Height() << last.Problem();
	// Cancel, at its middle as the screen shows it, ends the wizard.
	Click(window, 2 * 220, 2 * 380);
	ExpectExit();
}

// Forced onto a window display with no server to show it: one line that
// says so, and status 1.
TEST_F(DesktopWindowTest, AForcedWindowWithoutADisplayFails)
{
	Watchdog dog(60s, "forced window");
	Start(ShellQuoted(TRELLWICK_PROGRAM), fHome.Path(),
		{"TRELLWICK_DISPLAY=window", "-DISPLAY", "-WAYLAND_DISPLAY"});
	const std::optional<int> status = fProgram->WaitForExit(kLimit);
	ASSERT_TRUE(status.has_value());
	EXPECT_EQ(*status, 1);
	const std::vector<std::string> errors = Lines(fProgram->Errors());
	ASSERT_EQ(errors.size(), 1u) << fProgram->Errors();
	EXPECT_NE(errors[0].find("DISPLAY"), std::string::npos) << errors[0];
}

// A project the wizard generates, built with the development kit, opens
// its window on the desktop; the close box ends it.
TEST_F(DesktopWindowTest, AGeneratedProjectRunsInAWindow)
{
	Watchdog dog(120s, "generated project in a window");
	DevkitProject project;
	project.Generate(ProjectSettings());
	const CommandResult build = project.Make();
	ASSERT_EQ(build.status, 0) << build.output;
	Start(ShellQuoted("../BeApp"), project.Folder(), {"TRELLWICK_DISPLAY=window"});
	const std::string window = WaitForWindow("Main Window");
	ASSERT_FALSE(window.empty());
	CloseBox(window);
	const std::optional<int> status = fProgram->WaitForExit(kLimit);
	ASSERT_TRUE(status.has_value()) << "the program is still running";
	EXPECT_EQ(*status, 0);
}

// The pointer on the desktop: a move over the window reaches the view that
// asks for every move, at the window's own pixel.
TEST_F(DesktopWindowTest, PointerMovesReachTheViewThatAsks)
{
	Watchdog dog(60s, "pointer in a window");
	Start(ShellQuoted(TRELLWICK_BINARY_DIR "/tests/kitdemo") + " --hover", fHome.Path(),
		{"TRELLWICK_DISPLAY=window"});
	const std::string window = WaitForWindow("Kit demo");
	ASSERT_FALSE(window.empty());
	const XvfbServer::Result moved
		= fServer->Xdotool("mousemove --sync --window " + window + " 12 30");
	ASSERT_EQ(moved.status, 0) << moved.output;
	// The close comes after the move, and the window takes them in order.
	CloseBox(window);
	const std::optional<int> status = fProgram->WaitForExit(kLimit);
	ASSERT_TRUE(status.has_value()) << "kitdemo is still running";
	EXPECT_EQ(*status, 0);
	EXPECT_NE(fProgram->Output().find("pointer 12,30 entered\n"), std::string::npos)
		<< fProgram->Output();
}

}  // namespace
