#pragma once
// SoundMixer: the sounds a program has made, mixed into the frames the
// audio device asks for. Every call is safe from any thread; Mix runs on
// the device's own thread. One lock guards the voices: the program's calls
// hold it for a change of a voice's state, the device's thread for one
// buffer's mix (a few microseconds a voice), and no call waits on anything
// else while it holds it.
#include <SupportDefs.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace BPrivate {

class SoundMixer {
public:
	// The mix's format: interleaved stereo frames of floats.
	static constexpr int kFrameRate = 44100;
	static constexpr int kChannelCount = 2;
	// A sound's frames in the mix's format, shared by its clones.
	using Samples = std::shared_ptr<const std::vector<float>>;

	enum PauseState { kNotPaused, kPausing, kPaused };

	// A new voice for the frames, stopped: its id, above 0.
	int32 Add(Samples samples, bool looping);
	// A voice that goes when it stops, started after the voice after (0:
	// at once) ends.
	int32 AddOneShot(Samples samples, int32 after);
	void Remove(int32 id);

	// Each is false for an id that is no voice.
	bool Start(int32 id);  // from its first frame
	bool Stop(int32 id);
	bool SetLooping(int32 id, bool looping);
	bool SetGain(int32 id, float gain, size_t frames);
	bool SetPan(int32 id, float pan, size_t frames);
	bool SetPaused(int32 id, bool paused, size_t frames);

	bool IsPlaying(int32 id) const;  // started and not yet ended (paused too)
	bool IsLooping(int32 id) const;
	Samples SamplesOf(int32 id) const;
	float Gain(int32 id) const;
	float Pan(int32 id) const;
	PauseState Paused(int32 id) const;

	// Returns once the voice has ended or gone.
	void WaitUntilEnded(int32 id);
	// Whether a voice would sound: one playing and not paused.
	bool IsAudible() const;
	// Ends every voice: the device is gone.
	void StopAll();

	// Fills count frames with the voices' mix; whether any voice sounded.
	bool Mix(float* frames, size_t count);

private:
	// A value moving to a target, a step a frame.
	struct Ramp {
		float value = 0;
		float target = 0;
		float step = 0;
		size_t left = 0;

		void Set(float to, size_t frames);
		float Next();
	};

	struct Voice {
		Samples samples;
		size_t position = 0;  // in frames
		bool playing = false;
		bool looping = false;
		bool oneShot = false;
		int32 after = 0;
		Ramp gain;
		Ramp pan;
		Ramp running;  // 1 running, 0 paused
	};

	Voice* _Find(int32 id);
	const Voice* _Find(int32 id) const;
	bool _IsAudible(const Voice& voice) const;
	void _MixVoice(Voice& voice, float* frames, size_t count);

	mutable std::mutex fLock;
	std::condition_variable fEnded;
	std::unordered_map<int32, Voice> fVoices;
	int32 fNextId = 1;
};

}  // namespace BPrivate
