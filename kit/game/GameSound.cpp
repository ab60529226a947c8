/*
 * Gives a sound object its hold on one voice of the shared mixer. The object starts at B_NO_INIT
 * until a deriving class calls Init with a voice's id, or SetInitError; the calls that play or
 * change the sound refuse while the status is not B_OK. The object owns its voice: the destructor,
 * assignment and a second Init remove it from the mixer.
 */
#include <GameSound.h>

#include "SoundDevice.h"

#include <Errors.h>

#include <cmath>

using BPrivate::SoundDevice;
using BPrivate::SoundMixer;

namespace {

SoundMixer& Mixer()
{
	return SoundDevice::Default().Mixer();
}

// A duration in microseconds as frames of the mix; false for a negative one.
bool FramesOf(bigtime_t duration, size_t& frames)
{
	if (duration < 0)
		return false;
	// The fraction is cut off, so a duration shorter than one frame gives 0, the same as no
	// duration.
	frames = size_t(double(duration) * SoundMixer::kFrameRate / 1e6);
	return true;
}

}  // namespace

// The device passed in is not used; sounds go to the default one.
BGameSound::BGameSound(BGameSoundDevice*)
	: fInitError(B_NO_INIT),
	  fID(B_GS_INVALID_SOUND),
	  fFormat{}
{
}

// A voice has one owner, so the copy takes the status and the format but no voice. A copied B_OK
// therefore does not mean there is one: that takes a call to Init.
BGameSound::BGameSound(const BGameSound& other)
	: fInitError(other.fInitError),
	  fID(B_GS_INVALID_SOUND),
	  fFormat(other.fFormat)
{
}

BGameSound& BGameSound::operator=(const BGameSound& other)
{
	// Assigning a sound to itself must not remove its own voice.
	if (this != &other) {
		if (fID > 0)
			Mixer().Remove(fID);
		fInitError = other.fInitError;
		fID = B_GS_INVALID_SOUND;
		fFormat = other.fFormat;
	}
	return *this;
}

BGameSound::~BGameSound()
{
	if (fID > 0)
		Mixer().Remove(fID);
}

status_t BGameSound::InitCheck() const
{
	return fInitError;
}

BGameSoundDevice* BGameSound::Device() const
{
	return NULL;
}

gs_id BGameSound::ID() const
{
	return fID;
}

const gs_audio_format& BGameSound::Format() const
{
	return fFormat;
}

// The B_OK returned says that the error was stored; it is not the error.
status_t BGameSound::SetInitError(status_t initError)
{
	fInitError = initError;
	return B_OK;
}

status_t BGameSound::Init(gs_id handle)
{
	// A refused handle leaves the sound's present voice and status as they were.
	if (handle <= 0)
		return B_BAD_VALUE;
	if (fID > 0)
		Mixer().Remove(fID);
	fID = handle;
	fInitError = B_OK;
	return B_OK;
}

void BGameSound::SetFormat(const gs_audio_format& format)
{
	fFormat = format;
}

status_t BGameSound::StartPlaying()
{
	if (fInitError != B_OK)
		return fInitError;
	// Started first, so that the device finds the voice started when it wakes.
	Mixer().Start(fID);
	SoundDevice::Default().Wake();
	return B_OK;
}

bool BGameSound::IsPlaying()
{
	return fInitError == B_OK && Mixer().IsPlaying(fID);
}

status_t BGameSound::StopPlaying()
{
	if (fInitError != B_OK)
		return fInitError;
	Mixer().Stop(fID);
	return B_OK;
}

status_t BGameSound::SetGain(float gain, bigtime_t duration)
{
	if (fInitError != B_OK)
		return fInitError;
	size_t frames = 0;
	// Written as a negated range so that NaN, which fails both comparisons, is refused too; gain <
	// 0 || gain > 1 would let it through.
	if (!(gain >= 0 && gain <= 1) || !FramesOf(duration, frames))
		return B_BAD_VALUE;
	Mixer().SetGain(fID, gain, frames);
	return B_OK;
}

status_t BGameSound::SetPan(float pan, bigtime_t duration)
{
	if (fInitError != B_OK)
		return fInitError;
	size_t frames = 0;
	if (!(pan >= -1 && pan <= 1) || !FramesOf(duration, frames))
		return B_BAD_VALUE;
	Mixer().SetPan(fID, pan, frames);
	return B_OK;
}

float BGameSound::Gain()
{
	return fInitError == B_OK ? Mixer().Gain(fID) : 0;
}

float BGameSound::Pan()
{
	return fInitError == B_OK ? Mixer().Pan(fID) : 0;
}

status_t BGameSound::SetAttributes(gs_attribute* attributes, size_t attributeCount)
{
	if (fInitError != B_OK)
		return fInitError;
	if (attributes == NULL && attributeCount > 0)
		return B_BAD_VALUE;
	// Each attribute is set that can be; the first failure is returned.
	status_t result = B_OK;
	// With a gain of 2 and then a pan of 0, the pan is set and B_BAD_VALUE returned.
	for (size_t i = 0; i < attributeCount; i++) {
		const gs_attribute& attribute = attributes[i];
		status_t status = B_OK;
		switch (attribute.attribute) {
			case B_GS_GAIN:
				status = SetGain(attribute.value, attribute.duration);
				break;
			case B_GS_PAN:
				status = SetPan(attribute.value, attribute.duration);
				break;
			case B_GS_LOOPING:
				Mixer().SetLooping(fID, attribute.value != 0);
				break;
			case B_GS_SAMPLING_RATE:
				status = B_GS_READ_ONLY_VALUE;
				break;
			default:
				status = B_BAD_VALUE;
		}
		if (result == B_OK)
			result = status;
	}
	return result;
}

status_t BGameSound::GetAttributes(gs_attribute* attributes, size_t attributeCount)
{
	if (fInitError != B_OK)
		return fInitError;
	if (attributes == NULL && attributeCount > 0)
		return B_BAD_VALUE;
	status_t result = B_OK;
	for (size_t i = 0; i < attributeCount; i++) {
		gs_attribute& attribute = attributes[i];
		// Cleared for unknown attributes as well, whose value is left as the caller passed it.
		attribute.duration = 0;
		attribute.flags = 0;
		switch (attribute.attribute) {
			case B_GS_GAIN:
				attribute.value = Gain();
				break;
			case B_GS_PAN:
				attribute.value = Pan();
				break;
			case B_GS_LOOPING:
				attribute.value = Mixer().IsLooping(fID) ? 1 : 0;
				break;
			case B_GS_SAMPLING_RATE:
				// Can be read though SetAttributes refuses to change it: it is the rate given to
				// SetFormat.
				attribute.value = fFormat.frame_rate;
				break;
			default:
				if (result == B_OK)
					result = B_BAD_VALUE;
		}
	}
	return result;
}

status_t BGameSound::Perform(int32, void*)
{
	return B_ERROR;
}

// Sounds are held in the program's own memory, as much as they need: there
// is no pool to size or lock, and no limit to the number of sounds.
status_t BGameSound::SetMemoryPoolSize(size_t)
{
	return B_OK;
}

status_t BGameSound::LockMemoryPool(bool)
{
	return B_OK;
}

int32 BGameSound::SetMaxSoundCount(int32 maxCount)
{
	// The count asked for is granted as it stands.
	return maxCount;
}
