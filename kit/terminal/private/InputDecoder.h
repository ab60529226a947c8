#pragma once
// InputDecoder: turns the bytes a terminal sends into key and mouse input.
//
// It is fed whatever read() returned, however the bytes are split, and keeps
// an unfinished sequence until the rest arrives. A lone Escape cannot be told
// from the start of a sequence by looking at it, so the caller waits a little
// while Pending() is true and then calls Expire(), after which the held bytes
// count as what they are on their own: Escape, or Alt and a key.
//
// Keys come out as the platform's key bytes (arrows, Home, B_FUNCTION_KEY and
// so on) with its modifiers; Alt is the command key. Text comes out a run at
// a time: the characters that have come in together, up to a control byte,
// are one key, so that a paste costs a key a read rather than a key a
// character. Pasted text (bracketed paste) comes out as typed keys, line
// breaks as Enter.
#include "CellDisplay.h"

#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

struct InputEvent {
	enum Kind { kKey, kMouse };
	Kind kind = kKey;
	KeyInput key;
	MouseInput mouse;
};

class InputDecoder {
public:
	// Decodes what it can of the bytes, appending to events.
	void Feed(std::string_view bytes, std::vector<InputEvent>& events);
	// Whether an escape sequence is half read, so that a short wait for the
	// rest is due.
	bool Pending() const;
	// The wait is over: takes the held bytes as they stand.
	void Expire(std::vector<InputEvent>& events);

private:
	// Each returns the bytes used at offset, or 0 when more are needed.
	size_t _Decode(size_t offset, std::vector<InputEvent>& events);
	size_t _Escape(size_t offset, std::vector<InputEvent>& events);
	size_t _ControlSequence(size_t offset, std::vector<InputEvent>& events);
	size_t _Ss3(size_t offset, std::vector<InputEvent>& events);
	size_t _X10Mouse(size_t offset, std::vector<InputEvent>& events);
	size_t _Character(size_t offset, int32 modifiers, std::vector<InputEvent>& events);
	size_t _Paste(size_t offset, std::vector<InputEvent>& events);
	// Whether the byte is part of the overlong sequence being skipped.
	bool _Skips(uint8 byte);

	// Which part of an overlong sequence is being skipped: it ends where the
	// same sequence read at once would.
	enum Skipping { kNotSkipping, kCsiParameters, kCsiIntermediates, kSs3Digits };

	std::string fBuffer;
	bool fPasting = false;
	Skipping fSkipping = kNotSkipping;
	bool fPasteReturn = false;  // the last pasted byte was CR (so LF adds nothing)
};

}  // namespace BPrivate
