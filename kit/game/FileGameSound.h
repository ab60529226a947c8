#pragma once
// BFileGameSound: a sound file played from its start, looping unless
// asked otherwise, which may be paused and resumed.
#include <GameSound.h>

struct entry_ref;

class BFileGameSound : public BGameSound {
public:
	enum { B_NOT_PAUSED, B_PAUSE_IN_PROGRESS, B_PAUSED };

	BFileGameSound(const entry_ref* file, bool looping = true, BGameSoundDevice* device = NULL);
	BFileGameSound(const char* file, bool looping = true, BGameSoundDevice* device = NULL);
	virtual ~BFileGameSound();

	// NULL: a file sound is not cloned.
	virtual BGameSound* Clone() const;

	virtual status_t StartPlaying();
	virtual status_t StopPlaying();
	status_t Preload();

	// Pausing fades out over rampTime (microseconds) and holds the place;
	// resuming fades in from it.
	status_t SetPaused(bool isPaused, bigtime_t rampTime);
	int32 IsPaused();

	virtual status_t Perform(int32 selector, void* data);

private:
	BFileGameSound(const BFileGameSound&) = delete;
	BFileGameSound& operator=(const BFileGameSound&) = delete;

	void _Load(const char* path, bool looping);
};
