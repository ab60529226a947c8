// What the window display asks of a desktop before it gives SDL one: a
// desktop that answers and can serve is taken, a Wayland one first; one
// that is not there, never answers, or is a compositor without a seat is
// not, with the reason, and within the time limit.
#include "DesktopProbe.h"

#include "ExternalPrograms.h"
#include "RuntimeFolder.h"
#include "SilentSocket.h"
#include "Watchdog.h"
#include "WestonServer.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using BPrivate::DesktopProbe;
using namespace std::chrono_literals;

// Short, so that the silent desktops cost the tests little; the reasons
// name it.
constexpr std::chrono::milliseconds kLimit{300};

class DesktopProbeTest : public testing::Test {
protected:
	std::string InRuntime(const std::string& name) const { return fRuntime.Root() / name; }

	RuntimeFolder fRuntime;
};

TEST_F(DesktopProbeTest, DesktopsThatAreNotThereOrSilentAreRefusedWithTheReason)
{
	Watchdog dog(30s, "desktops refused");
	SilentSocket wayland = SilentSocket::AtPath(InRuntime("silent-0"));
	ASSERT_TRUE(wayland.Listening()) << wayland.Problem();
	SilentSocket x = SilentSocket::XDisplay();
	ASSERT_TRUE(x.Listening()) << x.Problem();
	struct Case {
		const char* what;
		DesktopProbe::Answer answer;
		std::string reason;
	};
	const Case cases[] = {
		{"no Wayland socket", DesktopProbe::Wayland("nowhere-0", kLimit),
			"no compositor listens at " + InRuntime("nowhere-0") + " (No such file or directory)"},
		{"a silent Wayland socket", DesktopProbe::Wayland("silent-0", kLimit),
			"the compositor did not answer within 0.3 seconds"},
		{"a silent Wayland socket by its path", DesktopProbe::Wayland(wayland.Name(), kLimit),
			"the compositor did not answer within 0.3 seconds"},
		{"no X server", DesktopProbe::X(":4242", kLimit), "no X server took the connection"},
		{"a silent X server", DesktopProbe::X(x.Name(), kLimit),
			"the X server did not answer within 0.3 seconds"},
	};
	for (const Case& c : cases) {
		EXPECT_FALSE(c.answer.serves) << c.what;
		EXPECT_EQ(c.answer.why, c.reason) << c.what;
	}
}

TEST_F(DesktopProbeTest, AWaylandNameWithoutARuntimeFolderIsRefusedByTheProbe)
{
	// libwayland would look in the runtime folder, and say on standard
	// error that there is none.
	const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
	unsetenv("XDG_RUNTIME_DIR");
	const DesktopProbe::Answer answer = DesktopProbe::Wayland("wayland-0", kLimit);
	setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
	EXPECT_FALSE(answer.serves);
	EXPECT_EQ(answer.why, "XDG_RUNTIME_DIR, the folder of its socket, is not set");
}

TEST_F(DesktopProbeTest, ACompositorWithoutASeatIsRefused)
{
	NEED_PROGRAMS("weston");
	Watchdog dog(60s, "headless weston");
	WestonServer weston(fRuntime.Root().Path());
	ASSERT_TRUE(weston.Started()) << weston.Problem();
	const DesktopProbe::Answer answer = DesktopProbe::Wayland(weston.Socket());
	EXPECT_FALSE(answer.serves);
	EXPECT_EQ(answer.why, "the compositor offers no seat (wl_seat: no keyboard or pointer)")
		<< weston.Log();
}

TEST_F(DesktopProbeTest, DesktopsThatServeAreTaken)
{
	NEED_PROGRAMS("weston", "Xvfb");
	Watchdog dog(60s, "nested weston");
	XvfbServer xvfb;
	ASSERT_TRUE(xvfb.Started()) << xvfb.Problem();
	WestonServer weston(fRuntime.Root().Path(), &xvfb);
	ASSERT_TRUE(weston.Started()) << weston.Problem();
	const DesktopProbe::Answer wayland = DesktopProbe::Wayland(weston.Socket());
	EXPECT_TRUE(wayland.serves) << wayland.why << "\n" << weston.Log();
	EXPECT_EQ(wayland.why, "");
	const DesktopProbe::Answer x = DesktopProbe::X(xvfb.Display());
	EXPECT_TRUE(x.serves) << x.why;
}

// Which desktop the windows open on, with both named or one.
TEST_F(DesktopProbeTest, WaylandComesFirstThenXThenNothingWithBothReasons)
{
	NEED_PROGRAMS("weston", "Xvfb");
	Watchdog dog(60s, "choices");
	XvfbServer xvfb;
	ASSERT_TRUE(xvfb.Started()) << xvfb.Problem();
	WestonServer nested(fRuntime.Root().Path(), &xvfb);
	ASSERT_TRUE(nested.Started()) << nested.Problem();
	// A seatless compositor beside it, in a folder of its own.
	RuntimeFolder headlessFolder;
	WestonServer headless(headlessFolder.Root().Path());
	ASSERT_TRUE(headless.Started()) << headless.Problem();
	const std::string headlessPath = headlessFolder.Root() / headless.Socket();
	const std::string x = xvfb.Display();
	const std::string noSeat = "the compositor offers no seat (wl_seat: no keyboard or pointer)";

	struct Case {
		const char* what;
		std::optional<std::string> wayland;
		std::optional<std::string> x;
		DesktopProbe::Choice expected;
	};
	const Case cases[] = {
		{"Wayland serves", InRuntime(nested.Socket()), x,
			{"wayland", InRuntime(nested.Socket()), "", ""}},
		{"X alone", std::nullopt, x, {"x11", x, "", ""}},
		{"Wayland cannot serve: its X server", headlessPath, x,
			{"x11", x, "",
				"cannot open the desktop " + headlessPath + ": " + noSeat
					+ "; opening the windows on the X desktop " + x}},
		{"neither", headlessPath, ":4242",
			{"", "",
				"cannot open the desktop " + headlessPath + " or :4242: " + headlessPath + ": "
					+ noSeat + "; :4242: no X server took the connection",
				""}},
		{"nothing named", std::nullopt, std::nullopt, {"", "", "", ""}},
	};
	for (const Case& c : cases) {
		const DesktopProbe::Choice choice = DesktopProbe::Choose(
			c.wayland ? c.wayland->c_str() : nullptr, c.x ? c.x->c_str() : nullptr);
		EXPECT_EQ(choice.driver, c.expected.driver) << c.what;
		EXPECT_EQ(choice.desktop, c.expected.desktop) << c.what;
		EXPECT_EQ(choice.why, c.expected.why) << c.what;
		EXPECT_EQ(choice.note, c.expected.note) << c.what;
	}
}

}  // namespace
