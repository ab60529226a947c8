/*
 * Keeps the voices in a map by id and adds the audible ones together into each buffer the device
 * asks for. The program's calls change a voice's state under fLock, and Mix reads and advances
 * that state under the same lock. Gain, pan and pausing are ramps that move one step a frame while
 * a voice is mixed, so they stand still while it is not. A voice that stops, ends or is removed
 * signals fEnded, which WaitUntilEnded sleeps on.
 */
#include "SoundMixer.h"

#include <algorithm>

namespace BPrivate {

// The step is worked out from the present value, so a new ramp can take over from one half done
// without a jump. From 1 to 0 over 4 frames the step is -0.25 and Next gives 0.75, 0.5, 0.25, 0.
// With 0 frames the value changes at once and the old step is not used, as left is 0.
void SoundMixer::Ramp::Set(float to, size_t frames)
{
	target = to;
	left = frames;
	if (frames == 0)
		value = to;
	else
		step = (to - value) / float(frames);
}

float SoundMixer::Ramp::Next()
{
	if (left > 0) {
		// The last step takes the target itself, not the sum, so that rounding cannot leave a
		// pause slightly above 0.
		value = --left == 0 ? target : value + step;
	}
	return value;
}

int32 SoundMixer::Add(Samples samples, bool looping)
{
	std::lock_guard lock(fLock);
	const int32 id = fNextId++;
	Voice& voice = fVoices[id];
	voice.samples = std::move(samples);
	voice.looping = looping;
	voice.gain.Set(1, 0);
	voice.pan.Set(0, 0);
	voice.running.Set(1, 0);
	return id;
}

int32 SoundMixer::AddOneShot(Samples samples, int32 after)
{
	// Add takes fLock itself and the mutex is not recursive, so the lock here comes after it.
	// Until playing is set below, Mix passes the new voice over.
	const int32 id = Add(std::move(samples), false);
	std::lock_guard lock(fLock);
	Voice& voice = fVoices[id];
	voice.oneShot = true;
	voice.after = after;
	voice.playing = true;
	return id;
}

void SoundMixer::Remove(int32 id)
{
	std::lock_guard lock(fLock);
	if (fVoices.erase(id) > 0)
		fEnded.notify_all();
}

SoundMixer::Voice* SoundMixer::_Find(int32 id)
{
	auto found = fVoices.find(id);
	return found != fVoices.end() ? &found->second : nullptr;
}

const SoundMixer::Voice* SoundMixer::_Find(int32 id) const
{
	auto found = fVoices.find(id);
	return found != fVoices.end() ? &found->second : nullptr;
}

bool SoundMixer::Start(int32 id)
{
	std::lock_guard lock(fLock);
	Voice* voice = _Find(id);
	if (voice == nullptr)
		return false;
	// Starting also rewinds a voice that is already playing, and lifts a pause without a fade.
	voice->position = 0;
	voice->playing = true;
	voice->running.Set(1, 0);
	return true;
}

bool SoundMixer::Stop(int32 id)
{
	std::lock_guard lock(fLock);
	Voice* voice = _Find(id);
	if (voice == nullptr)
		return false;
	// A one-shot has no further use once stopped, so it is erased, and voice must not be touched
	// after that. Other voices stay and can be started again.
	if (voice->oneShot)
		fVoices.erase(id);
	else
		voice->playing = false;
	fEnded.notify_all();
	return true;
}

bool SoundMixer::SetLooping(int32 id, bool looping)
{
	std::lock_guard lock(fLock);
	Voice* voice = _Find(id);
	if (voice != nullptr)
		voice->looping = looping;
	return voice != nullptr;
}

bool SoundMixer::SetGain(int32 id, float gain, size_t frames)
{
	std::lock_guard lock(fLock);
	Voice* voice = _Find(id);
	if (voice != nullptr)
		voice->gain.Set(gain, frames);
	return voice != nullptr;
}

bool SoundMixer::SetPan(int32 id, float pan, size_t frames)
{
	std::lock_guard lock(fLock);
	Voice* voice = _Find(id);
	if (voice != nullptr)
		voice->pan.Set(pan, frames);
	return voice != nullptr;
}

bool SoundMixer::SetPaused(int32 id, bool paused, size_t frames)
{
	std::lock_guard lock(fLock);
	Voice* voice = _Find(id);
	// Pausing leaves playing set and the position alone, so a waiter in WaitUntilEnded goes on
	// waiting through a pause.
	if (voice != nullptr)
		voice->running.Set(paused ? 0 : 1, frames);
	return voice != nullptr;
}

bool SoundMixer::IsPlaying(int32 id) const
{
	std::lock_guard lock(fLock);
	const Voice* voice = _Find(id);
	return voice != nullptr && voice->playing;
}

bool SoundMixer::IsLooping(int32 id) const
{
	std::lock_guard lock(fLock);
	const Voice* voice = _Find(id);
	return voice != nullptr && voice->looping;
}

SoundMixer::Samples SoundMixer::SamplesOf(int32 id) const
{
	std::lock_guard lock(fLock);
	const Voice* voice = _Find(id);
	return voice != nullptr ? voice->samples : nullptr;
}

float SoundMixer::Gain(int32 id) const
{
	std::lock_guard lock(fLock);
	const Voice* voice = _Find(id);
	return voice != nullptr ? voice->gain.value : 0;
}

float SoundMixer::Pan(int32 id) const
{
	std::lock_guard lock(fLock);
	const Voice* voice = _Find(id);
	return voice != nullptr ? voice->pan.value : 0;
}

SoundMixer::PauseState SoundMixer::Paused(int32 id) const
{
	std::lock_guard lock(fLock);
	const Voice* voice = _Find(id);
	// A ramp still moving counts as kPausing in both directions, fading out or coming back.
	if (voice == nullptr || (voice->running.target == 1 && voice->running.left == 0))
		return kNotPaused;
	return voice->running.left == 0 ? kPaused : kPausing;
}

void SoundMixer::WaitUntilEnded(int32 id)
{
	std::unique_lock lock(fLock);
	fEnded.wait(lock, [&] {
		const Voice* voice = _Find(id);
		return voice == nullptr || !voice->playing;
	});
}

bool SoundMixer::_IsAudible(const Voice& voice) const
{
	// A voice resuming from a pause has a value of 0 but frames left; it must count as audible, or
	// Mix would never advance its ramp.
	return voice.playing && (voice.running.value > 0 || voice.running.left > 0);
}

bool SoundMixer::IsAudible() const
{
	std::lock_guard lock(fLock);
	return std::any_of(fVoices.begin(), fVoices.end(),
		[this](const auto& entry) { return _IsAudible(entry.second); });
}

void SoundMixer::StopAll()
{
	std::lock_guard lock(fLock);
	std::erase_if(fVoices, [](const auto& entry) { return entry.second.oneShot; });
	for (auto& [id, voice] : fVoices)
		voice.playing = false;
	fEnded.notify_all();
}

void SoundMixer::_MixVoice(Voice& voice, float* frames, size_t count)
{
	const std::vector<float>& samples = *voice.samples;
	const size_t length = samples.size() / kChannelCount;
	for (size_t frame = 0; frame < count; frame++) {
		const float running = voice.running.Next();
		const float gain = voice.gain.Next() * running;
		const float pan = voice.pan.Next();
		// The ramps have already moved for this frame, but the position has not, so resuming goes
		// on with the very frame that was not heard.
		if (running == 0 && voice.running.left == 0)
			return;  // paused: the position holds
		if (voice.position >= length) {
			// The test for length 0 keeps an empty looping sound from reading past its samples
			// after the rewind.
			if (!voice.looping || length == 0) {
				voice.playing = false;
				return;
			}
			voice.position = 0;
		}
		// Pan is a balance: the far side fades, the near one stays whole.
		const float left = gain * (pan > 0 ? 1 - pan : 1);
		// A pan of 0.5 gives left 0.5 and right 1 times the gain; -1 silences the right side.
		const float right = gain * (pan < 0 ? 1 + pan : 1);
		frames[2 * frame] += samples[2 * voice.position] * left;
		frames[2 * frame + 1] += samples[2 * voice.position + 1] * right;
		voice.position++;
	}
	// A sound whose last frame fills the buffer's end is ended now, not one buffer later, so that
	// waiters wake and a voice queued after it can start.
	if (voice.position >= length && !voice.looping)
		voice.playing = false;
}

bool SoundMixer::Mix(float* frames, size_t count)
{
	std::fill(frames, frames + count * kChannelCount, 0.0f);
	std::lock_guard lock(fLock);
	bool sounded = false;
	bool ended = false;
	for (auto& [id, voice] : fVoices) {
		// A queued voice is skipped while the one before it plays. Once that has ended or gone,
		// after is cleared and the voice is mixed like the others.
		if (voice.after != 0) {
			const Voice* before = _Find(voice.after);
			if (before != nullptr && before->playing)
				continue;
			voice.after = 0;
		}
		if (!_IsAudible(voice))
			continue;
		sounded = true;
		_MixVoice(voice, frames, count);
		ended = ended || !voice.playing;
	}
	if (ended) {
		// Ended one-shots are erased after the loop, since erasing one inside it would invalidate
		// the iterator in use.
		std::erase_if(fVoices,
			[](const auto& entry) { return entry.second.oneShot && !entry.second.playing; });
		fEnded.notify_all();
	}
	// Voices add up without a limit until here: two samples of 0.8 make 1.6, which is cut to 1.
	for (size_t sample = 0; sample < count * kChannelCount; sample++)
		frames[sample] = std::clamp(frames[sample], -1.0f, 1.0f);
	return sounded;
}

}  // namespace BPrivate
