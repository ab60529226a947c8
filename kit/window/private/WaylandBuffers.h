#pragma once
// WaylandBuffers: a window's image on its Wayland surface, in shared
// memory.
//
// SDL's Wayland driver has no window surface of its own to draw on: its
// only way to show an image is a texture of a GL renderer (EGL), which
// brings a GL driver, its threads and tens of megabytes for a copy. So on
// Wayland the display hands the compositor the window's image itself, in
// wl_shm buffers attached to the surface SDL made (and SDL's own
// decorations, through libdecor, stay SDL's). The buffers' events come on
// a queue of their own, so that SDL's never see them; SDL's reading of the
// connection fills it, and each Show takes what came.
//
// One thread, SDL's, uses it; the surface must have been shown (its
// toplevel configured) before the first Show.
#include "PixelDisplay.h"

#include <vector>

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_surface;

namespace BPrivate {

class WaylandBuffers {
public:
	WaylandBuffers(wl_display* display, wl_surface* surface);
	~WaylandBuffers();
	WaylandBuffers(const WaylandBuffers&) = delete;
	WaylandBuffers& operator=(const WaylandBuffers&) = delete;

	// Whether the compositor's shared memory was found.
	bool Ready() const { return fShm != nullptr; }
	// Shows the whole image, telling the compositor the part that changed.
	void Show(const PixelImage& image, BRect changed);

private:
	struct Buffer {
		wl_buffer* buffer = nullptr;
		void* memory = nullptr;
		size_t size = 0;
		int width = 0;
		int height = 0;
		bool busy = false;  // the compositor's until it releases it
	};

	static void _Released(void* data, wl_buffer* buffer);
	// A buffer of the size that the compositor does not hold; nullptr when
	// none can be made.
	Buffer* _FreeBuffer(int width, int height);
	static void _Destroy(Buffer& buffer);

	wl_display* fDisplay;
	wl_surface* fSurface;
	wl_event_queue* fQueue = nullptr;
	wl_shm* fShm = nullptr;
	std::vector<Buffer> fBuffers;
};

}  // namespace BPrivate
