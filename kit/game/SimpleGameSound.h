#pragma once
// BSimpleGameSound: a sound held in memory whole, from a file (WAV, Ogg
// Vorbis and what else libsndfile reads) or from a program's frames.
#include <GameSound.h>

struct entry_ref;

class BSimpleGameSound : public BGameSound {
public:
	BSimpleGameSound(const entry_ref* inFile, BGameSoundDevice* device = NULL);
	BSimpleGameSound(const char* inFile, BGameSoundDevice* device = NULL);
	BSimpleGameSound(const void* inData, size_t inFrameCount, const gs_audio_format* format,
		BGameSoundDevice* device = NULL);
	BSimpleGameSound(const BSimpleGameSound& other);
	virtual ~BSimpleGameSound();

	// A sound of the same frames with a voice of its own.
	virtual BGameSound* Clone() const;
	virtual status_t Perform(int32 selector, void* data);

	status_t SetIsLooping(bool looping);
	bool IsLooping() const;

private:
	BSimpleGameSound& operator=(const BSimpleGameSound&) = delete;

	void _Load(const char* path);
};
