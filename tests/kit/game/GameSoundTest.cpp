// The game kit's sounds played on a real SDL audio device: the disk
// driver, which writes what it is given to a file (floats, two channels,
// 44100 frames a second, at the rate a device would take them), the dummy
// driver, and a driver that is not there.
#include <Entry.h>
#include <Errors.h>
#include <FileGameSound.h>
#include <PlaySound.h>
#include <SimpleGameSound.h>

#include "FolderWatch.h"
#include "SoundDevice.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 20s;
// A buffer of the device: 1024 frames of two channels.
constexpr size_t kBufferSamples = 2048;

// A sound file of mono frames written with libsndfile.
void WriteSound(const std::string& path, int format, int rate, const std::vector<float>& frames)
{
	SF_INFO info{};
	info.samplerate = rate;
	info.channels = 1;
	info.format = format;
	SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
	ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
	EXPECT_EQ(
		sf_writef_float(file, frames.data(), sf_count_t(frames.size())), sf_count_t(frames.size()));
	sf_close(file);
}

// 16-bit samples, which 16-bit files and buffers hold exactly.
std::vector<int16_t> Wave(size_t count)
{
	std::vector<int16_t> samples;
	for (size_t i = 0; i < count; i++)
		samples.push_back(int16_t(std::lround(12000 * std::sin(double(i) / 7))));
	return samples;
}

std::vector<float> AsFloats(const std::vector<int16_t>& samples)
{
	std::vector<float> floats;
	for (int16_t sample : samples)
		floats.push_back(float(sample) / 32768);
	return floats;
}

class SoundDeviceTest : public testing::Test {
protected:
	void SetUp() override
	{
#ifndef TRELLWICK_SOUND_MODULE
		GTEST_SKIP() << "the sound module is not built";
#endif
		setenv("SDL_AUDIODRIVER", "disk", 1);
		setenv("SDL_DISKAUDIOFILE", fOutput.c_str(), 1);
		// The first sound probes for a device, which on the disk driver
		// writes a buffer of silence: probe now and start the file afresh,
		// so that what a case reads is what it played.
		BPrivate::SoundDevice::Default().InitCheck();
		fs::remove(fOutput);
	}

	// The test's sounds are gone: the device closes, and the next test's
	// opens on its own file.
	void TearDown() override
	{
		BPrivate::SoundDevice::Default().WaitUntilQuiet();
		EXPECT_FALSE(IsOpen());
	}

	// Whether this process has the file open: the disk driver keeps it
	// open while its device is.
	bool IsOpen() const
	{
		for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
			std::error_code error;
			if (fs::read_symlink(fd.path(), error) == fOutput)
				return true;
		}
		return false;
	}

	// The frames the device was given once it has closed (a few buffers
	// of silence after the last sound), as left and right pairs. A device
	// that opens to no sound (the check that it is there) writes silence
	// alone, which is not what was played.
	std::vector<float> Played()
	{
		FolderWatch watch(fFolder.Path());
		std::vector<float> played;
		EXPECT_TRUE(watch.WaitUntil(
			[&] {
				played = Written();
				return !played.empty() && !IsOpen();
			},
			std::chrono::steady_clock::now() + kLimit))
			<< "the device did not close";
		return played;
	}

	// What the open device has written so far, once it holds at least
	// frames (a device that opens again starts the file afresh).
	std::vector<float> WrittenAtLeast(size_t frames)
	{
		FolderWatch watch(fFolder.Path());
		std::vector<float> written;
		EXPECT_TRUE(watch.WaitUntil(
			[&] {
				if (!IsOpen())
					return false;
				written = Written();
				return written.size() >= frames * 2;
			},
			std::chrono::steady_clock::now() + kLimit))
			<< "the device did not write " << frames << " frames";
		written.resize(std::max(written.size(), frames * 2));
		return written;
	}

	// The file's frames from the first buffer that sounds: a device's
	// thread may hand over a silent buffer or two before it is started.
	std::vector<float> Written() const
	{
		std::error_code error;
		const uintmax_t size = fs::file_size(fOutput, error);
		if (error)
			return {};
		std::ifstream file(fOutput, std::ios::binary);
		std::vector<float> samples(size / sizeof(float));
		file.read(reinterpret_cast<char*>(samples.data()),
			std::streamsize(samples.size() * sizeof(float)));
		size_t start = 0;
		while (start < samples.size()
			&& std::all_of(samples.begin() + long(start),
				samples.begin() + long(std::min(samples.size(), start + kBufferSamples)),
				[](float sample) { return sample == 0; }))
			start += kBufferSamples;
		samples.erase(samples.begin(), samples.begin() + long(std::min(start, samples.size())));
		return samples;
	}

	// That the played frames start with left and right, and hold silence
	// after them.
	static void ExpectFrames(const std::vector<float>& played, const std::vector<float>& left,
		const std::vector<float>& right, float tolerance = 1e-6f)
	{
		ASSERT_GE(played.size(), left.size() * 2);
		for (size_t frame = 0; frame < left.size(); frame++) {
			ASSERT_NEAR(played[2 * frame], left[frame], tolerance) << "left, frame " << frame;
			ASSERT_NEAR(played[2 * frame + 1], right[frame], tolerance) << "right, frame " << frame;
		}
		for (size_t sample = left.size() * 2; sample < played.size(); sample++)
			ASSERT_EQ(played[sample], 0.0f) << "frame " << sample / 2 << " after the sound";
	}

	Watchdog fDog{std::chrono::seconds(60), "the sound device"};
	TemporaryFolder fFolder;
	std::string fOutput = fFolder.Path() + "/played.raw";
};

