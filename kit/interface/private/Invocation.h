#pragma once
// Invocation: what BControl, BListView and BMenuItem do when invoked. A
// copy of the message (the invoker's own when none is given) is stamped
// with "when" and "source", and with what the invoker adds of its own,
// then sent to the invoker's target; without a target, it is posted to
// the window the invoker is in: to the window itself for controls and
// lists, whose documented target is their window, and to its preferred
// handler (the focus view) for menu items, so that an Edit menu's B_CUT
// reaches the focused text view.
#include <SupportDefs.h>

#include <functional>

class BInvoker;
class BLooper;
class BMessage;

namespace BPrivate {

// B_BAD_VALUE without a message, B_BAD_HANDLER with neither a target nor
// a window.
enum class NoTarget { kWindow, kPreferredHandler };
status_t SendInvocation(const BInvoker& invoker, BMessage* message, const void* source,
	BLooper* window, NoTarget noTarget, const std::function<void(BMessage&)>& stamp = {});

}  // namespace BPrivate
