#pragma once
// BHandler: an object that messages can be addressed to. It belongs to at
// most one looper at a time.
#include <SupportDefs.h>

#include <string>

class BLooper;
class BMessage;

class BHandler {
public:
	BHandler(const char* name = nullptr);
	virtual ~BHandler();

	// The default passes the message to the next handler, if there is one,
	// and otherwise drops it.
	virtual void MessageReceived(BMessage* message);

	BLooper* Looper() const;
	void SetName(const char* name);
	const char* Name() const;
	BHandler* NextHandler() const;
	void SetNextHandler(BHandler* handler);

	// Lock the looper this handler belongs to. They fail, and change
	// nothing, when the handler has no looper or the looper is quitting.
	bool LockLooper();
	status_t LockLooperWithTimeout(bigtime_t timeout);
	void UnlockLooper();

private:
	friend class BLooper;
	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	std::string fName;
	BLooper* fLooper;
	BHandler* fNextHandler;
};
