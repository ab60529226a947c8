#pragma once
// CapturedOutput: every byte the program wrote to the terminal while the
// screen was taken, kept to be written out when the screen is given back.
//
// One thread appends; any thread, a signal handler included, may write out
// what has been appended so far. Storage is a list of fixed chunks that are
// never moved or freed while the log lives, so the reader needs no lock and
// no allocation: it follows the chunks' links and sees each chunk's length
// through an atomic.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace BPrivate {

class CapturedOutput {
public:
	CapturedOutput() = default;
	CapturedOutput(const CapturedOutput&) = delete;
	CapturedOutput& operator=(const CapturedOutput&) = delete;

	// For the one writer thread.
	void Append(const char* data, size_t length);
	// Async-signal-safe: writes everything appended so far to fd, in order.
	void WriteTo(int fd) const;
	size_t Size() const;

private:
	static constexpr size_t kChunkSize = 16384;
	struct Chunk {
		std::atomic<Chunk*> next{nullptr};
		std::atomic<size_t> used{0};
		char data[kChunkSize];
	};

	std::atomic<Chunk*> fFirst{nullptr};
	// The writer's: the chunks in order, which the log owns.
	std::vector<std::unique_ptr<Chunk>> fChunks;
};

}  // namespace BPrivate
