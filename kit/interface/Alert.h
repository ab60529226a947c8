#pragma once
// BAlert: a small modal window with a message, an icon-like mark for its
// type and up to three buttons, the last of which is the default.
//
// Go() shows it and blocks the calling thread until a button is pressed,
// then returns the button's index (0 first); the alert disposes of itself.
// While it is up, input goes to it alone. Called on a window's thread, Go
// first brings that window's picture up to date, since the window cannot
// draw while it waits. Go(invoker) returns at once; the invoker (which the
// alert takes over) is invoked with "which" added when a button is pressed.
//
// Keys: Enter presses the default (last) button; a key set with
// SetShortcut presses its button; Escape presses the only button of a
// one-button alert when no shortcut claims it. Tab moves between the
// buttons and Space presses the focused one. The alert has no close box; if
// it goes away unpressed (the application quits), Go returns -1.
#include <Window.h>

#include <memory>

class BButton;
class BInvoker;
class BMessage;
class BTextView;

enum alert_type {
	B_EMPTY_ALERT = 0,
	B_INFO_ALERT,
	B_IDEA_ALERT,
	B_WARNING_ALERT,
	B_STOP_ALERT,
};

class BAlert : public BWindow {
public:
	BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
		const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
		alert_type type = B_INFO_ALERT);
	// Archives hold the title ("_title"), the text ("_text"), the buttons'
	// labels ("_buttons") and shortcuts ("_keys") and the type ("_atype"); the
	// archive constructor lays the alert out anew from them, as the other does.
	BAlert(BMessage* archive);
	virtual ~BAlert();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	int32 Go();
	status_t Go(BInvoker* invoker);

	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	BButton* ButtonAt(int32 index) const;
	BTextView* TextView() const;
	void SetShortcut(int32 index, char key);
	char Shortcut(int32 index) const;
	alert_type Type() const;

private:
	struct Result;

	void _Press(int32 index);
	void _Finish(int32 index);

	// The buttons and the text view belong to the window's view tree.
	BButton* fButtons[3];
	char fShortcuts[3];
	int32 fButtonCount;
	BTextView* fTextView;
	alert_type fType;
	std::unique_ptr<BInvoker> fInvoker;
	std::shared_ptr<Result> fResult;
	bool fFinished;
};
