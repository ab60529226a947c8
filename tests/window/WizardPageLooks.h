#pragma once
// How each wizard page looks in its window, told apart by a few areas of
// pixels, for tests that can see the window but not its views (a window
// on an X server, read back with xwd). The offscreen tests check that
// every page shows its own look and no other's.
#include "PixelColour.h"

#include <array>
#include <iterator>
#include <string>

namespace pixeltest {

// Where the pages differ in the window, as they lay their controls out:
// a text field's white ground beyond its default text, and the Back and
// Next labels in ink (Back's is grey while it is disabled, on the welcome
// page alone).
struct Probe {
	const char* what;
	BRect area;
	enum { kGround, kInk } test;
};

inline constexpr Probe kProbes[] = {
	// The project page's path box at (5, 170); the name field's text
	// starts at its divider, 90.
	{"the project name field", BRect(200, 186, 240, 204), Probe::kGround},
	// The application class field runs to 295; the other pages' boxes
	// end at 250.
	{"the application class field's far end", BRect(255, 46, 290, 64), Probe::kGround},
	// The first field of the application, window and view pages.
	{"a class name field", BRect(215, 46, 240, 64), Probe::kGround},
	// The window file name field, from its divider at 115 to 215; the
	// application page's signature runs through here in ink.
	{"the window file name field", BRect(180, 126, 210, 144), Probe::kGround},
	{"the Back label", BRect(262, 372, 318, 388), Probe::kInk},
	{"the Next label", BRect(332, 372, 388, 388), Probe::kInk},
};
inline constexpr size_t kProbeCount = std::size(kProbes);

// A page as the window shows it: which probes hold.
struct PageLook {
	const char* page;
	std::array<bool, kProbeCount> holds;
};

inline constexpr PageLook kWelcome{"welcome", {false, false, false, false, false, true}};
inline constexpr PageLook kProject{"project", {true, false, false, false, true, true}};
inline constexpr PageLook kApplication{"application", {false, true, true, false, true, true}};
inline constexpr PageLook kWindow{"window", {false, false, true, true, true, true}};
inline constexpr PageLook kView{"view", {false, false, true, false, true, true}};

// Whether the area holds ink anywhere.
template <typename Image>
bool HasInk(const Image& image, BRect area)
{
	return CountPixels(image, area, IsInk) > 0;
}

template <typename Image>
bool Holds(const Image& image, const Probe& probe)
{
	if (probe.test == Probe::kInk)
		return HasInk(image, probe.area);
	return CountPixels(image, probe.area, [](Colour c) { return !(c == kFieldGround); }) == 0;
}

// Whether the window's picture, the whole window, shows the page.
template <typename Image>
bool Shows(const Image& image, const PageLook& look)
{
	for (size_t i = 0; i < kProbeCount; i++) {
		if (Holds(image, kProbes[i]) != look.holds[i])
			return false;
	}
	return true;
}

// What the picture shows that the page would not, a line each.
template <typename Image>
std::string Differences(const Image& image, const PageLook& look)
{
	std::string differences;
	for (size_t i = 0; i < kProbeCount; i++) {
		if (Holds(image, kProbes[i]) != look.holds[i])
			differences += std::string(look.holds[i] ? "\n  not " : "\n  ") + kProbes[i].what;
	}
	return differences;
}

}  // namespace pixeltest
