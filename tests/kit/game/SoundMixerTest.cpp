// The game kit's mixer on its own: what a buffer holds for the voices'
// gains, pans, loops, pauses and queues, mixed as the audio device's thread
// mixes them.
#include "SoundMixer.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using BPrivate::SoundMixer;

namespace {

// count stereo frames, each channel the same value.
SoundMixer::Samples Constant(size_t count, float value)
{
	// Left and right are interleaved, so 10 frames take 20 floats.
	return std::make_shared<const std::vector<float>>(count * 2, value);
}

// Stereo frames whose left channel counts up by 1/1024 a frame and whose
// right is its negative, so that where a frame came from shows.
SoundMixer::Samples Ramped(size_t count)
{
	auto samples = std::make_shared<std::vector<float>>();
	for (size_t i = 0; i < count; i++) {
		// The ramp wraps after 1024 frames, so a value names one frame only in sounds no longer
		// than that.
		samples->push_back(float(i % 1024) / 1024);
		samples->push_back(-float(i % 1024) / 1024);
	}
	return samples;
}

std::vector<float> Mixed(SoundMixer& mixer, size_t count)
{
	// The mix is clipped to 1, so a 99 left in the result would show a frame that Mix did not
	// write.
	std::vector<float> frames(count * 2, 99.0f);
	mixer.Mix(frames.data(), count);
	return frames;
}

// left and right are the factors expected on each side for the gain and pan given.
struct BalanceCase {
	const char* name;
	float gain;
	float pan;
	float left;
	float right;
};

class SoundMixerBalanceTest : public testing::TestWithParam<BalanceCase> {};

TEST_P(SoundMixerBalanceTest, ScalesEachSide)
{
	const BalanceCase& test = GetParam();
	SoundMixer mixer;
	const int32 voice = mixer.Add(Constant(64, 0.5f), false);
	// With a duration of 0 the gain holds from the first mixed frame, which the loop below checks
	// too.
	ASSERT_TRUE(mixer.SetGain(voice, test.gain, 0));
	ASSERT_TRUE(mixer.SetPan(voice, test.pan, 0));
	ASSERT_TRUE(mixer.Start(voice));
	const std::vector<float> frames = Mixed(mixer, 16);
	for (size_t frame = 0; frame < 16; frame++) {
		// Pan lowers the side it moves away from and leaves the other whole: gain 0.5 with pan
		// -0.5 gives factors of 0.5 and 0.25, so samples of 0.25 and 0.125.
		EXPECT_FLOAT_EQ(frames[2 * frame], 0.5f * test.left) << "frame " << frame;
		EXPECT_FLOAT_EQ(frames[2 * frame + 1], 0.5f * test.right) << "frame " << frame;
	}
	EXPECT_FLOAT_EQ(mixer.Gain(voice), test.gain);
	EXPECT_FLOAT_EQ(mixer.Pan(voice), test.pan);
}

INSTANTIATE_TEST_SUITE_P(Balance, SoundMixerBalanceTest,
	testing::Values(BalanceCase{"Whole", 1, 0, 1, 1}, BalanceCase{"Half", 0.5f, 0, 0.5f, 0.5f},
		BalanceCase{"Silent", 0, 0, 0, 0}, BalanceCase{"Left", 1, -1, 1, 0},
		BalanceCase{"Right", 1, 1, 0, 1}, BalanceCase{"QuarterRight", 1, 0.25f, 0.75f, 1},
		BalanceCase{"HalfLeftAtHalfGain", 0.5f, -0.5f, 0.5f, 0.25f}),
	[](const testing::TestParamInfo<BalanceCase>& info) { return std::string(info.param.name); });

TEST(SoundMixerTest, ASoundEndsAfterItsFramesAndALoopStartsAgain)
{
	SoundMixer mixer;
	const int32 once = mixer.Add(Ramped(100), false);
	const int32 loop = mixer.Add(Ramped(100), true);
	ASSERT_TRUE(mixer.Start(once));
	std::vector<float> frames = Mixed(mixer, 150);
	EXPECT_FLOAT_EQ(frames[2 * 99], 99.0f / 1024);
	EXPECT_FLOAT_EQ(frames[2 * 99 + 1], -99.0f / 1024);
	for (size_t frame = 100; frame < 150; frame++)
		ASSERT_EQ(frames[2 * frame], 0.0f) << "frame " << frame;
	EXPECT_FALSE(mixer.IsPlaying(once));
	// The loop has been added but not started, so it does not count as audible.
	EXPECT_FALSE(mixer.IsAudible());

	ASSERT_TRUE(mixer.Start(loop));
	// Two and a half passes in one buffer, so the wrap falls inside a single Mix: frame 230 is the
	// sound's frame 30.
	frames = Mixed(mixer, 250);
	for (size_t frame = 0; frame < 250; frame++)
		ASSERT_FLOAT_EQ(frames[2 * frame], float(frame % 100) / 1024) << "frame " << frame;
	EXPECT_TRUE(mixer.IsPlaying(loop));
	// Stopped, it is silent, and starts again from its first frame.
	ASSERT_TRUE(mixer.Stop(loop));
	EXPECT_FALSE(mixer.IsPlaying(loop));
	EXPECT_EQ(Mixed(mixer, 10), std::vector<float>(20, 0.0f));
	ASSERT_TRUE(mixer.Start(loop));
	// Index 2 is the left sample of the second frame. The ramp's first frame is 0 and could not be
	// told from silence, and going on from the old place would give 51/1024.
	EXPECT_FLOAT_EQ(Mixed(mixer, 2)[2], 1.0f / 1024);

	mixer.Remove(loop);
	// A removed voice's number is refused by later calls.
	EXPECT_FALSE(mixer.Start(loop));
	EXPECT_FALSE(mixer.SetGain(loop, 1, 0));
}

TEST(SoundMixerTest, VoicesAddUpAndTheSumIsClipped)
{
	SoundMixer mixer;
	const int32 a = mixer.Add(Constant(10, 0.25f), false);
	const int32 b = mixer.Add(Constant(10, 0.5f), false);
	const int32 c = mixer.Add(Constant(10, 0.75f), false);
	mixer.Start(a);
	mixer.Start(b);
	// Only two of each voice's ten frames are mixed here, so a and b still sound when c joins and
	// brings the sum to 1.5.
	EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], 0.75f);
	mixer.Start(c);
	EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], 1.0f);
}

