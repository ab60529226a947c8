#include "WaylandBuffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace BPrivate {

namespace {

// More than two only while the compositor holds both (a frame it has not
// shown yet); past this many, the display first asks for one back.
constexpr size_t kMostBuffers = 3;

void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
	if (std::strcmp(interface, wl_shm_interface.name) == 0) {
		*static_cast<wl_shm**>(data)
			= static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
	}
}

void Withdrawn(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {Announced, Withdrawn};

}  // namespace

WaylandBuffers::WaylandBuffers(wl_display* display, wl_surface* surface)
	: fDisplay(display),
	  fSurface(surface)
{
	// The registry, and what is bound from it, on the queue of our own.
	fQueue = wl_display_create_queue(display);
	auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
	wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), fQueue);
	wl_registry* registry = wl_display_get_registry(wrapper);
	wl_proxy_wrapper_destroy(wrapper);
	wl_registry_add_listener(registry, &kRegistryListener, &fShm);
	wl_display_roundtrip_queue(display, fQueue);
	wl_registry_destroy(registry);
}

WaylandBuffers::~WaylandBuffers()
{
	for (Buffer& buffer : fBuffers)
		_Destroy(buffer);
	if (fShm != nullptr)
		wl_shm_destroy(fShm);
	wl_event_queue_destroy(fQueue);
}

void WaylandBuffers::Show(const PixelImage& image, BRect changed)
{
	if (fShm == nullptr || image.width <= 0 || image.height <= 0)
		return;
	Buffer* buffer = _FreeBuffer(image.width, image.height);
	if (buffer == nullptr)
		return;
	// The buffer may hold an older frame: all of the image goes in, and
	// the compositor repaints only what changed. The image's 0xRRGGBB
	// words are XRGB8888 as it is laid out in memory.
	std::memcpy(buffer->memory, image.pixels.data(), buffer->size);
	wl_surface_attach(fSurface, buffer->buffer, 0, 0);
	const int left = std::max(0, int(changed.left));
	const int top = std::max(0, int(changed.top));
	const int right = std::min(image.width - 1, int(changed.right));
	const int bottom = std::min(image.height - 1, int(changed.bottom));
	if (right >= left && bottom >= top)
		wl_surface_damage(fSurface, left, top, right - left + 1, bottom - top + 1);
	wl_surface_commit(fSurface);
	buffer->busy = true;
	wl_display_flush(fDisplay);
}

void WaylandBuffers::_Released(void* data, wl_buffer* released)
{
	auto* self = static_cast<WaylandBuffers*>(data);
	for (Buffer& buffer : self->fBuffers) {
		if (buffer.buffer == released)
			buffer.busy = false;
	}
}

WaylandBuffers::Buffer* WaylandBuffers::_FreeBuffer(int width, int height)
{
	static const wl_buffer_listener kBufferListener = {_Released};
	// What the compositor gave back since the last frame, read with SDL's
	// events.
	wl_display_dispatch_queue_pending(fDisplay, fQueue);
	// Buffers of another size (the window was resized) are done with; the
	// compositor keeps what it shows of one until it has the next.
	std::erase_if(fBuffers, [width, height](Buffer& buffer) {
		if (buffer.width == width && buffer.height == height)
			return false;
		_Destroy(buffer);
		return true;
	});
	const auto free = [this]() -> Buffer* {
		for (Buffer& buffer : fBuffers) {
			if (!buffer.busy)
				return &buffer;
		}
		return nullptr;
	};
	Buffer* found = free();
	// What the compositor has to give back comes within a round trip; one
	// that keeps them all longer gets another buffer.
	if (found == nullptr && fBuffers.size() >= kMostBuffers
		&& wl_display_roundtrip_queue(fDisplay, fQueue) >= 0)
		found = free();
	if (found != nullptr)
		return found;
	Buffer buffer;
	buffer.width = width;
	buffer.height = height;
	buffer.size = size_t(width) * size_t(height) * 4;
	const int fd = memfd_create("trellwick-window", MFD_CLOEXEC);
	if (fd < 0)
		return nullptr;
	if (ftruncate(fd, off_t(buffer.size)) != 0) {
		close(fd);
		return nullptr;
	}
	buffer.memory = mmap(nullptr, buffer.size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
	if (buffer.memory == MAP_FAILED) {
		close(fd);
		return nullptr;
	}
	wl_shm_pool* pool = wl_shm_create_pool(fShm, fd, int32_t(buffer.size));
	buffer.buffer
		= wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
	wl_shm_pool_destroy(pool);
	close(fd);
	wl_buffer_add_listener(buffer.buffer, &kBufferListener, this);
	fBuffers.push_back(buffer);
	return &fBuffers.back();
}

void WaylandBuffers::_Destroy(Buffer& buffer)
{
	wl_buffer_destroy(buffer.buffer);
	munmap(buffer.memory, buffer.size);
}

}  // namespace BPrivate
