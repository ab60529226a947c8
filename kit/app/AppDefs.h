#pragma once
// Message codes that the kit itself sends or understands.
#include <SupportDefs.h>
#include <TypeConstants.h>

enum {
	B_QUIT_REQUESTED = '_QRQ',
	B_ABOUT_REQUESTED = '_ABR',
	B_READY_TO_RUN = '_RTR',
	B_REFS_RECEIVED = '_RRC',
	B_ARGV_RECEIVED = '_ARG',
	B_CANCEL = '_CNC',
	B_SAVE_REQUESTED = '_SVR',
	B_KEY_DOWN = '_KYD',
	B_KEY_UP = '_KUP',
	B_MOUSE_DOWN = '_MDN',
	B_MOUSE_UP = '_MUP',
	B_MOUSE_MOVED = '_MMV',
	B_MOUSE_WHEEL_CHANGED = '_MWC',
	B_WINDOW_ACTIVATED = '_ACT',
	// From the window manager: the user moved, resized or minimised the
	// window ("where"; "width" and "height"; "minimize").
	B_WINDOW_MOVED = '_WMV',
	B_WINDOW_RESIZED = '_WRS',
	B_MINIMIZE = '_WMN',
	// The window's zoom: BWindow::Zoom(). From the manager's maximise or
	// restore button it carries "be:before", the frame the window had
	// before the manager maximised it.
	B_ZOOM = '_WZM',
	// What an input method is composing, for the focus view to show
	// ("be:opcode", InterfaceDefs.h).
	B_INPUT_METHOD_EVENT = '_IME',
	B_PULSE = '_PUL',
	B_MESSAGE_NOT_UNDERSTOOD = '_MNU',
	B_NO_REPLY = '_NRP',
	B_SIMPLE_DATA = 'DATA',
	// Editing, which the window's Alt-X, Alt-C, Alt-V and Alt-A send to
	// the focus view.
	B_CUT = 'CCUT',
	B_COPY = 'COPY',
	B_PASTE = 'PSTE',
	B_SELECT_ALL = 'SALL',
	B_UNDO = 'UNDO',
	B_REDO = 'REDO',

	// The application's: its being made active or not (AppActivated), and
	// a second launch of a single-launch program that passes nothing on.
	B_APP_ACTIVATED = '_AAC',
	B_SILENT_RELAUNCH = 'AREL',
	B_REPLY = '_RPY',
	B_MIME_DATA = 'MIME',
	B_ARCHIVED_OBJECT = 'ARCV',

	// Scripting: what a message asks of the property its specifiers name.
	B_SET_PROPERTY = 'PSET',
	B_GET_PROPERTY = 'PGET',
	B_CREATE_PROPERTY = 'PCRT',
	B_DELETE_PROPERTY = 'PDEL',
	B_COUNT_PROPERTIES = 'PCNT',
	B_EXECUTE_PROPERTY = 'PEXE',
	B_GET_SUPPORTED_SUITES = 'SUIT',
};

// How a specifier names its property's item (BMessage::AddSpecifier).
enum {
	B_NO_SPECIFIER = 0,
	B_DIRECT_SPECIFIER = 1,
	B_INDEX_SPECIFIER,
	B_REVERSE_INDEX_SPECIFIER,
	B_RANGE_SPECIFIER,
	B_REVERSE_RANGE_SPECIFIER,
	B_NAME_SPECIFIER,
	B_ID_SPECIFIER,
	B_SPECIFIERS_END = 128,
};

// Cursors in the 68-byte form that BCursor and BApplication::SetCursor
// take: the size (16), the bits per pixel (1), the hot spot's row and
// column, 32 bytes of black pixels, then 32 bytes of the pixels that show
// (each a row of 16, the leftmost pixel the high bit).
extern const unsigned char B_HAND_CURSOR[];
extern const unsigned char B_I_BEAM_CURSOR[];
