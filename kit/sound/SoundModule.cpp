#include "SoundModule.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kFrameRate = 44100;
constexpr int kChannelCount = 2;
// About 23 ms a buffer: short enough for a click to sound at once.
constexpr Uint16 kBufferFrames = 1024;

void Say(char* why, size_t whySize, const char* what, const char* reason)
{
	if (why != nullptr && whySize > 0)
		std::snprintf(why, whySize, "%s: %s", what, reason);
}

struct Device {
	SDL_AudioDeviceID id = 0;
	trellwick_sound_mix mix = nullptr;
	void* mixer = nullptr;
};

// Devices by id, so that close finds what open made (the id is SDL's).
// Never destroyed: a device's thread may mix until the process ends.
std::vector<std::unique_ptr<Device>>& Devices()
{
	static auto* devices = new std::vector<std::unique_ptr<Device>>();
	return *devices;
}
SDL_mutex* DevicesLock()
{
	static SDL_mutex* lock = SDL_CreateMutex();
	return lock;
}

void Fill(void* user, Uint8* stream, int length)
{
	auto* device = static_cast<Device*>(user);
	device->mix(device->mixer, reinterpret_cast<float*>(stream),
		size_t(length) / (sizeof(float) * kChannelCount));
}

uint32_t Open(trellwick_sound_mix mix, void* mixer, char* why, size_t whySize)
{
	// The audio subsystem brings SDL's events with it, which would take
	// the program's SIGINT and SIGTERM; they stay the program's. So does
	// its standard error: SDL's audio says nothing there (the disk
	// driver would announce itself).
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
	SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, program_invocation_short_name);
	// Started with each device and stopped with it, so that each device
	// reads the driver SDL_AUDIODRIVER names at the time.
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
		Say(why, whySize, "audio", SDL_GetError());
		return 0;
	}
	auto device = std::make_unique<Device>();
	device->mix = mix;
	device->mixer = mixer;
	SDL_AudioSpec wanted{};
	wanted.freq = kFrameRate;
	wanted.format = AUDIO_F32SYS;
	wanted.channels = kChannelCount;
	wanted.samples = kBufferFrames;
	wanted.callback = Fill;
	wanted.userdata = device.get();
	SDL_AudioSpec got{};
	// No change allowed: SDL converts to what the hardware takes.
	device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
	if (device->id == 0) {
		Say(why, whySize, "audio device", SDL_GetError());
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		return 0;
	}
	const uint32_t id = device->id;
	SDL_LockMutex(DevicesLock());
	Devices().push_back(std::move(device));
	SDL_UnlockMutex(DevicesLock());
	SDL_PauseAudioDevice(id, 0);
	return id;
}

