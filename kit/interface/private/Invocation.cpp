/*
 * Stamps a copy of a message and gives it one of three routes: the invoker's messenger, the
 * window's preferred handler or the window itself.
 */
#include "Invocation.h"

#include <Invoker.h>
#include <Looper.h>
#include <Message.h>
#include <OS.h>

namespace BPrivate {

status_t SendInvocation(const BInvoker& invoker, BMessage* message, const void* source,
	BLooper* window, NoTarget noTarget, const std::function<void(BMessage&)>& stamp)
{
	if (message == nullptr)
		message = invoker.Message();
	if (message == nullptr)
		return B_BAD_VALUE;
	// Stamping the invoker's own message would add one more "when" and "source" at each
	// invocation.
	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", source);
	if (stamp)
		stamp(copy);
	if (invoker.Messenger().IsValid())
		return invoker.Messenger().SendMessage(&copy);
	if (window == nullptr)
		return B_BAD_HANDLER;
	if (noTarget == NoTarget::kPreferredHandler)
		return window->PostMessage(&copy, nullptr);
	return window->PostMessage(&copy);
}

}  // namespace BPrivate