TEST(SoundMixerTest, GainMovesToItsTargetOverTheFramesAsked)
{
	SoundMixer mixer;
	const int32 voice = mixer.Add(Constant(1000, 1), false);
	// The gain drops by 0.01 a frame, and the first frame already has one step taken: frame 0 is
	// at 0.99 and frame 49 at 0.5.
	mixer.SetGain(voice, 0, 100);
	mixer.Start(voice);
	const std::vector<float> frames = Mixed(mixer, 50);
	EXPECT_NEAR(frames[0], 0.99f, 1e-4);
	EXPECT_NEAR(frames[2 * 49], 0.5f, 1e-4);
	EXPECT_NEAR(mixer.Gain(voice), 0.5f, 1e-4);
	// This passes the fade's end at frame 100, where the gain must rest exactly on its target. The
	// sound has 1000 frames, so the silence after it comes from the gain and not from the end.
	Mixed(mixer, 60);
	EXPECT_EQ(mixer.Gain(voice), 0.0f);
	EXPECT_EQ(Mixed(mixer, 1)[0], 0.0f);
}

TEST(SoundMixerTest, APauseHoldsThePlaceAndAResumeGoesOnFromIt)
{
	SoundMixer mixer;
	const int32 voice = mixer.Add(Ramped(1000), false);
	mixer.Start(voice);
	Mixed(mixer, 10);
	EXPECT_EQ(mixer.Paused(voice), SoundMixer::kNotPaused);
	// Fading over 4 frames scales them by 0.75, 0.5, 0.25 and 0. The first is the sound's frame
	// 10, as ten were mixed before.
	mixer.SetPaused(voice, true, 4);
	EXPECT_EQ(mixer.Paused(voice), SoundMixer::kPausing);
	std::vector<float> frames = Mixed(mixer, 20);
	EXPECT_NEAR(frames[0], 10.0f / 1024 * 0.75f, 1e-6);
	for (size_t frame = 4; frame < 20; frame++)
		ASSERT_EQ(frames[2 * frame], 0.0f) << "frame " << frame;
	EXPECT_EQ(mixer.Paused(voice), SoundMixer::kPaused);
	// A paused voice still counts as playing, though nothing is audible.
	EXPECT_TRUE(mixer.IsPlaying(voice));
	EXPECT_FALSE(mixer.IsAudible());

	mixer.SetPaused(voice, false, 0);
	EXPECT_EQ(mixer.Paused(voice), SoundMixer::kNotPaused);
	EXPECT_TRUE(mixer.IsAudible());
	frames = Mixed(mixer, 1);
	// The fade played three frames, fading; the next one follows them.
	EXPECT_FLOAT_EQ(frames[0], 13.0f / 1024);
}

