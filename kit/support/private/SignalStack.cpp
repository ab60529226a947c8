#include "SignalStack.h"

#include <csignal>
#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// Room for the guard's handler, which restores the terminal and writes out
// what it captured, with a margin for the C library's frames.
constexpr size_t kMinimumSize = 64 * 1024;

class ThreadStack {
public:
	~ThreadStack()
	{
		if (fBase == nullptr)
			return;
		stack_t none{};
		none.ss_flags = SS_DISABLE;
		sigaltstack(&none, nullptr);
		munmap(fBase, fSize);
	}

	void Provide()
	{
		stack_t current{};
		if (fBase != nullptr || sigaltstack(nullptr, &current) != 0
			|| (current.ss_flags & SS_DISABLE) == 0)
			return;
		const long systemSize = sysconf(_SC_SIGSTKSZ);
		const size_t size = systemSize > long(kMinimumSize) ? size_t(systemSize) : kMinimumSize;
		void* base = mmap(
			nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
		if (base == MAP_FAILED)
			return;
		stack_t stack{};
		stack.ss_sp = base;
		stack.ss_size = size;
		if (sigaltstack(&stack, nullptr) != 0) {
			munmap(base, size);
			return;
		}
		fBase = base;
		fSize = size;
	}

private:
	void* fBase = nullptr;
	size_t fSize = 0;
};

thread_local ThreadStack tStack;

}  // namespace

void SignalStack::ProvideForThisThread()
{
	tStack.Provide();
}

}  // namespace BPrivate
