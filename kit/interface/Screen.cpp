/*
 * Describes the one screen by asking the current window host on each call, keeping nothing but
 * whether the requested screen exists.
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
	// Without a host the default, invalid rectangle is returned, which in turn makes IsValid false
	// and ColorSpace report none.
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
