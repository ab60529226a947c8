#pragma once
// BCursor: what the pointer looks like, for BApplication::SetCursor and
// BView::SetViewCursor. A cursor is one of the platform's by its
// BCursorID, or a 16 by 16 picture in the 68-byte form (AppDefs.h:
// B_HAND_CURSOR, B_I_BEAM_CURSOR). In a window the desktop's pointer takes
// it: the IDs are the desktop's own cursors of that kind, as near as SDL
// names them (the arrow for those it has no likeness of). In the terminal
// there is no pointer to change, and cursors change nothing.
#include <AppDefs.h>
#include <Archivable.h>
#include <SupportDefs.h>

class BMessage;

namespace BPrivate {
struct CursorPicture;
}

enum BCursorID {
	B_CURSOR_ID_SYSTEM_DEFAULT = 1,
	B_CURSOR_ID_CONTEXT_MENU,
	B_CURSOR_ID_COPY,
	B_CURSOR_ID_CREATE_LINK,
	B_CURSOR_ID_CROSS_HAIR,
	B_CURSOR_ID_FOLLOW_LINK,
	B_CURSOR_ID_GRAB,
	B_CURSOR_ID_GRABBING,
	B_CURSOR_ID_HELP,
	B_CURSOR_ID_I_BEAM,
	B_CURSOR_ID_I_BEAM_HORIZONTAL,
	B_CURSOR_ID_MOVE,
	B_CURSOR_ID_NO_CURSOR,
	B_CURSOR_ID_NOT_ALLOWED,
	B_CURSOR_ID_PROGRESS,
	B_CURSOR_ID_RESIZE_NORTH,
	B_CURSOR_ID_RESIZE_EAST,
	B_CURSOR_ID_RESIZE_SOUTH,
	B_CURSOR_ID_RESIZE_WEST,
	B_CURSOR_ID_RESIZE_NORTH_EAST,
	B_CURSOR_ID_RESIZE_NORTH_WEST,
	B_CURSOR_ID_RESIZE_SOUTH_EAST,
	B_CURSOR_ID_RESIZE_SOUTH_WEST,
	B_CURSOR_ID_RESIZE_NORTH_SOUTH,
	B_CURSOR_ID_RESIZE_EAST_WEST,
	B_CURSOR_ID_RESIZE_NORTH_EAST_SOUTH_WEST,
	B_CURSOR_ID_RESIZE_NORTH_WEST_SOUTH_EAST,
	B_CURSOR_ID_ZOOM_IN,
	B_CURSOR_ID_ZOOM_OUT
};

class BCursor : public BArchivable {
public:
	// Data that is not the 68-byte form (a size other than 16, a depth
	// other than 1, a hot spot outside the picture) makes a cursor whose
	// InitCheck is B_BAD_VALUE and that shows as the system default.
	BCursor(const void* cursorData);
	BCursor(BCursorID id);
	BCursor(const BCursor& other);
	BCursor(BMessage* archive);
	~BCursor() override;

	status_t InitCheck() const;

	status_t Archive(BMessage* archive, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	BCursor& operator=(const BCursor& other);
	bool operator==(const BCursor& other) const;
	bool operator!=(const BCursor& other) const;

private:
	friend struct BPrivate::CursorPicture;

	int32 fID;
	bool fHasData;
	uint8 fData[68];
	status_t fStatus;
};

// The system's arrow and its I-beam, for SetCursor and SetViewCursor.
extern const BCursor* B_CURSOR_SYSTEM_DEFAULT;
extern const BCursor* B_CURSOR_I_BEAM;
