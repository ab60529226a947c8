#pragma once
// BScreen: the screen the program's windows are shown on. On this kit there
// is one: the desktop's first display in a window, the terminal (5 by 20
// pixels a cell) in a terminal.
#include <GraphicsDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

class BWindow;

struct screen_id {
	int32 id;
};

inline constexpr screen_id B_MAIN_SCREEN_ID = {0};

class BScreen {
public:
	BScreen(screen_id id = B_MAIN_SCREEN_ID);
	BScreen(BWindow* window);
	~BScreen();

	// Whether there is such a screen: the main one while the application
	// shows windows.
	bool IsValid();
	// There is no other screen to go to: B_ERROR, and this one stays.
	status_t SetToNext();

	color_space ColorSpace();
	// The system palette (system_colors()), its index nearest to a colour
	// and the colour of an index; InvertIndex is the index of the colour's
	// inverse.
	const color_map* ColorMap();
	uint8 IndexForColor(rgb_color color);
	uint8 IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ColorForIndex(uint8 index);
	uint8 InvertIndex(uint8 index);
	// The whole screen, from (0, 0); invalid when IsValid is not.
	BRect Frame();
	screen_id ID();

	// The kit does not know the screen's refresh: B_ERROR, at once.
	status_t WaitForRetrace();
	status_t WaitForRetrace(bigtime_t timeout);

private:
	bool fValid;
};