void Close(uint32_t id)
{
	// Closing waits for the device's thread, which may be in mix.
	SDL_CloseAudioDevice(id);
	SDL_LockMutex(DevicesLock());
	std::erase_if(
		Devices(), [id](const std::unique_ptr<Device>& device) { return device->id == id; });
	SDL_UnlockMutex(DevicesLock());
	SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SDL_AudioFormat SdlFormat(const trellwick_sound_format& format)
{
	const bool big
		= format.byte_order == 1 || (format.byte_order != 2 && SDL_BYTEORDER == SDL_BIG_ENDIAN);
	switch (format.format) {
		case 0x11:
			return AUDIO_U8;
		case 0x2:
			return big ? AUDIO_S16MSB : AUDIO_S16LSB;
		case 0x4:
			return big ? AUDIO_S32MSB : AUDIO_S32LSB;
		case 0x24:
			return big ? AUDIO_F32MSB : AUDIO_F32LSB;
		default:
			return 0;
	}
}

// Frames of one format in the mix's, through SDL's converter (its
// resampler, and channels up- or down-mixed). The converter keeps the last
// frames back for its resampler's window, and its flush leaves some behind:
// silence after the end pushes them out, and the mix takes as many frames
// as the input's length at the mix's rate.
class Converter {
public:
	Converter(
		SDL_AudioFormat format, int channels, int rate, trellwick_sound_sink sink, void* target)
		: fStream(SDL_NewAudioStream(
			format, Uint8(channels), rate, AUDIO_F32SYS, kChannelCount, kFrameRate)),
		  fFrameSize(size_t(channels) * SDL_AUDIO_BITSIZE(format) / 8),
		  fRate(rate),
		  fSilence(format == AUDIO_U8 ? 0x80 : 0),
		  fSink(sink),
		  fTarget(target)
	{
	}
	~Converter()
	{
		if (fStream != nullptr)
			SDL_FreeAudioStream(fStream);
	}
	bool IsValid() const { return fStream != nullptr; }

	bool Put(const void* data, size_t frames)
	{
		// SDL takes an int's worth of bytes at a time.
		const auto* at = static_cast<const Uint8*>(data);
		const size_t run = (size_t(1) << 20) / fFrameSize;
		while (frames > 0) {
			const size_t now = std::min(frames, run);
			if (SDL_AudioStreamPut(fStream, at, int(now * fFrameSize)) != 0)
				return false;
			at += now * fFrameSize;
			frames -= now;
			fIn += now;
			_Drain();
		}
		return true;
	}

	bool Finish()
	{
		const size_t wanted = size_t(std::llround(double(fIn) * kFrameRate / fRate));
		const std::vector<Uint8> silence(4096 * fFrameSize, fSilence);
		// A second of silence is more than the resampler's window.
		for (size_t padded = 0; _Ready() < wanted && padded < size_t(fRate); padded += 4096) {
			if (SDL_AudioStreamPut(fStream, silence.data(), int(silence.size())) != 0)
				return false;
		}
		_Drain(wanted);
		return fOut == wanted;
	}

private:
	size_t _Ready() const
	{
		return fOut + size_t(SDL_AudioStreamAvailable(fStream)) / (sizeof(float) * kChannelCount);
	}

	// Hands on what the converter has, up to limit frames in all.
	void _Drain(size_t limit = SIZE_MAX)
	{
		float frames[4096 * kChannelCount];
		while (fOut < limit) {
			const size_t room = std::min<size_t>(4096, limit - fOut);
			const int got
				= SDL_AudioStreamGet(fStream, frames, int(room * sizeof(float) * kChannelCount));
			if (got <= 0)
				return;
			const size_t count = size_t(got) / (sizeof(float) * kChannelCount);
			fSink(fTarget, frames, count);
			fOut += count;
		}
	}

	SDL_AudioStream* fStream;
	size_t fFrameSize;
	int fRate;
	Uint8 fSilence;
	trellwick_sound_sink fSink;
	void* fTarget;
	size_t fIn = 0;
	size_t fOut = 0;
};

bool UsableLayout(double rate, uint32_t channels)
{
	return std::isfinite(rate) && rate >= 1 && rate <= 384000 && channels >= 1 && channels <= 8;
}

int Convert(const void* frames, size_t count, const trellwick_sound_format* format,
	trellwick_sound_sink sink, void* target, char* why, size_t whySize)
{
	const SDL_AudioFormat sdlFormat = SdlFormat(*format);
	if (sdlFormat == 0) {
		Say(why, whySize, "frames",
			"the sample format is none of B_GS_U8, B_GS_S16, B_GS_S32, B_GS_F");
		return -2;
	}
	if (!UsableLayout(format->frame_rate, format->channel_count)) {
		Say(why, whySize, "frames", "the frame rate or the channel count is out of range");
		return -2;
	}
	Converter converter(
		sdlFormat, int(format->channel_count), int(std::lround(format->frame_rate)), sink, target);
	if (!converter.IsValid() || !converter.Put(frames, count) || !converter.Finish()) {
		Say(why, whySize, "frames", SDL_GetError());
		return -2;
	}
	return 0;
}

uint32_t FormatOf(int subtype)
{
	switch (subtype) {
		case SF_FORMAT_PCM_S8:
		case SF_FORMAT_PCM_U8:
			return 0x11;
		case SF_FORMAT_PCM_16:
			return 0x2;
		case SF_FORMAT_PCM_24:
		case SF_FORMAT_PCM_32:
			return 0x4;
		default:
			return 0x24;
	}
}

int DecodeFile(const char* path, trellwick_sound_format* format, trellwick_sound_sink sink,
	void* target, char* why, size_t whySize)
{
	// What keeps the file from being read is told apart from a file that
	// holds no sound.
	if (::access(path, R_OK) != 0) {
		const int error = errno;
		Say(why, whySize, path, std::strerror(error));
		errno = error;
		return -1;
	}
	SF_INFO info{};
	SNDFILE* file = sf_open(path, SFM_READ, &info);
	if (file == nullptr) {
		Say(why, whySize, path, sf_strerror(nullptr));
		return -2;
	}
	std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(file, sf_close);
	if (!UsableLayout(info.samplerate, uint32_t(info.channels))) {
		Say(why, whySize, path, "the frame rate or the channel count is out of range");
		return -2;
	}
	format->frame_rate = info.samplerate;
	format->channel_count = uint32_t(info.channels);
	format->format = FormatOf(info.format & SF_FORMAT_SUBMASK);
	format->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 2;
	Converter converter(AUDIO_F32SYS, info.channels, info.samplerate, sink, target);
	if (!converter.IsValid()) {
		Say(why, whySize, path, SDL_GetError());
		return -2;
	}
	std::vector<float> frames(size_t(4096) * size_t(info.channels));
	for (;;) {
		const sf_count_t got = sf_readf_float(file, frames.data(), 4096);
		if (got <= 0)
			break;
		if (!converter.Put(frames.data(), size_t(got))) {
			Say(why, whySize, path, SDL_GetError());
			return -2;
		}
	}
	if (sf_error(file) != SF_ERR_NO_ERROR) {
		Say(why, whySize, path, sf_strerror(file));
		return -2;
	}
	if (!converter.Finish()) {
		Say(why, whySize, path, SDL_GetError());
		return -2;
	}
	return 0;
}

const trellwick_sound_module kModule = {
	TRELLWICK_KIT_BUILD,
	kFrameRate,
	kChannelCount,
	Open,
	Close,
	DecodeFile,
	Convert,
};

}  // namespace

extern "C" const trellwick_sound_module* trellwick_sound_module_entry()
{
	return &kModule;
}
