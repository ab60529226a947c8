// BApplication's cursor calls, here with the cursors and the displays they
// reach.
#include <Application.h>
#include <Cursor.h>

#include "CursorState.h"

void BApplication::SetCursor(const void* cursor)
{
	const BCursor made(cursor);
	SetCursor(&made);
}

void BApplication::SetCursor(const BCursor* cursor, bool /*sync*/)
{
	BPrivate::CursorState::SetApplicationCursor(BPrivate::CursorPicture::Of(cursor));
}
