/*
 * Answers questions about the one main screen: its frame comes from the current window host, asked
 * anew at each call, and its colours from the system palette, which needs no valid screen.
 */
#include <Screen.h>

#include "WindowHost.h"

BScreen::BScreen(screen_id id)
	: fValid(id.id == B_MAIN_SCREEN_ID.id)
{
}

BScreen::BScreen(BWindow*)
	: fValid(true)
{
}

BScreen::~BScreen() = default;

bool BScreen::IsValid()
{
	return fValid && Frame().IsValid();
}

status_t BScreen::SetToNext()
{
	return B_ERROR;
}

color_space BScreen::ColorSpace()
{
	return IsValid() ? B_RGB32 : B_NO_COLOR_SPACE;
}

BRect BScreen::Frame()
{
	BPrivate::WindowHost* host = fValid ? BPrivate::CurrentWindowHost() : nullptr;
	return host != nullptr ? host->WholeScreen() : BRect();
}

screen_id BScreen::ID()
{
	return B_MAIN_SCREEN_ID;
}

status_t BScreen::WaitForRetrace()
{
	return B_ERROR;
}

status_t BScreen::WaitForRetrace(bigtime_t)
{
	return B_ERROR;
}

const color_map* BScreen::ColorMap()
{
	return system_colors();
}

uint8 BScreen::IndexForColor(rgb_color color)
{
	return IndexForColor(color.red, color.green, color.blue, color.alpha);
}

uint8 BScreen::IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	// B_TRANSPARENT_COLOR, or any clear colour, is the transparent index.
	if (alpha == 0)
		return B_TRANSPARENT_MAGIC_CMAP8;
	// The map is indexed by the top five bits of each component: (255, 128, 0) gives 31 << 10 | 16
	// << 5 | 0 = 32256.
	return system_colors()->index_map[(red >> 3) << 10 | (green >> 3) << 5 | blue >> 3];
}

rgb_color BScreen::ColorForIndex(uint8 index)
{
	return system_colors()->color_list[index];
}

uint8 BScreen::InvertIndex(uint8 index)
{
	return system_colors()->inversion_map[index];
}
