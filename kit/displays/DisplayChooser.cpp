#include <DisplayHost.h>

#include "TerminalDisplay.h"
#include "UnavailableDisplay.h"

#ifdef TRELLWICK_WINDOW_DISPLAY
#include "SdlDisplay.h"
#endif

#include <cstdlib>
#include <string>

namespace {

#ifdef TRELLWICK_WINDOW_DISPLAY
bool IsSet(const char* name)
{
	const char* value = std::getenv(name);
	return value != nullptr && value[0] != '\0';
}
#endif

std::unique_ptr<BPrivate::DisplayHost> MakeWindowDisplay()
{
#ifdef TRELLWICK_WINDOW_DISPLAY
	return BPrivate::MakeSdlDisplay();
#else
	return std::make_unique<BPrivate::UnavailableDisplay>(
		"window display: this program was built without it (the Debian packages libsdl2-dev, "
		"libcairo2-dev and libpango1.0-dev bring it)");
#endif
}

}  // namespace

std::unique_ptr<BPrivate::DisplayHost> BPrivate::MakeChosenDisplay()
{
	// TRELLWICK_DISPLAY=window or terminal forces one; otherwise windows
	// open on the desktop when there is one to open them on.
	const char* forced = std::getenv("TRELLWICK_DISPLAY");
	const std::string choice = forced != nullptr ? forced : "";
	if (choice == "window")
		return MakeWindowDisplay();
	if (choice == "terminal")
		return MakeTerminalDisplay();
	if (!choice.empty()) {
		return std::make_unique<UnavailableDisplay>(
			"TRELLWICK_DISPLAY: \"" + choice + "\" is no display; it may be window or terminal");
	}
#ifdef TRELLWICK_WINDOW_DISPLAY
	if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
		return MakeWindowDisplay();
#endif
	return MakeTerminalDisplay();
}
