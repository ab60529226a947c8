// The game kit's sounds share SDL with the window display: a desktop that
// cannot be opened stops SDL's video and nothing else, so the sounds that
// play go on to their end.
#include "SdlDisplay.h"
#include "SoundDevice.h"
#include "Watchdog.h"

#include <SimpleGameSound.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(SoundWithWindowsTest, ADesktopThatCannotOpenLeavesTheSoundsPlaying)
{
	Watchdog dog(std::chrono::seconds(30), "a sound beside a desktop that cannot open");
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	// Half a second, which the dummy device takes at a device's rate.
	const std::vector<int16> frames(22050, 1000);
	const gs_audio_format format{44100, 1, gs_audio_format::B_GS_S16, 0, 0};
	BSimpleGameSound sound(frames.data(), frames.size(), &format);
	if (sound.InitCheck() != B_OK)
		GTEST_SKIP() << "no sound module or no audio device";
	ASSERT_EQ(sound.StartPlaying(), B_OK);
	BPrivate::SoundDevice& device = BPrivate::SoundDevice::Default();
	device.WaitUntilOpen();
	ASSERT_TRUE(sound.IsPlaying());

	// An X display no server listens on.
	setenv("DISPLAY", ":4243", 1);
	unsetenv("WAYLAND_DISPLAY");
	BPrivate::SdlDisplay display;
	std::string why;
	EXPECT_FALSE(display.Open(why));
	EXPECT_NE(why.find("cannot open the desktop :4243"), std::string::npos) << why;

	// The sound ends (a device stopped under it would keep it playing).
	device.Mixer().WaitUntilEnded(sound.ID());
	EXPECT_FALSE(sound.IsPlaying());
	device.WaitUntilQuiet();
}

}  // namespace
