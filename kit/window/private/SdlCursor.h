#pragma once
// The desktop pointer's cursor, made with SDL on the display's thread: a
// cursor of the platform's by its ID is the desktop's own of that kind
// (SDL's system cursors), a picture in the 68-byte form an SDL cursor of
// its pixels. Hidden for B_CURSOR_ID_NO_CURSOR.
#include "CursorPicture.h"

#include <SDL.h>

#include <optional>

namespace BPrivate {

class SdlCursor {
public:
	SdlCursor() = default;
	~SdlCursor();
	SdlCursor(const SdlCursor&) = delete;
	SdlCursor& operator=(const SdlCursor&) = delete;

	// Only on the thread that makes the SDL calls, while SDL is up.
	void Show(const CursorPicture& shape);
	// Before SDL goes.
	void Free();

	// The system cursor for a BCursorID; nothing for the one that hides
	// the pointer.
	static std::optional<SDL_SystemCursor> SystemCursorFor(int32 id);

private:
	SDL_Cursor* fCursor = nullptr;
};

}  // namespace BPrivate
