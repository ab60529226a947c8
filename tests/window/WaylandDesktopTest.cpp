// The wizard on a Wayland desktop (weston): with only WAYLAND_DISPLAY set,
// its window opens on the compositor, shows the welcome page and takes the
// keyboard; on a compositor that cannot serve it (weston's headless
// backend, which has no seat) it opens on the X desktop named beside it,
// or else draws in the terminal, saying which in one line; forced to
// windows with no desktop to take them, it says so and ends with status 1.
#include "DesktopTest.h"
#include "OcrText.h"
#include "PixelColour.h"
#include "TerminalSession.h"
#include "Watchdog.h"
#include "WestonServer.h"
#include "WizardPageLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kGreeting = "Welcome to Trellwick This wizard will guide you through the "
							  "generation of a generic BeOS c++ window code";

// The wizard's window, 401 pixels square, in the compositor's output,
// where weston put it: its top row is a long run of the panel's grey, which
// weston's own background and panel show in short runs only. Empty while
// there is none.
BPrivate::PixelImage WindowIn(const XwdImage& output)
{
	constexpr int kSide = 401;
	BPrivate::PixelImage window;
	for (int top = 0; top + kSide <= output.Height() && window.width == 0; top++) {
		int run = 0;
		for (int x = 0; x < output.Width(); x++) {
			run = pixeltest::ColourOf(output.At(x, top)) == pixeltest::kPanel ? run + 1 : 0;
			if (run < kSide / 2)
				continue;
			const int left = x - run + 1;
			if (left + kSide > output.Width())
				break;
			window.width = kSide;
			window.height = kSide;
			for (int y = top; y < top + kSide; y++) {
				for (int column = left; column < left + kSide; column++)
					window.pixels.push_back(output.At(column, y));
			}
			break;
		}
	}
	return window;
}

class WaylandDesktopTest : public DesktopTest {
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(DesktopTest::SetUp());
		if (IsSkipped())
			return;
		NEED_PROGRAMS("weston");
	}

	void TearDown() override
	{
		if (HasFailure() && fWeston)
			std::fprintf(stderr, "weston's log:\n%s", fWeston->Log().c_str());
		DesktopTest::TearDown();
		fWeston.reset();
	}

	// Weston in the programs' runtime folder, nested in the test's X
	// server or headless.
	void StartWeston(bool nested)
	{
		fWeston = std::make_unique<WestonServer>(fRuntime.Path(), nested ? fServer.get() : nullptr);
		ASSERT_TRUE(fWeston->Started()) << fWeston->Problem();
	}

	std::unique_ptr<WestonServer> fWeston;
};

// Chosen from WAYLAND_DISPLAY alone, or forced.
struct Choice {
	const char* what;
	const char* forced;  // TRELLWICK_DISPLAY, nullptr: unset
};
const Choice kChoices[] = {{"Chosen", nullptr}, {"Forced", "window"}};

class WaylandWindowTest : public WaylandDesktopTest, public testing::WithParamInterface<Choice> {};

