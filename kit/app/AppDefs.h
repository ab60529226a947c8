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
};
