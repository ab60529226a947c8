/*
 * Lets a program look for windows, send them keys, wait for a change and save a window's pixels,
 * on top of what PixelDisplay does. One display at a time is the current one, behind sCurrentLock.
 * Changed() raises a counter under fChangeLock and wakes WaitFor(), which then asks its predicate
 * again.
 */
#include "OffscreenDisplay.h"

#include <InterfaceDefs.h>

#include "InputRouter.h"

#include <cairo.h>

#include <cstring>

namespace BPrivate {

namespace {

std::mutex sCurrentLock;
OffscreenDisplay* sCurrent = nullptr;

// The length of the UTF-8 character that starts with the byte.
size_t CharacterLength(unsigned char lead)
{
	// The lead byte of a two-byte character such as 0xc3 gives 2; a stray continuation byte counts
	// as 1, so a caller that steps by the result moves on.
	if (lead >= 0xf0)
		return 4;
	if (lead >= 0xe0)
		return 3;
	if (lead >= 0xc0)
		return 2;
	return 1;
}

}  // namespace

OffscreenDisplay::OffscreenDisplay(double scale)
{
	SetScale(scale);
	SetScreen(BRect(0, 0, kScreenWidth - 1, kScreenHeight - 1));
	// No panels: windows may fill the whole screen.
	SetDesktop(BRect(0, 0, kScreenWidth - 1, kScreenHeight - 1));
	// The current one from its making, before the application opens it.
	std::lock_guard<std::mutex> lock(sCurrentLock);
	sCurrent = this;
}

OffscreenDisplay::~OffscreenDisplay()
{
	OffscreenDisplay::Close();
}

bool OffscreenDisplay::Open(std::string& why)
{
	if (!PixelDisplay::Open(why))
		return false;
	std::lock_guard<std::mutex> lock(sCurrentLock);
	sCurrent = this;
	return true;
}

void OffscreenDisplay::Close()
{
	{
		std::lock_guard<std::mutex> lock(sCurrentLock);
		// A newer display may have become the current one since; closing an older one must not
		// clear it.
		if (sCurrent == this)
			sCurrent = nullptr;
	}
	PixelDisplay::Close();
}

OffscreenDisplay* OffscreenDisplay::Current()
{
	std::lock_guard<std::mutex> lock(sCurrentLock);
	return sCurrent;
}

std::optional<DeskWindow> OffscreenDisplay::Find(std::string_view title) const
{
	std::optional<DeskWindow> found;
	for (DeskWindow& window : Windows()) {
		// Hidden windows are passed over, and of several with the same title the last in Windows()
		// is returned.
		if (window.visible && window.title == title)
			found = std::move(window);
	}
	return found;
}

std::optional<DeskWindow> OffscreenDisplay::Front() const
{
	for (DeskWindow& window : Windows()) {
		if (window.front)
			return std::move(window);
	}
	return std::nullopt;
}

void OffscreenDisplay::Type(std::string_view utf8)
{
	for (size_t at = 0; at < utf8.size();) {
		// Cut to what is left, so that a character broken off at the end is sent as the bytes
		// there are.
		const size_t length = std::min(CharacterLength(uint8(utf8[at])), utf8.size() - at);
		Key(KeyInput{std::string(utf8.substr(at, length)), 0, 0});
		at += length;
	}
}

void OffscreenDisplay::Press(char byte, int32 modifiers)
{
	Key(KeyInput{std::string(1, byte), modifiers, 0});
}

bool OffscreenDisplay::WaitFor(
	std::function<bool(OffscreenDisplay&)> predicate, std::chrono::milliseconds timeout)
{
	const auto deadline = std::chrono::steady_clock::now() + timeout;
	std::unique_lock<std::mutex> lock(fChangeLock);
	while (true) {
		// Counted before the predicate runs without the lock: a change made meanwhile differs from
		// this count and ends the wait at once instead of being missed. Unlocked, the predicate
		// may also lead to Changed() itself.
		const uint64 seen = fChanges;
		lock.unlock();
		if (predicate(*this))
			return true;
		lock.lock();
		if (!fChanged.wait_until(lock, deadline, [&] { return fChanges != seen; }))
			break;
	}
	lock.unlock();
	// The state after the deadline decides.
	return predicate(*this);
}

bool OffscreenDisplay::WritePng(uint64 id, const char* path) const
{
	// The surface only borrows these pixels, so the image must outlive it.
	PixelImage image = ImageOf(id);
	if (image.width <= 0 || image.height <= 0)
		return false;
	cairo_surface_t* surface
		= cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
			CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * int(sizeof(uint32)));
	const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy(surface);
	return written;
}

void OffscreenDisplay::Changed()
{
	{
		std::lock_guard<std::mutex> lock(fChangeLock);
		fChanges++;
	}
	fChanged.notify_all();
}

std::unique_ptr<DisplayHost> MakeOffscreenDisplay()
{
	return std::make_unique<OffscreenDisplay>();
}

std::unique_ptr<DisplayHost> MakeDenseOffscreenDisplay()
{
	return std::make_unique<OffscreenDisplay>(2);
}

}  // namespace BPrivate
