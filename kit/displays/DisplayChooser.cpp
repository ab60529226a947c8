#include <DisplayHost.h>

#include "TerminalDisplay.h"

std::unique_ptr<BPrivate::DisplayHost> BPrivate::MakeChosenDisplay()
{
	// The terminal the program was started from is the only screen there is
	// to draw on.
	return MakeTerminalDisplay();
}