TEST(SoundMixerTest, AOneShotWaitsForTheOneBeforeItAndGoesWhenItEnds)
{
	SoundMixer mixer;
	// A one-shot needs no Start, and 0 as the voice to wait for means it waits for none.
	const int32 first = mixer.AddOneShot(Constant(10, 0.25f), 0);
	const int32 second = mixer.AddOneShot(Constant(10, 0.5f), first);
	EXPECT_TRUE(mixer.IsAudible());
	std::vector<float> played;
	// 32 frames leave room for the 20 that sound and for a gap: the first ends inside the second
	// buffer, and the second may begin there or at a later buffer. Zeros are dropped below, so the
	// gap's length is not fixed.
	for (int buffer = 0; buffer < 4; buffer++) {
		const std::vector<float> frames = Mixed(mixer, 8);
		for (size_t frame = 0; frame < 8; frame++)
			played.push_back(frames[2 * frame]);
	}
	// Never both at once; the first's frames, then the second's.
	std::vector<float> heard;
	for (float value : played) {
		ASSERT_TRUE(value == 0 || value == 0.25f || value == 0.5f) << value;
		if (value != 0)
			heard.push_back(value);
	}
	std::vector<float> expected(10, 0.25f);
	expected.insert(expected.end(), 10, 0.5f);
	EXPECT_EQ(heard, expected);
	// Ended, they are gone.
	EXPECT_FALSE(mixer.IsPlaying(first));
	// An ended one-shot cannot be started again, unlike a voice made with Add.
	EXPECT_FALSE(mixer.Start(second));
}

// The device's thread mixes while the program's threads start, change and
// wait for sounds.
TEST(SoundMixerTest, ThreadsShareItSafely)
{
	Watchdog dog(std::chrono::seconds(30), "the mixer's threads");
	SoundMixer mixer;
	std::atomic<bool> done = false;
	// Checks made while this thread runs use EXPECT: an ASSERT would return early and destroy a
	// thread that is still joinable, which ends the program.
	std::thread device([&] {
		std::vector<float> frames(2 * 256);
		while (!done)
			mixer.Mix(frames.data(), 256);
	});
	const int32 looping = mixer.Add(Ramped(300), true);
	mixer.Start(looping);
	for (int round = 0; round < 50; round++) {
		// 512 frames take at least two of the device thread's buffers, so the changes below can
		// land while the shot is being mixed.
		const int32 shot = mixer.AddOneShot(Constant(512, 0.1f), 0);
		mixer.SetGain(looping, float(round % 10) / 10, 64);
		mixer.SetPan(looping, float(round % 3) - 1, 0);
		// This returns only because the other thread keeps mixing; nothing on this thread moves
		// the shot forward.
		mixer.WaitUntilEnded(shot);
		EXPECT_FALSE(mixer.IsPlaying(shot));
	}
	EXPECT_TRUE(mixer.IsPlaying(looping));
	mixer.StopAll();
	// The device thread is still mixing here, so the silence must hold with Mix running.
	EXPECT_FALSE(mixer.IsAudible());
	// The thread loops until it sees this, so it must be set before the join.
	done = true;
	device.join();
}

}  // namespace
