#pragma once
// BMessageFilter: looks at a message before its handler does, and may keep
// it from the handler or send it to another. A looper runs its common
// filters (BLooper::AddCommonFilter) on every message it takes, then the
// filters of the handler the message is for (BHandler::AddFilter), each in
// the order they were added; a filter runs only on the messages it
// matches: its command, if it was given one, and its delivery and source.
#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;
class BMessageFilter;

enum filter_result {
	B_SKIP_MESSAGE,
	B_DISPATCH_MESSAGE,
};

typedef filter_result (*filter_hook)(BMessage* message, BHandler** target, BMessageFilter* filter);

enum message_delivery {
	B_ANY_DELIVERY,
	B_DROPPED_DELIVERY,
	B_PROGRAMMED_DELIVERY,
};

enum message_source {
	B_ANY_SOURCE,
	B_REMOTE_SOURCE,
	B_LOCAL_SOURCE,
};

class BMessageFilter {
public:
	BMessageFilter(uint32 what, filter_hook hook = nullptr);
	BMessageFilter(message_delivery delivery, message_source source, filter_hook hook = nullptr);
	BMessageFilter(
		message_delivery delivery, message_source source, uint32 what, filter_hook hook = nullptr);
	// A copy belongs to no handler.
	BMessageFilter(const BMessageFilter& filter);
	BMessageFilter(const BMessageFilter* filter);
	virtual ~BMessageFilter();
	BMessageFilter& operator=(const BMessageFilter& from);

	// The hook's answer when there is one, else B_DISPATCH_MESSAGE. It may
	// set *target to another handler of the same looper.
	virtual filter_result Filter(BMessage* message, BHandler** target);

	message_delivery MessageDelivery() const;
	message_source MessageSource() const;
	uint32 Command() const;
	bool FiltersAnyCommand() const;
	// The looper of the handler (or the looper) the filter was added to.
	BLooper* Looper() const;

private:
	friend class BHandler;
	friend class BLooper;

	// Whether the filter runs on the message.
	bool _Matches(const BMessage* message) const;

	uint32 fWhat;
	bool fAnyCommand;
	message_delivery fDelivery;
	message_source fSource;
	filter_hook fHook;
	BHandler* fOwner;  // the handler or looper it was added to
};
