/*
 * Turns a sound file or a program's frames into a stopped voice of the shared mixer. The
 * constructors get samples in the mix's format, by decoding, converting or sharing another
 * sound's, and give Init the id that the mixer returns. A failed step goes to SetInitError and
 * adds no voice. The looping flag lives in the mixer's voice, not here, so the looping calls check
 * InitCheck before they use the ID.
 */
#include <SimpleGameSound.h>

#include "SoundDevice.h"

#include <Entry.h>
#include <Errors.h>
#include <Path.h>

using BPrivate::SoundDevice;
using BPrivate::SoundMixer;

BSimpleGameSound::BSimpleGameSound(const entry_ref* inFile, BGameSoundDevice* device)
	: BGameSound(device)
{
	if (inFile == NULL) {
		SetInitError(B_BAD_VALUE);
		return;
	}
	BPath path(inFile);
	if (path.InitCheck() != B_OK) {
		SetInitError(path.InitCheck());
		return;
	}
	_Load(path.Path());
}

BSimpleGameSound::BSimpleGameSound(const char* inFile, BGameSoundDevice* device)
	: BGameSound(device)
{
	if (inFile == NULL) {
		SetInitError(B_BAD_VALUE);
		return;
	}
	_Load(inFile);
}

BSimpleGameSound::BSimpleGameSound(const void* inData, size_t inFrameCount,
	const gs_audio_format* format, BGameSoundDevice* device)
	: BGameSound(device)
{
	if (format == NULL) {
		SetInitError(B_BAD_VALUE);
		return;
	}
	SoundDevice& sound = SoundDevice::Default();
	SoundMixer::Samples samples;
	const status_t status = sound.Convert(inData, inFrameCount, *format, samples);
	if (status != B_OK) {
		SetInitError(status);
		return;
	}
	SetFormat(*format);
	Init(sound.Mixer().Add(std::move(samples), false));
}

BSimpleGameSound::BSimpleGameSound(const BSimpleGameSound& other)
	: BGameSound(other)
{
	if (other.InitCheck() != B_OK)
		return;
	SoundMixer& mixer = SoundDevice::Default().Mixer();
	// The copy shares the frames rather than duplicating them, and starts stopped at its first
	// frame even while other plays. Gain and pan are set over 0 frames, so they hold at once; a
	// fade under way in other is copied at its present value, not its target.
	Init(mixer.Add(mixer.SamplesOf(other.ID()), other.IsLooping()));
	mixer.SetGain(ID(), mixer.Gain(other.ID()), 0);
	mixer.SetPan(ID(), mixer.Pan(other.ID()), 0);
}

BSimpleGameSound::~BSimpleGameSound() = default;

void BSimpleGameSound::_Load(const char* path)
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
	Init(sound.Mixer().Add(std::move(samples), false));
}

BGameSound* BSimpleGameSound::Clone() const
{
	return new BSimpleGameSound(*this);
}

status_t BSimpleGameSound::Perform(int32 selector, void* data)
{
	return BGameSound::Perform(selector, data);
}

status_t BSimpleGameSound::SetIsLooping(bool looping)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	SoundDevice::Default().Mixer().SetLooping(ID(), looping);
	return B_OK;
}

bool BSimpleGameSound::IsLooping() const
{
	return InitCheck() == B_OK && SoundDevice::Default().Mixer().IsLooping(ID());
}