TEST_P(WaylandWindowTest, TheWindowOpensOnTheCompositorShowsItsPagesAndTakesKeys)
{
	NEED_PROGRAMS("tesseract");
	Watchdog dog(90s, "the wizard on weston");
	ASSERT_NO_FATAL_FAILURE(StartWeston(true));
	// The compositor's output, a window on the X server.
	const XvfbServer::Result found
		= fServer->Xdotool("search --sync --onlyvisible --class '^Weston Compositor$'");
	ASSERT_EQ(found.status, 0) << found.output;
	const std::vector<std::string> ids = Lines(found.output);
	ASSERT_FALSE(ids.empty());
	const std::string output = ids.back();
	// The compositor's pointer away from where the window may go, so that
	// it hides none of the window's text.
	const XvfbServer::Result pointed = fServer->Xdotool("mousemove --window " + output + " 5 5");
	ASSERT_EQ(pointed.status, 0) << pointed.output;

	std::vector<std::string> environment{"-DISPLAY", "WAYLAND_DISPLAY=" + fWeston->Socket()};
	environment.push_back(GetParam().forced != nullptr
			? std::string("TRELLWICK_DISPLAY=") + GetParam().forced
			: std::string("-TRELLWICK_DISPLAY"));
	Start(ShellQuoted(TRELLWICK_PROGRAM), fHome.Path(), environment);
	// What it shows is read once it looks like the page, and again should
	// the text still be on its way.
	BPrivate::PixelImage window;
	std::string greeting;
	XwdImage last;
	const bool shown = fServer->WaitForImage(
		output,
		[&](const XwdImage& image) {
			window = WindowIn(image);
			if (window.width == 0 || !pixeltest::Shows(window, pixeltest::kWelcome))
				return false;
			greeting = pixeltest::OcrText(window, BRect(0, 0, float(window.width - 1), 300));
			return greeting == kGreeting;
		},
		std::chrono::steady_clock::now() + 2 * kLimit, &last);
	ASSERT_TRUE(shown) << "the compositor shows no welcome page: "
					   << (last.Empty() ? last.Problem()
								  : window.width == 0
								  ? "no window of the wizard's grey"
								  : pixeltest::Differences(window, pixeltest::kWelcome)
									  + "; its text reads \"" + greeting + "\"");

	// Keys reach it through the compositor's seat, and what they change
	// reaches the compositor: Next, then Alt-W, its close box.
	Keys("Tab Return");
	const bool next = fServer->WaitForImage(
		output,
		[&](const XwdImage& image) {
			window = WindowIn(image);
			return window.width > 0 && pixeltest::Shows(window, pixeltest::kProject);
		},
		std::chrono::steady_clock::now() + 2 * kLimit, &last);
	ASSERT_TRUE(next) << "the compositor shows no project page: "
					  << (window.width == 0 ? "no window of the wizard's grey"
											: pixeltest::Differences(window, pixeltest::kProject));
	Keys("alt+w");
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
	EXPECT_EQ(fProgram->Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Choices, WaylandWindowTest, testing::ValuesIn(kChoices),
	[](const testing::TestParamInfo<Choice>& info) { return std::string(info.param.what); });

const char kNoSeat[] = "trellwick: window display: cannot open the desktop wayland-test: the "
					   "compositor offers no seat (wl_seat: no keyboard or pointer)";

// Compositors that cannot take the windows, with an X desktop beside them:
// one without a seat, found out before SDL starts, and one that SDL cannot
// make windows on, since it makes them with EGL (which SDL_VIDEO_EGL_DRIVER
// here keeps it from loading).
struct Unserving {
	const char* what;
	bool nested;
	const char* noEgl;  // SDL_VIDEO_EGL_DRIVER, nullptr: unset
	std::string line;   // the line's start, before "; opening the windows"
};

class UnservingCompositorTest : public WaylandDesktopTest,
								public testing::WithParamInterface<Unserving> {};

TEST_P(UnservingCompositorTest, LeavesTheWindowsToTheXDesktopWithALineSayingWhy)
{
	Watchdog dog(60s, "a compositor that cannot serve, and X");
	ASSERT_NO_FATAL_FAILURE(StartWeston(GetParam().nested));
	std::vector<std::string> environment{
		"WAYLAND_DISPLAY=" + fWeston->Socket(), "-TRELLWICK_DISPLAY"};
	if (GetParam().noEgl != nullptr)
		environment.push_back(std::string("SDL_VIDEO_EGL_DRIVER=") + GetParam().noEgl);
	Start(ShellQuoted(TRELLWICK_PROGRAM), fHome.Path(), environment);
	const std::string window = WaitForWindow("Trellwick");
	ASSERT_FALSE(window.empty());
	CloseBox(window);
	ASSERT_NO_FATAL_FAILURE(ExpectExit());
	const std::vector<std::string> errors = Lines(fProgram->Errors());
	ASSERT_EQ(errors.size(), 1u) << fProgram->Errors();
	EXPECT_EQ(errors[0].rfind(GetParam().line, 0), 0u) << errors[0];
	const std::string ending = "; opening the windows on the X desktop " + fServer->Display();
	EXPECT_TRUE(errors[0].ends_with(ending)) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Compositors, UnservingCompositorTest,
	testing::Values(Unserving{"NoSeat", false, nullptr, kNoSeat},
		Unserving{"NoEgl", true, "/nonexistent/libEGL.so.1",
			"trellwick: window display: cannot open the desktop wayland-test: SDL makes its "
			"Wayland windows with EGL, which it cannot load ("}),
	[](const testing::TestParamInfo<Unserving>& info) { return std::string(info.param.what); });

// With no X desktop beside it: the terminal, or with windows forced, the
// end.
TEST_F(WaylandDesktopTest, ACompositorThatCannotServeAloneLeavesTheTerminalOrTheEnd)
{
	NEED_PROGRAMS("tmux");
	Watchdog dog(60s, "weston without a seat, alone");
	ASSERT_NO_FATAL_FAILURE(StartWeston(false));
	const std::string command
		= "env -u DISPLAY XDG_RUNTIME_DIR=" + TerminalSession::Quote(fRuntime.Path())
		+ " WAYLAND_DISPLAY=" + fWeston->Socket() + " TRELLWICK_DISPLAY=";
	{
		TerminalSession session(
			command + " " + TerminalSession::Quote(TRELLWICK_PROGRAM) + " 2>errors");
		ASSERT_TRUE(session.Started()) << session.Problem();
		ASSERT_TRUE(session.WaitForText("Welcome to Trellwick"));
		session.SendKeys("M-w");
		EXPECT_EQ(session.WaitForExit(), 0);
		EXPECT_EQ(Lines(session.Read("errors")),
			std::vector<std::string>{std::string(kNoSeat) + "; drawing in the terminal"});
	}
	TerminalSession forced(
		command + "window " + TerminalSession::Quote(TRELLWICK_PROGRAM) + " 2>errors");
	ASSERT_TRUE(forced.Started()) << forced.Problem();
	EXPECT_EQ(forced.WaitForExit(), 1);
	EXPECT_EQ(Lines(forced.Read("errors")), std::vector<std::string>{kNoSeat});
}

}  // namespace
