#pragma once
// play_sound: a sound file played once, with no object to keep.
#include <OS.h>

struct entry_ref;

typedef sem_id sound_handle;

// Plays the file: with others that play_sound plays (mix), after them
// (queue), and returning at once (background) or once it has ended. A
// handle above 0, or an error below it.
sound_handle play_sound(const entry_ref* soundRef, bool mix, bool queue, bool background);
status_t stop_sound(sound_handle handle);
// Returns once the sound has ended.
status_t wait_for_sound(sound_handle handle);
