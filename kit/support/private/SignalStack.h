#pragma once
// SignalStack: a stack of its own for signal handlers on the calling
// thread, so that a handler still runs when the thread's own stack has
// overflowed (the terminal's guard gives the terminal back on SIGSEGV). It
// is freed when the thread ends, and costs no memory until a handler runs
// on it.
namespace BPrivate {

class SignalStack {
public:
	// Gives the calling thread one, unless it has one already.
	static void ProvideForThisThread();
};

}  // namespace BPrivate