// A program's frames in each format the kit takes: a mono or stereo
// buffer, played as recorded.
struct FormatCase {
	const char* name;
	uint32 format;
	uint32 channels;
	uint32 byteOrder;
};

class SoundFormatTest : public SoundDeviceTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(SoundFormatTest, FramesArePlayedAsGiven)
{
	const FormatCase& test = GetParam();
	// One frame in four of the wave, as each format writes it.
	const std::vector<int16_t> wave = Wave(2000);
	std::vector<uint8_t> bytes;
	std::vector<float> left;
	std::vector<float> right;
	auto put = [&](uint32_t value, int size) {
		for (int byte = 0; byte < size; byte++) {
			const int shift
				= test.byteOrder == B_MEDIA_BIG_ENDIAN ? 8 * (size - 1 - byte) : 8 * byte;
			bytes.push_back(uint8_t(value >> shift));
		}
	};
	for (size_t frame = 0; frame < wave.size(); frame++) {
		for (uint32 channel = 0; channel < test.channels; channel++) {
			// The right channel is the wave upside down.
			const int16_t sample = channel == 0 ? wave[frame] : int16_t(-wave[frame]);
			float value = 0;
			switch (test.format) {
				case gs_audio_format::B_GS_U8:
					put(uint8_t((sample >> 8) + 128), 1);
					value = float(sample >> 8) / 128;
					break;
				case gs_audio_format::B_GS_S16:
					put(uint16_t(sample), 2);
					value = float(sample) / 32768;
					break;
				case gs_audio_format::B_GS_S32:
					put(uint32_t(int32_t(sample) * 65536), 4);
					value = float(sample) / 32768;
					break;
				case gs_audio_format::B_GS_F: {
					value = float(sample) / 32768;
					uint32_t bits;
					std::memcpy(&bits, &value, 4);
					put(bits, 4);
					break;
				}
			}
			(channel == 0 ? left : right).push_back(value);
		}
	}
	if (test.channels == 1)
		right = left;
	const gs_audio_format format{44100, test.channels, test.format, test.byteOrder, 0};
	BSimpleGameSound sound(bytes.data(), wave.size(), &format);
	ASSERT_EQ(sound.InitCheck(), B_OK);
	EXPECT_EQ(sound.Format().channel_count, test.channels);
	EXPECT_EQ(sound.Format().format, test.format);
	ASSERT_EQ(sound.StartPlaying(), B_OK);
	ExpectFrames(Played(), left, right, test.format == gs_audio_format::B_GS_U8 ? 1e-2f : 1e-6f);
	EXPECT_FALSE(sound.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundFormatTest,
	testing::Values(FormatCase{"Unsigned8Mono", gs_audio_format::B_GS_U8, 1, 0},
		FormatCase{"Signed16Mono", gs_audio_format::B_GS_S16, 1, B_MEDIA_LITTLE_ENDIAN},
		FormatCase{"Signed16StereoBigEndian", gs_audio_format::B_GS_S16, 2, B_MEDIA_BIG_ENDIAN},
		FormatCase{"Signed32Stereo", gs_audio_format::B_GS_S32, 2, B_MEDIA_LITTLE_ENDIAN},
		FormatCase{"FloatStereoBigEndian", gs_audio_format::B_GS_F, 2, B_MEDIA_BIG_ENDIAN},
		FormatCase{"FloatMono", gs_audio_format::B_GS_F, 1, 0}),
	[](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// A WAV file by its reference, with a gain and a pan set before it starts.
TEST_F(SoundDeviceTest, AWavFileIsPlayedWithItsGainAndPan)
{
	const std::vector<float> wave = AsFloats(Wave(3000));
	const std::string path = fFolder.Path() + "/click.wav";
	ASSERT_NO_FATAL_FAILURE(WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, wave));
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
	BSimpleGameSound sound(&ref);
	ASSERT_EQ(sound.InitCheck(), B_OK);
	EXPECT_EQ(sound.Format().frame_rate, 44100);
	EXPECT_EQ(sound.Format().channel_count, 1u);
	EXPECT_EQ(sound.Format().format, uint32(gs_audio_format::B_GS_S16));
	EXPECT_FALSE(sound.IsLooping());
	ASSERT_EQ(sound.SetGain(0.5f), B_OK);
	ASSERT_EQ(sound.SetPan(0.5f), B_OK);
	EXPECT_FLOAT_EQ(sound.Gain(), 0.5f);
	EXPECT_FLOAT_EQ(sound.Pan(), 0.5f);
	EXPECT_EQ(sound.SetGain(1.5f), B_BAD_VALUE);
	EXPECT_EQ(sound.SetPan(-2), B_BAD_VALUE);
	ASSERT_EQ(sound.StartPlaying(), B_OK);
	std::vector<float> left;
	std::vector<float> right;
	for (float sample : wave) {
		left.push_back(sample * 0.5f * 0.5f);
		right.push_back(sample * 0.5f);
	}
	ExpectFrames(Played(), left, right);
}

// An Ogg Vorbis file, at another rate, decoded and resampled: what plays is
// as long as the file at the device's rate, and sounds the same.
TEST_F(SoundDeviceTest, AnOggFileIsDecodedAndResampled)
{
	std::vector<float> tone;
	for (int i = 0; i < 22050 / 10; i++)
		tone.push_back(0.5f * float(std::sin(2 * M_PI * 440 * i / 22050)));
	const std::string path = fFolder.Path() + "/tone.ogg";
	ASSERT_NO_FATAL_FAILURE(WriteSound(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, tone));
	BFileGameSound sound(path.c_str(), false);
	ASSERT_EQ(sound.InitCheck(), B_OK);
	EXPECT_EQ(sound.Format().frame_rate, 22050);
	EXPECT_EQ(sound.Format().channel_count, 1u);
	EXPECT_EQ(sound.Preload(), B_OK);
	EXPECT_EQ(sound.Clone(), nullptr);
	ASSERT_EQ(sound.StartPlaying(), B_OK);
	const std::vector<float> played = Played();
	// Where the tone is loud at the device's rate, and how loud.
	size_t sounding = 0;
	double energy = 0;
	for (size_t frame = 0; frame < played.size() / 2; frame++) {
		EXPECT_EQ(played[2 * frame], played[2 * frame + 1]) << "frame " << frame;
		if (std::fabs(played[2 * frame]) > 0.05f)
			sounding = frame;
		energy += double(played[2 * frame]) * played[2 * frame];
	}
	EXPECT_NEAR(double(sounding), 4410, 100);
	// A sine of 0.5 holds 0.125 a frame.
	EXPECT_NEAR(energy / 4410, 0.125, 0.015);
}

// A looping sound plays its frames again and again, until it is stopped;
// a gain set with a duration moves to its value over that time.
TEST_F(SoundDeviceTest, ALoopPlaysUntilStoppedAndAGainFades)
{
	const std::vector<int16_t> wave = Wave(1500);
	const gs_audio_format format{44100, 1, gs_audio_format::B_GS_S16, 0, 0};
	BSimpleGameSound sound(wave.data(), wave.size(), &format);
	ASSERT_EQ(sound.InitCheck(), B_OK);
	ASSERT_EQ(sound.SetIsLooping(true), B_OK);
	EXPECT_TRUE(sound.IsLooping());
	// Half the gain over 4410 frames, from the sound's first frame.
	ASSERT_EQ(sound.SetGain(0.5f, 100000), B_OK);
	ASSERT_EQ(sound.StartPlaying(), B_OK);
	EXPECT_TRUE(sound.IsPlaying());
	const std::vector<float> written = WrittenAtLeast(3 * 4410);
	EXPECT_TRUE(sound.IsPlaying());
	EXPECT_FLOAT_EQ(sound.Gain(), 0.5f);
	const std::vector<float> floats = AsFloats(wave);
	for (size_t frame = 0; frame < 3 * 4410; frame++) {
		const float gain = frame >= 4410 ? 0.5f : 1 - 0.5f * float(frame + 1) / 4410;
		ASSERT_NEAR(written[2 * frame], floats[frame % 1500] * gain, 1e-4) << "frame " << frame;
	}
	ASSERT_EQ(sound.StopPlaying(), B_OK);
	EXPECT_FALSE(sound.IsPlaying());
	// Stopped, the device goes quiet and closes.
	const std::vector<float> played = Played();
	ASSERT_GE(played.size(), written.size());
	EXPECT_TRUE(std::all_of(played.end() - 2048, played.end(), [](float s) { return s == 0; }));
}

// A clone plays the same frames with a voice, a gain and a state of its own.
TEST_F(SoundDeviceTest, ACloneHasAVoiceOfItsOwn)
{
	const std::vector<int16_t> wave = Wave(1000);
	const gs_audio_format format{44100, 1, gs_audio_format::B_GS_S16, 0, 0};
	BSimpleGameSound sound(wave.data(), wave.size(), &format);
	ASSERT_EQ(sound.SetGain(0.25f), B_OK);
	BGameSound* clone = sound.Clone();
	ASSERT_NE(clone, nullptr);
	ASSERT_EQ(clone->InitCheck(), B_OK);
	EXPECT_NE(clone->ID(), sound.ID());
	EXPECT_FLOAT_EQ(clone->Gain(), 0.25f);
	ASSERT_EQ(clone->SetGain(0.5f), B_OK);
	EXPECT_FLOAT_EQ(sound.Gain(), 0.25f);
	ASSERT_EQ(clone->StartPlaying(), B_OK);
	EXPECT_FALSE(sound.IsPlaying());
	std::vector<float> half;
	for (float sample : AsFloats(wave))
		half.push_back(sample * 0.5f);
	ExpectFrames(Played(), half, half);
	delete clone;
}

TEST_F(SoundDeviceTest, AFileSoundPausesAndResumes)
{
	const std::string path = fFolder.Path() + "/loop.wav";
	ASSERT_NO_FATAL_FAILURE(
		WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, std::vector<float>(2000, 0.25f)));
	BFileGameSound sound(path.c_str());
	ASSERT_EQ(sound.InitCheck(), B_OK);
	EXPECT_EQ(sound.IsPaused(), BFileGameSound::B_NOT_PAUSED);
	ASSERT_EQ(sound.StartPlaying(), B_OK);
	WrittenAtLeast(4000);
	ASSERT_EQ(sound.SetPaused(true, 0), B_OK);
	EXPECT_EQ(sound.IsPaused(), BFileGameSound::B_PAUSED);
	EXPECT_TRUE(sound.IsPlaying());
	// Paused, nothing sounds: the device closes.
	std::vector<float> played = Played();
	ASSERT_GE(played.size(), 4000u * 2);
	EXPECT_TRUE(std::all_of(played.end() - 2048, played.end(), [](float s) { return s == 0; }));
	ASSERT_EQ(sound.SetPaused(false, 0), B_OK);
	EXPECT_EQ(sound.IsPaused(), BFileGameSound::B_NOT_PAUSED);
	// Resumed, it opens again and goes on looping.
	played = WrittenAtLeast(1000);
	EXPECT_FLOAT_EQ(played[0], 0.25f);
	EXPECT_FLOAT_EQ(played[2 * 999 + 1], 0.25f);
	ASSERT_EQ(sound.StopPlaying(), B_OK);
	Played();
}

// play_sound, by how it meets the sounds it played before: mixed with
// them, after them, or in their place.
struct PlayCase {
	const char* name;
	bool mix;
	bool queue;
	bool overlaps;    // the two sound at once somewhere
	bool firstWhole;  // the first plays to its end
};

class PlaySoundTest : public SoundDeviceTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(PlaySoundTest, MeetsTheSoundsBeforeIt)
{
	const PlayCase& test = GetParam();
	const std::string first = fFolder.Path() + "/first.wav";
	const std::string second = fFolder.Path() + "/second.wav";
	ASSERT_NO_FATAL_FAILURE(WriteSound(
		first, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, std::vector<float>(8000, 0.25f)));
	ASSERT_NO_FATAL_FAILURE(WriteSound(
		second, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, std::vector<float>(3000, 0.5f)));
	entry_ref firstRef;
	entry_ref secondRef;
	ASSERT_EQ(get_ref_for_path(first.c_str(), &firstRef), B_OK);
	ASSERT_EQ(get_ref_for_path(second.c_str(), &secondRef), B_OK);
	const sound_handle a = play_sound(&firstRef, true, false, true);
	ASSERT_GT(a, 0);
	// The second comes once the first is heard.
	WrittenAtLeast(1024);
	const sound_handle b = play_sound(&secondRef, test.mix, test.queue, true);
	ASSERT_GT(b, 0);
	EXPECT_NE(a, b);
	EXPECT_EQ(wait_for_sound(b), B_OK);
	EXPECT_EQ(wait_for_sound(a), B_OK);
	size_t firsts = 0;
	size_t seconds = 0;
	size_t both = 0;
	bool firstAfterSecond = false;
	const std::vector<float> played = Played();
	for (size_t frame = 0; frame < played.size() / 2; frame++) {
		const float value = played[2 * frame];
		if (std::fabs(value - 0.25f) < 1e-6f) {
			firsts++;
			firstAfterSecond = firstAfterSecond || seconds > 0;
		} else if (std::fabs(value - 0.5f) < 1e-6f) {
			seconds++;
		} else if (std::fabs(value - 0.75f) < 1e-6f) {
			both++;
		} else {
			ASSERT_EQ(value, 0.0f) << "frame " << frame;
		}
	}
	EXPECT_EQ(both > 0, test.overlaps);
	if (test.firstWhole) {
		EXPECT_EQ(firsts + both, 8000u);
	} else {
		EXPECT_LT(firsts, 8000u);
	}
	EXPECT_EQ(seconds + both, 3000u);
	if (test.queue) {
		EXPECT_FALSE(firstAfterSecond);
	}
	EXPECT_EQ(stop_sound(a), B_OK);
}

INSTANTIATE_TEST_SUITE_P(Ways, PlaySoundTest,
	testing::Values(PlayCase{"Mixed", true, false, true, true},
		PlayCase{"Queued", false, true, false, true},
		PlayCase{"InPlaceOfTheOthers", false, false, false, false}),
	[](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

TEST_F(SoundDeviceTest, PlaySoundInTheForegroundReturnsOnceItHasEnded)
{
	const std::string path = fFolder.Path() + "/short.wav";
	ASSERT_NO_FATAL_FAILURE(
		WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, std::vector<float>(2000, 0.5f)));
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
	const sound_handle handle = play_sound(&ref, true, false, false);
	ASSERT_GT(handle, 0);
	// It has gone through the mix.
	ExpectFrames(Played(), std::vector<float>(2000, 0.5f), std::vector<float>(2000, 0.5f));
	EXPECT_EQ(wait_for_sound(handle), B_OK);
	EXPECT_EQ(stop_sound(handle), B_OK);
	EXPECT_EQ(stop_sound(handle + 1000), B_BAD_VALUE);
	EXPECT_EQ(wait_for_sound(-1), B_BAD_VALUE);
}

// What a program is told of sounds it cannot have: nothing is printed,
// the program goes on.
TEST_F(SoundDeviceTest, FilesThatAreNoSoundsAreRefused)
{
	const std::string text = fFolder.Path() + "/notes.txt";
	std::ofstream(text) << "no sound here\n";
	EXPECT_EQ(
		BSimpleGameSound((fFolder.Path() + "/missing.wav").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BFileGameSound(text.c_str()).InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BSimpleGameSound((const char*)NULL).InitCheck(), B_BAD_VALUE);
	const gs_audio_format odd{44100, 1, 0x77, 0, 0};
	const int16_t frames[4] = {};
	EXPECT_EQ(BSimpleGameSound(frames, 4, &odd).InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BSimpleGameSound(frames, 4, NULL).InitCheck(), B_BAD_VALUE);
	BSimpleGameSound refused(text.c_str());
	EXPECT_EQ(refused.StartPlaying(), B_BAD_VALUE);
	EXPECT_FALSE(refused.IsPlaying());
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(text.c_str(), &ref), B_OK);
	EXPECT_EQ(play_sound(&ref, true, false, true), B_BAD_VALUE);
	EXPECT_EQ(play_sound(NULL, true, false, true), B_BAD_VALUE);
}

TEST_F(SoundDeviceTest, AttributesAreTheGainPanLoopingAndRate)
{
	const std::vector<int16_t> wave = Wave(100);
	const gs_audio_format format{22050, 1, gs_audio_format::B_GS_S16, 0, 0};
	BSimpleGameSound sound(wave.data(), wave.size(), &format);
	ASSERT_EQ(sound.InitCheck(), B_OK);
	gs_attribute set[]
		= {{B_GS_GAIN, 0, 0.75f, 0}, {B_GS_PAN, 0, -0.5f, 0}, {B_GS_LOOPING, 0, 1, 0}};
	ASSERT_EQ(sound.SetAttributes(set, 3), B_OK);
	gs_attribute got[] = {{B_GS_GAIN, 0, 0, 0}, {B_GS_PAN, 0, 0, 0}, {B_GS_LOOPING, 0, 0, 0},
		{B_GS_SAMPLING_RATE, 0, 0, 0}};
	ASSERT_EQ(sound.GetAttributes(got, 4), B_OK);
	EXPECT_FLOAT_EQ(got[0].value, 0.75f);
	EXPECT_FLOAT_EQ(got[1].value, -0.5f);
	EXPECT_FLOAT_EQ(got[2].value, 1);
	EXPECT_FLOAT_EQ(got[3].value, 22050);
	EXPECT_TRUE(sound.IsLooping());
	gs_attribute rate = {B_GS_SAMPLING_RATE, 0, 8000, 0};
	EXPECT_EQ(sound.SetAttributes(&rate, 1), B_GS_READ_ONLY_VALUE);
	gs_attribute unknown = {B_GS_FIRST_USER_ATTRIBUTE, 0, 1, 0};
	EXPECT_EQ(sound.GetAttributes(&unknown, 1), B_BAD_VALUE);
}

// The dummy driver takes frames at a device's rate and keeps none: a sound
// plays through to its end.
TEST(SoundDummyDeviceTest, SoundsPlayToTheirEnd)
{
#ifndef TRELLWICK_SOUND_MODULE
	GTEST_SKIP() << "the sound module is not built";
#endif
	Watchdog dog(std::chrono::seconds(30), "the dummy device");
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	TemporaryFolder folder;
	const std::string path = folder.Path() + "/beep.wav";
	ASSERT_NO_FATAL_FAILURE(
		WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, std::vector<float>(4410, 0.5f)));
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
	BSimpleGameSound sound(&ref);
	ASSERT_EQ(sound.InitCheck(), B_OK);
	const sound_handle handle = play_sound(&ref, true, false, true);
	ASSERT_GT(handle, 0);
	EXPECT_EQ(wait_for_sound(handle), B_OK);
	ASSERT_EQ(sound.StartPlaying(), B_OK);
	// A foreground play_sound returns after its end, and the sound started
	// with it (as long) has ended with it.
	ASSERT_GT(play_sound(&ref, true, false, false), 0);
	EXPECT_FALSE(sound.IsPlaying());
	BPrivate::SoundDevice::Default().WaitUntilQuiet();
}

// No audio device: every sound says so, nothing is printed, and the
// program goes on.
TEST(SoundNoDeviceTest, SoundsSaySoAndStaySilent)
{
	setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
	TemporaryFolder folder;
	const std::string path = folder.Path() + "/beep.wav";
	ASSERT_NO_FATAL_FAILURE(
		WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, std::vector<float>(100, 0.5f)));
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	BSimpleGameSound simple(path.c_str());
	BFileGameSound file(&ref, false);
	const int16_t frames[4] = {};
	const gs_audio_format format{44100, 1, gs_audio_format::B_GS_S16, 0, 0};
	BSimpleGameSound buffer(frames, 4, &format);
	const sound_handle handle = play_sound(&ref, true, false, false);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	for (BGameSound* sound : std::initializer_list<BGameSound*>{&simple, &file, &buffer}) {
		EXPECT_EQ(sound->InitCheck(), B_NO_INIT);
		EXPECT_EQ(sound->StartPlaying(), B_NO_INIT);
		EXPECT_FALSE(sound->IsPlaying());
		EXPECT_EQ(sound->SetGain(0.5f), B_NO_INIT);
	}
	EXPECT_EQ(handle, B_NO_INIT);
	EXPECT_EQ(file.IsPaused(), BFileGameSound::B_NOT_PAUSED);
	// Why, for a program that asks.
	EXPECT_NE(BPrivate::SoundDevice::Default().Why().find("no-such-driver"), std::string::npos)
		<< BPrivate::SoundDevice::Default().Why();
}

}  // namespace
