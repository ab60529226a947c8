#include "SdlCursor.h"

#include <Cursor.h>

namespace BPrivate {

SdlCursor::~SdlCursor()
{
	Free();
}

void SdlCursor::Free()
{
	if (fCursor != nullptr)
		SDL_FreeCursor(fCursor);
	fCursor = nullptr;
}

std::optional<SDL_SystemCursor> SdlCursor::SystemCursorFor(int32 id)
{
	switch (id) {
		case B_CURSOR_ID_NO_CURSOR:
			return std::nullopt;
		case B_CURSOR_ID_I_BEAM:
		case B_CURSOR_ID_I_BEAM_HORIZONTAL:
			return SDL_SYSTEM_CURSOR_IBEAM;
		case B_CURSOR_ID_CROSS_HAIR:
			return SDL_SYSTEM_CURSOR_CROSSHAIR;
		case B_CURSOR_ID_FOLLOW_LINK:
		case B_CURSOR_ID_GRAB:
		case B_CURSOR_ID_GRABBING:
			return SDL_SYSTEM_CURSOR_HAND;
		case B_CURSOR_ID_MOVE:
			return SDL_SYSTEM_CURSOR_SIZEALL;
		case B_CURSOR_ID_NOT_ALLOWED:
			return SDL_SYSTEM_CURSOR_NO;
		case B_CURSOR_ID_PROGRESS:
			return SDL_SYSTEM_CURSOR_WAITARROW;
		case B_CURSOR_ID_RESIZE_NORTH:
		case B_CURSOR_ID_RESIZE_SOUTH:
		case B_CURSOR_ID_RESIZE_NORTH_SOUTH:
			return SDL_SYSTEM_CURSOR_SIZENS;
		case B_CURSOR_ID_RESIZE_EAST:
		case B_CURSOR_ID_RESIZE_WEST:
		case B_CURSOR_ID_RESIZE_EAST_WEST:
			return SDL_SYSTEM_CURSOR_SIZEWE;
		case B_CURSOR_ID_RESIZE_NORTH_EAST:
		case B_CURSOR_ID_RESIZE_SOUTH_WEST:
		case B_CURSOR_ID_RESIZE_NORTH_EAST_SOUTH_WEST:
			return SDL_SYSTEM_CURSOR_SIZENESW;
		case B_CURSOR_ID_RESIZE_NORTH_WEST:
		case B_CURSOR_ID_RESIZE_SOUTH_EAST:
		case B_CURSOR_ID_RESIZE_NORTH_WEST_SOUTH_EAST:
			return SDL_SYSTEM_CURSOR_SIZENWSE;
		default:
			// The default, and those SDL has no likeness of (context
			// menu, copy, link, help, zoom).
			return SDL_SYSTEM_CURSOR_ARROW;
	}
}

void SdlCursor::Show(const CursorPicture& shape)
{
	SDL_Cursor* made = nullptr;
	if (shape.hasData) {
		// Black and shown pixels, 16 rows of two bytes each, as SDL takes
		// them; the hot spot's row comes first in the cursor's data.
		made = SDL_CreateCursor(
			shape.data.data() + 4, shape.data.data() + 36, 16, 16, shape.data[3], shape.data[2]);
	} else if (std::optional<SDL_SystemCursor> system = SystemCursorFor(shape.id)) {
		made = SDL_CreateSystemCursor(*system);
	} else {
		SDL_ShowCursor(SDL_DISABLE);
		return;
	}
	SDL_ShowCursor(SDL_ENABLE);
	if (made == nullptr)
		return;  // the desktop keeps the cursor it had
	SDL_SetCursor(made);
	Free();
	fCursor = made;
}

}  // namespace BPrivate
