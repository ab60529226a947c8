#pragma once
// The game kit plays through a module of its own (libbe-sound.so), loaded
// on the first sound a program makes, so that a program that never makes a
// sound never maps SDL, libsndfile and the codecs they bring. The module
// is plain C to the kit: it opens the audio device, decodes files and
// converts frames, and takes nothing of the kit's but the function it is
// given to mix with; the mixing itself is the kit's (SoundMixer).
#include <cstddef>
#include <cstdint>

extern "C" {

// Frames as a program gives them (gs_audio_format's codes).
struct trellwick_sound_format {
	double frame_rate;
	uint32_t channel_count;
	uint32_t format;      // 0x11 unsigned 8 bits, 0x2 signed 16, 0x4 signed 32, 0x24 float
	uint32_t byte_order;  // 1 big-endian, 2 little-endian, anything else the host's
};

// Receives frames in the mix's format, a run at a time.
typedef void (*trellwick_sound_sink)(void* target, const float* frames, size_t count);
// Fills frames in the mix's format; called on the audio device's thread.
typedef void (*trellwick_sound_mix)(void* mixer, float* frames, size_t count);

struct trellwick_sound_module {
	// The kit build the module was made with (TRELLWICK_KIT_BUILD).
	const char* kit;
	// The mix's format: interleaved 32-bit floats.
	int frame_rate;
	int channel_count;
	// Opens the default output device, which calls mix until closed: a
	// device above 0, or 0 and why in why.
	uint32_t (*open)(trellwick_sound_mix mix, void* mixer, char* why, size_t whySize);
	void (*close)(uint32_t device);
	// A sound file (WAV, Ogg Vorbis, FLAC, AIFF...) in the mix's format:
	// 0, its own format in format; -1 when it cannot be opened (errno
	// says why), -2 when it is no sound file the module reads; why in why.
	int (*decode_file)(const char* path, trellwick_sound_format* format, trellwick_sound_sink sink,
		void* target, char* why, size_t whySize);
	// count frames of format in the mix's format: 0, or -2 and why.
	int (*convert)(const void* frames, size_t count, const trellwick_sound_format* format,
		trellwick_sound_sink sink, void* target, char* why, size_t whySize);
};

__attribute__((visibility("default"))) const trellwick_sound_module* trellwick_sound_module_entry();
}
