#pragma once
// OffscreenDisplay: the window display with no desktop, for tests and for
// pictures of windows. Windows render their images exactly as they do for
// SdlDisplay, into memory; the test reads their pixels, gives them input
// and waits for them to change.
//
// Set it up before the application is constructed:
//     BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
// then BPrivate::OffscreenDisplay::Current() is the display the
// application made (it opens it when a window first shows).
#include <DisplayHost.h>

#include "PixelDisplay.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <optional>
#include <string_view>

namespace BPrivate {

class OffscreenDisplay : public PixelDisplay {
public:
	// The screen it stands for, in window pixels.
	static constexpr float kScreenWidth = 1024;
	static constexpr float kScreenHeight = 768;

	// scale: image pixels to a window pixel, as on a screen of that density.
	explicit OffscreenDisplay(double scale = 1);
	~OffscreenDisplay() override;

	bool Open(std::string& why) override;
	void Close() override;

	// The display made last and not closed yet, or nullptr.
	static OffscreenDisplay* Current();

	// The shown window with the title, the front-most of them.
	std::optional<DeskWindow> Find(std::string_view title) const;
	std::optional<DeskWindow> Front() const;

	// Keys, as the desktop would deliver them: Type sends a key event a
	// character, Press one key byte such as B_TAB with modifiers. Clicks
	// are PixelDisplay's.
	void Type(std::string_view utf8);
	void Press(char byte, int32 modifiers = 0);

	// Waits until the predicate holds, checked on each change, or the
	// timeout passes.
	bool WaitFor(
		std::function<bool(OffscreenDisplay&)> predicate, std::chrono::milliseconds timeout);
	// The window's image as a PNG file; false when it could not be
	// written.
	bool WritePng(uint64 id, const char* path) const;

protected:
	void Changed() override;

private:
	std::mutex fChangeLock;
	std::condition_variable fChanged;
	uint64 fChanges = 0;
};

// For SetDisplayFactory: at one image pixel a window pixel, and at two, as
// on a screen of twice the usual density.
std::unique_ptr<DisplayHost> MakeOffscreenDisplay();
std::unique_ptr<DisplayHost> MakeDenseOffscreenDisplay();

}  // namespace BPrivate
