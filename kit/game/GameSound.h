#pragma once
// BGameSound: a sound of the game kit, played on the program's audio
// device with a gain and a pan of its own. The classes a program makes
// are BSimpleGameSound (frames in memory) and BFileGameSound (a file).
#include <GameSoundDefs.h>

class BGameSoundDevice;

class BGameSound {
public:
	BGameSound(BGameSoundDevice* device = NULL);
	virtual ~BGameSound();

	virtual BGameSound* Clone() const = 0;
	status_t InitCheck() const;

	// The kit has one device, the default: NULL.
	BGameSoundDevice* Device() const;
	gs_id ID() const;
	const gs_audio_format& Format() const;

	virtual status_t StartPlaying();
	virtual bool IsPlaying();
	virtual status_t StopPlaying();

	// Gain from 0 (silent) to 1 (as recorded), pan from -1 (left) to 1
	// (right); a duration (microseconds) moves to the new value gradually.
	status_t SetGain(float gain, bigtime_t duration = 0);
	status_t SetPan(float pan, bigtime_t duration = 0);
	float Gain();
	float Pan();

	virtual status_t SetAttributes(gs_attribute* attributes, size_t attributeCount);
	virtual status_t GetAttributes(gs_attribute* attributes, size_t attributeCount);

	virtual status_t Perform(int32 selector, void* data);

	static status_t SetMemoryPoolSize(size_t poolSize);
	static status_t LockMemoryPool(bool lockInCore);
	static int32 SetMaxSoundCount(int32 maxCount);

protected:
	BGameSound(const BGameSound& other);
	BGameSound& operator=(const BGameSound& other);

	status_t SetInitError(status_t initError);
	// Takes the sound's voice (from the kit's mixer) and its format.
	status_t Init(gs_id handle);
	void SetFormat(const gs_audio_format& format);

private:
	status_t fInitError;
	gs_id fID;
	gs_audio_format fFormat;
};
