#include "CapturedOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace BPrivate {

void CapturedOutput::Append(const char* data, size_t length)
{
	while (length > 0) {
		Chunk* last = fChunks.empty() ? nullptr : fChunks.back().get();
		if (last == nullptr || last->used.load(std::memory_order_relaxed) == kChunkSize) {
			fChunks.push_back(std::make_unique_for_overwrite<Chunk>());
			Chunk* chunk = fChunks.back().get();
			if (last == nullptr)
				fFirst.store(chunk, std::memory_order_release);
			else
				last->next.store(chunk, std::memory_order_release);
			last = chunk;
		}
		size_t used = last->used.load(std::memory_order_relaxed);
		size_t part = std::min(length, kChunkSize - used);
		std::memcpy(last->data + used, data, part);
		last->used.store(used + part, std::memory_order_release);
		data += part;
		length -= part;
	}
}

void CapturedOutput::WriteTo(int fd) const
{
	for (Chunk* chunk = fFirst.load(std::memory_order_acquire); chunk != nullptr;
		 chunk = chunk->next.load(std::memory_order_acquire)) {
		size_t used = chunk->used.load(std::memory_order_acquire);
		size_t written = 0;
		while (written < used) {
			ssize_t result = write(fd, chunk->data + written, used - written);
			if (result < 0 && errno == EINTR)
				continue;
			if (result <= 0)
				return;
			written += result;
		}
		// A chunk gets a successor only once full: one that was not full
		// when its length was read was the last, and whatever came after
		// it since would leave a gap.
		if (used < kChunkSize)
			return;
	}
}

size_t CapturedOutput::Size() const
{
	size_t size = 0;
	for (Chunk* chunk = fFirst.load(std::memory_order_acquire); chunk != nullptr;
		 chunk = chunk->next.load(std::memory_order_acquire))
		size += chunk->used.load(std::memory_order_acquire);
	return size;
}

}  // namespace BPrivate
