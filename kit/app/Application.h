#pragma once
// BApplication: the one application object, be_app. Its loop runs on the
// thread that calls Run. It opens the display when it is first needed: when
// a window shows or the screen is asked about (a program that cannot draw
// then says why on standard error and exits with status 1), so that one
// that never shows a window runs without a terminal or a desktop. It gives
// the display back when Run returns. From its construction until it is
// deleted or the process ends, the user's other programs see it running
// (BRoster) and can send it messages (BMessenger); one that cannot be
// recorded says so on standard error and runs all the same. One whose
// launch flags (app_flags in its resources) are B_SINGLE_LAUNCH or
// B_EXCLUSIVE_LAUNCH, started while such a copy runs, hands that copy its
// command line as B_ARGV_RECEIVED (B_SILENT_RELAUNCH when there is none)
// and ends the program with status 0 from its constructor. It makes
// be_clipboard, the "system" clipboard, and deletes it with itself.
//
// The launch: when the program was given arguments beyond its name,
// ArgvReceived gets them (argv[0] the name, as main got them) first, then
// ReadyToRun comes. Arguments are handed over as text only, never as
// references, even those that name files: a command line may hold option
// values that happen to be paths, and only the program knows which of its
// arguments are files to open. One that opens files named on its command
// line turns them into references in its ArgvReceived. RefsReceived gets
// what others send as references: a file panel's choice, say, or a
// roster's Launch with a B_REFS_RECEIVED, whose message (or any other a
// Launch gives) comes first in place of the command line.
#include <Looper.h>
#include <Messenger.h>
#include <Roster.h>
#include <SupportDefs.h>

#include <memory>
#include <utility>
#include <vector>

class BCursor;
class BResources;
class BWindow;

namespace BPrivate {
class DisplayHost;
}

class BApplication : public BLooper {
public:
	BApplication(const char* signature);
	BApplication(const char* signature, status_t* error);
	virtual ~BApplication();

	// Runs the loop on the calling thread: the launch's ArgvReceived and
	// ReadyToRun once it runs, reference messages (B_REFS_RECEIVED) to
	// RefsReceived, B_ARGV_RECEIVED ("argv") to ArgvReceived, the rest to
	// MessageReceived; returns after Quit.
	virtual thread_id Run();
	// Ends the loop after the message being handled, from any thread. Run
	// then quits the windows still open, closes the display and returns; the
	// application object stays until its creator deletes it.
	virtual void Quit();
	// The default asks every window to quit first, and agrees only when all
	// of them do.
	virtual bool QuitRequested();
	virtual void ReadyToRun();
	virtual void RefsReceived(BMessage* message);
	virtual void ArgvReceived(int32 argc, char** argv);
	// B_ABOUT_REQUESTED, from an "About" menu item say; the default does
	// nothing.
	virtual void AboutRequested();
	// B_APP_ACTIVATED ("active"); the kit does not send it of its own.
	virtual void AppActivated(bool active);
	// Every pulse rate's time once SetPulseRate has set one (B_PULSE); the
	// application does not pulse before. A rate of 0 stops it.
	virtual void Pulse();
	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const;
	// True until ReadyToRun has returned.
	bool IsLaunching() const;
	// The pointer's cursor, as asked for: the kit's displays draw none of
	// their own, so hiding it changes nothing on the screen.
	void HideCursor();
	void ShowCursor();
	void ObscureCursor();
	bool IsCursorHidden() const;
	// The cursor the pointer takes over the program's windows, where no
	// view has a cursor of its own (Cursor.h): a BCursor, or the 68-byte
	// form (AppDefs.h). The change is asked of the display at once; sync
	// does not wait for it to show.
	void SetCursor(const void* cursor);
	void SetCursor(const BCursor* cursor, bool sync = true);
	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	// Scripting: "Window" by index, reverse index (1 is the last) or name
	// (its title) sends the message on to that window; B_COUNT_PROPERTIES
	// of "Window" counts them, and B_GET_PROPERTY of "Name" is the
	// application's name. The suite is "suite/vnd.Be-application".
	virtual BHandler* ResolveSpecifier(
		BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property);
	virtual status_t GetSupportedSuites(BMessage* data);

	status_t InitCheck() const;
	const char* Signature() const;
	// This application as the roster knows it (Roster.h): B_OK with the
	// signature it was made with, its executable and its team.
	status_t GetAppInfo(app_info* info) const;
	// The resources of the program's executable (Resources.h), read only;
	// the object is the kit's. nullptr when the executable cannot be read.
	static BResources* AppResources();
	int32 CountWindows() const;
	BWindow* WindowAt(int32 index) const;

	// Kit-internal: the display this application draws on, opened now if
	// it was not yet; the display if it is open already; and the windows
	// registering themselves.
	BPrivate::DisplayHost* _Display() const;
	BPrivate::DisplayHost* _OpenedDisplay() const;
	void _AddWindow(BWindow* window, BLooper* looper);
	void _RemoveWindow(BWindow* window);

private:
	struct Data;

	// Answers the application's own properties; false for other messages.
	bool _ScriptApplication(BMessage* message);
	// The windows, as loopers, with their states (which outlive them), in the
	// order they were made.
	std::vector<std::pair<BLooper*, std::weak_ptr<BPrivate::LooperState>>> _Windows() const;
	// Listens for other programs and records the application, or hands the
	// launch to the copy already running and ends the program.
	void _Register(const std::vector<BMessage>& launch);

	std::unique_ptr<Data> fData;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;
