#include <PlaySound.h>

#include "SoundDevice.h"

#include <Entry.h>
#include <Errors.h>
#include <Path.h>

#include <map>
#include <mutex>

using BPrivate::SoundDevice;
using BPrivate::SoundMixer;

namespace {

// The sounds play_sound started, by handle, until they end; handles count
// up from 1, so one below the next that is not here has ended.
struct Handles {
	std::mutex lock;
	std::map<sound_handle, int32> playing;  // the mixer's voice
	sound_handle next = 1;

	// The voice of a handle that still plays, 0 for one that has ended,
	// -1 for one never given.
	int32 VoiceOf(sound_handle handle)
	{
		std::lock_guard guard(lock);
		if (handle <= 0 || handle >= next)
			return -1;
		auto found = playing.find(handle);
		return found != playing.end() ? found->second : 0;
	}
};

Handles& TheHandles()
{
	static Handles* handles = new Handles();
	return *handles;
}

}  // namespace

sound_handle play_sound(const entry_ref* soundRef, bool mix, bool queue, bool background)
{
	if (soundRef == NULL)
		return B_BAD_VALUE;
	BPath path(soundRef);
	if (path.InitCheck() != B_OK)
		return path.InitCheck();
	SoundDevice& device = SoundDevice::Default();
	SoundMixer& mixer = device.Mixer();
	SoundMixer::Samples samples;
	gs_audio_format format{};
	const status_t status = device.Decode(path.Path(), samples, format);
	if (status != B_OK)
		return status;

	Handles& handles = TheHandles();
	std::unique_lock lock(handles.lock);
	std::erase_if(
		handles.playing, [&](const auto& entry) { return !mixer.IsPlaying(entry.second); });
	// Not mixed and not queued: the sounds before it make way.
	if (!mix && !queue) {
		for (const auto& [handle, voice] : handles.playing)
			mixer.Stop(voice);
		handles.playing.clear();
	}
	const int32 after = queue && !handles.playing.empty() ? handles.playing.rbegin()->second : 0;
	const int32 voice = mixer.AddOneShot(std::move(samples), after);
	const sound_handle handle = handles.next++;
	handles.playing[handle] = voice;
	lock.unlock();
	device.Wake();
	if (!background)
		mixer.WaitUntilEnded(voice);
	return handle;
}

status_t stop_sound(sound_handle handle)
{
	const int32 voice = TheHandles().VoiceOf(handle);
	if (voice < 0)
		return B_BAD_VALUE;
	if (voice > 0)
		SoundDevice::Default().Mixer().Stop(voice);
	return B_OK;
}

status_t wait_for_sound(sound_handle handle)
{
	const int32 voice = TheHandles().VoiceOf(handle);
	if (voice < 0)
		return B_BAD_VALUE;
	if (voice > 0)
		SoundDevice::Default().Mixer().WaitUntilEnded(voice);
	return B_OK;
}
