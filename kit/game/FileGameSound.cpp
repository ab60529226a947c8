/*
 * Turns a sound file into a voice of the mixer and lets it be paused. Both constructors come down
 * to _Load, which decodes the file, records its format and hands the samples to the mixer; the id
 * that comes back is what later calls use. A failure on the way is kept as the init error, since a
 * constructor returns nothing.
 */
#include <FileGameSound.h>

#include "SoundDevice.h"

#include <Entry.h>
#include <Errors.h>
#include <Path.h>

using BPrivate::SoundDevice;
using BPrivate::SoundMixer;

BFileGameSound::BFileGameSound(const entry_ref* file, bool looping, BGameSoundDevice* device)
	: BGameSound(device)
{
	if (file == NULL) {
		SetInitError(B_BAD_VALUE);
		return;
	}
	BPath path(file);
	if (path.InitCheck() != B_OK) {
		SetInitError(path.InitCheck());
		return;
	}
	_Load(path.Path(), looping);
}

BFileGameSound::BFileGameSound(const char* file, bool looping, BGameSoundDevice* device)
	: BGameSound(device)
{
	if (file == NULL) {
		SetInitError(B_BAD_VALUE);
		return;
	}
	_Load(file, looping);
}

BFileGameSound::~BFileGameSound() = default;

// The whole file is decoded here, so that nothing is read from the disk
// while it plays.
void BFileGameSound::_Load(const char* path, bool looping)
{
	SoundDevice& sound = SoundDevice::Default();
	SoundMixer::Samples samples;
	gs_audio_format format{};
	const status_t status = sound.Decode(path, samples, format);
	if (status != B_OK) {
		SetInitError(status);
		return;
	}
	SetFormat(format);
	// Init takes only an id above 0; with another the sound stays at B_NO_INIT.
	Init(sound.Mixer().Add(std::move(samples), looping));
}

BGameSound* BFileGameSound::Clone() const
{
	return NULL;
}

status_t BFileGameSound::StartPlaying()
{
	return BGameSound::StartPlaying();
}

status_t BFileGameSound::StopPlaying()
{
	return BGameSound::StopPlaying();
}

status_t BFileGameSound::Preload()
{
	// Decoding was done in the constructor, so only its outcome is left to tell.
	return InitCheck();
}

status_t BFileGameSound::SetPaused(bool isPaused, bigtime_t rampTime)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (rampTime < 0)
		return B_BAD_VALUE;
	SoundDevice& sound = SoundDevice::Default();
	// Microseconds to frames: a ramp of 500000 is half of kFrameRate.
	sound.Mixer().SetPaused(
		ID(), isPaused, size_t(double(rampTime) * SoundMixer::kFrameRate / 1e6));
	if (!isPaused)
		sound.Wake();
	return B_OK;
}

int32 BFileGameSound::IsPaused()
{
	// A sound that failed to load reads as not paused; InitCheck tells the two apart.
	if (InitCheck() != B_OK)
		return B_NOT_PAUSED;
	switch (SoundDevice::Default().Mixer().Paused(ID())) {
		case SoundMixer::kPaused:
			return B_PAUSED;
		case SoundMixer::kPausing:
			return B_PAUSE_IN_PROGRESS;
		default:
			return B_NOT_PAUSED;
	}
}

status_t BFileGameSound::Perform(int32 selector, void* data)
{
	return BGameSound::Perform(selector, data);
}
