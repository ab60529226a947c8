#pragma once
// BHandler: an object that messages can be addressed to. It belongs to at
// most one looper at a time.
#include <Archivable.h>
#include <Message.h>
#include <SupportDefs.h>

#include <atomic>
#include <memory>
#include <string>

class BList;
class BLooper;
class BMessage;
class BMessageFilter;

namespace BPrivate {
class LooperState;
}

class BHandler : public BArchivable {
public:
	BHandler(const char* name = nullptr);
	// Archives keep the name under "_name".
	BHandler(BMessage* archive);
	virtual ~BHandler();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	// The default passes the message to the next handler, if there is one;
	// at the end of the chain a sender that waits for a reply gets
	// B_MESSAGE_NOT_UNDERSTOOD.
	virtual void MessageReceived(BMessage* message);

	// Scripting. The handler a message for this one goes to by its current
	// specifier; the looper asks before the message is filtered and
	// dispatched, until a handler returns itself. A handler that takes the
	// specifier to name another object pops it (PopSpecifier) and returns
	// that object; one that answers the message itself, or sends it on to
	// another looper, returns nullptr. The default takes the handler's own
	// properties ("Suites", "Messenger", "InternalName") and answers any
	// other with B_MESSAGE_NOT_UNDERSTOOD (B_BAD_SCRIPT_SYNTAX).
	virtual BHandler* ResolveSpecifier(
		BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property);
	// Adds "suite/vnd.Be-handler" under "suites" and the handler's
	// properties (a BPropertyInfo) under "messages"; a class adds its own
	// suite and calls its parent's. MessageReceived answers
	// B_GET_SUPPORTED_SUITES with them.
	virtual status_t GetSupportedSuites(BMessage* data);

	BLooper* Looper() const;
	void SetName(const char* name);
	const char* Name() const;  // nullptr when it has none
	BHandler* NextHandler() const;
	void SetNextHandler(BHandler* handler);

	// Lock the looper this handler belongs to. They fail, and change
	// nothing, when the handler has no looper or the looper is quitting.
	bool LockLooper();
	status_t LockLooperWithTimeout(bigtime_t timeout);
	void UnlockLooper();

	// The filters the looper runs on messages for this handler, after its
	// common ones (BMessageFilter.h). The handler owns them and deletes
	// them with itself; RemoveFilter gives one back to the caller. A filter
	// already added elsewhere is not added again.
	virtual void AddFilter(BMessageFilter* filter);
	virtual bool RemoveFilter(BMessageFilter* filter);
	// Deletes the filters there were and takes the list's (and the list).
	virtual void SetFilterList(BList* filters);
	BList* FilterList();

private:
	friend class BLooper;
	friend class BPrivate::LooperState;
	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	// Answers B_GET_SUPPORTED_SUITES and the handler's own properties;
	// false for any other message.
	bool _ScriptHandler(BMessage* message);
	// Links the handler to a looper (or to none), under the link lock.
	void _SetLooper(BLooper* looper, const std::shared_ptr<BPrivate::LooperState>& state);
	// Runs the filters of the list that match the message on it, for the
	// target; the target they leave, or nullptr once one skips the message.
	static BHandler* _RunFilters(BList* filters, BMessage* message, BHandler* target);
	// Adds to, or takes from, a list of filters owned by owner.
	static bool _Add(BList*& filters, BMessageFilter* filter, BHandler* owner);
	static bool _Remove(BList* filters, BMessageFilter* filter);
	static void _Adopt(BList*& filters, BList* adopted, BHandler* owner);
	static void _DeleteAll(BList*& filters);

	std::string fName;
	bool fHasName;
	// Another thread may ask for the looper (LockLooper) while the looper's
	// thread adds or removes the handler, or deletes itself: the looper is
	// read atomically, and its state (which outlives it) is kept beside it,
	// guarded by a lock of the handler module.
	std::atomic<BLooper*> fLooper;
	std::weak_ptr<BPrivate::LooperState> fLooperState;
	BHandler* fNextHandler;
	BList* fFilters;  // nullptr while there are none
};
