/*
 * Exports, with C linkage, a build string and a factory for SdlDisplay.
 */
#include "WindowDisplayModule.h"

#include "SdlDisplay.h"

extern "C" {

const char trellwick_window_display_kit[] = TRELLWICK_KIT_BUILD;

BPrivate::DisplayHost* trellwick_make_window_display()
{
	return new BPrivate::SdlDisplay();
}
}
