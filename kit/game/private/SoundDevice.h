#pragma once
// SoundDevice: the program's one audio output, through the sound module
// (SoundModule.h), and the mixer that feeds it. The module is loaded when
// the first sound is made. The device is open only while something plays:
// a keeper thread opens it when a sound starts and closes it once the mix
// has been silent for a few buffers, so that a program that is not playing
// anything has no audio thread waking.
#include "SoundMixer.h"

#include <GameSoundDefs.h>
#include <SupportDefs.h>

#include <condition_variable>
#include <mutex>
#include <string>

struct trellwick_sound_module;

namespace BPrivate {

class SoundDevice {
public:
	// The program's device; it lasts as long as the program.
	static SoundDevice& Default();

	// B_OK when sounds can be played: the module is there and a device
	// opens (tried once for each SDL_AUDIODRIVER); B_NO_INIT otherwise,
	// with why in Why().
	status_t InitCheck();
	std::string Why();

	SoundMixer& Mixer() { return fMixer; }

	// A sound file in the mix's format, and its own format.
	status_t Decode(const char* path, SoundMixer::Samples& samples, gs_audio_format& format);
	// A program's frames in the mix's format.
	status_t Convert(const void* frames, size_t count, const gs_audio_format& format,
		SoundMixer::Samples& samples);

	// A voice has started: the device opens if it is closed.
	void Wake();
	// Returns once nothing plays and the device has closed.
	void WaitUntilQuiet();
	// Returns once the device is open, or nothing is left to play.
	void WaitUntilOpen();

private:
	SoundDevice() = default;

	bool _Load();
	void _Keep();
	static void _Mix(void* device, float* frames, size_t count);
	static void _Silence(void* device, float* frames, size_t count);

	SoundMixer fMixer;
	std::mutex fLock;
	std::condition_variable fKick;
	std::condition_variable fOpenedOrClosed;
	const trellwick_sound_module* fModule = nullptr;
	bool fLoaded = false;
	bool fProbed = false;
	std::string fProbedDriver;
	status_t fStatus = B_NO_INIT;
	std::string fWhy;
	bool fKeeping = false;  // the keeper thread runs
	bool fKicked = false;
	bool fIdle = false;
	uint32 fDevice = 0;
	int fSilentRuns = 0;  // the device's thread's own
};

}  // namespace BPrivate
