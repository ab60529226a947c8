#include <Application.h>

#include <AppDefs.h>
#include <Clipboard.h>
#include <File.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Resources.h>

#include "AppRegistry.h"
#include "DisplayHost.h"
#include "LaunchArguments.h"
#include "LaunchMessages.h"
#include "LooperState.h"
#include "TeamLinks.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

BApplication* be_app = nullptr;
BMessenger be_app_messenger;

using BPrivate::LooperState;

namespace {

// How long a second start waits for the copy that runs to take its launch,
// before it runs itself after all.
constexpr bigtime_t kHandOverTimeout = 5 * 1000 * 1000;

// The launch flags in the executable's resources (app_flags), or the
// default, which lets any number of copies run.
uint32 LaunchFlags()
{
	BResources* resources = BApplication::AppResources();
	size_t size = 0;
	const void* data = resources != nullptr ? resources->LoadResource('APPF', 1, &size) : nullptr;
	uint32 flags = B_MULTIPLE_LAUNCH;
	if (data != nullptr && size == sizeof flags)
		std::memcpy(&flags, data, sizeof flags);
	return flags;
}

// A command line as the platform hands it over: "argv" with the program's
// name first, "argc", and the folder it was started in as "cwd".
BMessage ArgvMessage(const std::vector<std::string>& arguments)
{
	BMessage argv(B_ARGV_RECEIVED);
	argv.AddInt32("argc", int32(arguments.size()));
	for (const std::string& argument : arguments)
		argv.AddString("argv", argument.c_str());
	char folder[PATH_MAX];
	if (getcwd(folder, sizeof folder) != nullptr)
		argv.AddString("cwd", folder);
	return argv;
}

}  // namespace

struct BApplication::Data {
	struct Window {
		BWindow* window;
		BLooper* looper;  // the same object, seen as its looper
		std::weak_ptr<LooperState> state;
	};

	std::string signature;
	status_t init = B_OK;
	// Made with the application, opened when first wanted (a window shows,
	// the screen is asked about), so that a program that never shows a
	// window needs no terminal and no desktop.
	std::unique_ptr<BPrivate::DisplayHost> display;
	std::mutex displayMutex;
	std::atomic<bool> displayOpen{false};
	bool readyToRunDone = false;
	std::atomic<bool> launching{true};
	std::unique_ptr<BMessageRunner> pulse;
	bigtime_t pulseRate = 0;
	std::atomic<bool> cursorHidden{false};
	uint32 flags = B_MULTIPLE_LAUNCH;

	// Windows register from their own constructors and destructors, on any
	// thread. The list is only copied under its mutex; it is never held
	// while a window is locked, since a window's destructor takes it.
	mutable std::mutex windowsMutex;
	std::vector<Window> windows;
	// Windows that took themselves off the list (a window does so as it
	// starts to quit) and whose threads may still be finishing.
	std::vector<std::weak_ptr<LooperState>> departed;

	std::vector<Window> Windows() const
	{
		std::lock_guard<std::mutex> lock(windowsMutex);
		return windows;
	}

	enum class Ask { kWindows, kNobody };

	// Locks each registered window that still exists and quits it, asking
	// it first when told to. A window that is already quitting on its own
	// is waited for, so that no window outlives an application that has
	// agreed to quit. Returns false when a window refused.
	bool QuitWindows(Ask ask) const;
	// Waits until every window that has left the list while quitting is
	// done, so that none is still tearing down when Run returns.
	void WaitForDeparted();
	void CloseDisplay();
};

BApplication::BApplication(const char* signature)
	: BApplication(signature, nullptr)
{
}

BApplication::BApplication(const char* signature, status_t* error)
	: BLooper(signature),
	  fData(std::make_unique<Data>())
{
	fData->signature = signature != nullptr ? signature : "";
	if (be_app != nullptr)
		fData->init = B_NOT_ALLOWED;  // there is only one application
	else if (strncasecmp(fData->signature.c_str(), "application/", 12) != 0)
		fData->init = B_BAD_VALUE;
	if (error != nullptr)
		*error = fData->init;
	if (be_app != nullptr)
		return;

	fData->display = BPrivate::CurrentDisplayFactory()();

	be_app = this;
	be_app_messenger = BMessenger(this);
	// A launch by the roster may have handed messages over beside the
	// command line; they stand for it.
	std::vector<BMessage> launch = BPrivate::LaunchMessages::Take();
	const std::vector<std::string> arguments = BPrivate::ProgramArguments();
	if (launch.empty() && arguments.size() > 1)
		launch.push_back(ArgvMessage(arguments));
	// First in the queue, so that the launch comes before anything posted
	// before Run, or sent by other programs: the command line, then
	// ReadyToRun.
	for (BMessage& message : launch)
		PostMessage(&message);
	PostMessage(B_READY_TO_RUN);
	if (fData->init == B_OK)
		_Register(launch);
	be_clipboard = new BClipboard("system");
}

void BApplication::_Register(const std::vector<BMessage>& launch)
{
	// Other programs reach it by its socket once it listens, and see it
	// running (BRoster) once it is recorded; a program that can do neither
	// still runs.
	std::string why;
	if (!BPrivate::TeamLinks::Listen(_State(), why)) {
		std::fprintf(stderr, "%s: %s; other programs cannot send messages to this one\n",
			program_invocation_short_name, why.c_str());
	}
	fData->flags = LaunchFlags();
	// A copy that may not run beside another hands its launch to the one
	// running and ends; should that one end meanwhile, this one runs after
	// all.
	for (int tries = 0; tries < 3; tries++) {
		std::optional<BPrivate::RunningApp> running;
		why.clear();
		if (BPrivate::AppRegistry::Register(fData->signature, why, fData->flags, &running))
			return;
		if (!running)
			break;
		std::vector<BMessage> handed = launch;
		if (handed.empty())
			handed.emplace_back(B_SILENT_RELAUNCH);
		BMessenger copy(nullptr, running->process);
		bool delivered = true;
		for (BMessage& message : handed)
			delivered = delivered
				&& copy.SendMessage(&message, static_cast<BHandler*>(nullptr), kHandOverTimeout)
					== B_OK;
		if (delivered) {
			BPrivate::TeamLinks::StopListening();
			std::exit(0);
		}
	}
	std::fprintf(stderr, "%s: %s; other programs will not see this one running\n",
		program_invocation_short_name, why.c_str());
}

BApplication::~BApplication()
{
	// Windows still open when the application goes (Run never called, or
	// quit without asking them) are closed without being asked.
	fData->QuitWindows(Data::Ask::kNobody);
	fData->WaitForDeparted();
	fData->CloseDisplay();
	if (be_app == this) {
		BPrivate::TeamLinks::StopListening();
		BPrivate::AppRegistry::Unregister();
		delete be_clipboard;
		be_clipboard = nullptr;
		be_app = nullptr;
		be_app_messenger = BMessenger();
	}
}

thread_id BApplication::Run()
{
	// Give up the construction lock, so that a test may construct on one
	// thread and run on another; the loop locks for each message.
	if (_State()->IsLockedByCaller())
		Unlock();
	_RunOnCallingThread();
	fData->QuitWindows(Data::Ask::kNobody);
	fData->WaitForDeparted();
	fData->CloseDisplay();
	return Thread();
}

void BApplication::Quit()
{
	// Ends the loop after the message being handled, from any thread. The
	// application object stays: whoever created it deletes it.
	_State()->RequestQuit();
}

bool BApplication::QuitRequested()
{
	return fData->QuitWindows(Data::Ask::kWindows);
}

void BApplication::ReadyToRun() {}

void BApplication::AboutRequested() {}

void BApplication::AppActivated(bool) {}

void BApplication::Pulse() {}

void BApplication::SetPulseRate(bigtime_t rate)
{
	if (rate < 0)
		return;
	fData->pulse.reset();
	fData->pulseRate = rate;
	if (rate > 0) {
		BMessage pulse(B_PULSE);
		fData->pulse = std::make_unique<BMessageRunner>(be_app_messenger, &pulse, rate);
	}
}

bigtime_t BApplication::PulseRate() const
{
	return fData->pulseRate;
}

bool BApplication::IsLaunching() const
{
	return fData->launching;
}

void BApplication::HideCursor()
{
	fData->cursorHidden = true;
}

void BApplication::ShowCursor()
{
	fData->cursorHidden = false;
}

void BApplication::ObscureCursor() {}

bool BApplication::IsCursorHidden() const
{
	return fData->cursorHidden;
}

void BApplication::RefsReceived(BMessage* /*message*/) {}

void BApplication::ArgvReceived(int32 /*argc*/, char** /*argv*/) {}

void BApplication::MessageReceived(BMessage* message)
{
	if (_ScriptApplication(message))
		return;
	BLooper::MessageReceived(message);
}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	switch (message->what) {
		case B_READY_TO_RUN:
			if (!fData->readyToRunDone) {
				fData->readyToRunDone = true;
				ReadyToRun();
				fData->launching = false;
			}
			break;
		case B_PULSE:
			Pulse();
			break;
		case B_APP_ACTIVATED: {
			bool active = false;
			if (message->FindBool("active", &active) == B_OK)
				AppActivated(active);
			break;
		}
		case B_REFS_RECEIVED:
			RefsReceived(message);
			break;
		case B_ABOUT_REQUESTED:
			AboutRequested();
			break;
		case B_ARGV_RECEIVED: {
			int32 argc = 0;
			message->GetInfo("argv", nullptr, &argc);
			std::vector<std::string> strings(argc);
			std::vector<char*> argv;
			for (int32 i = 0; i < argc; i++) {
				const char* text = "";
				message->FindString("argv", i, &text);
				strings[i] = text;
				argv.push_back(strings[i].data());
			}
			argv.push_back(nullptr);
			ArgvReceived(argc, argv.data());
			break;
		}
		case B_QUIT_REQUESTED:
			if (QuitRequested())
				Quit();
			break;
		default:
			MessageReceived(message);
			break;
	}
}

status_t BApplication::InitCheck() const
{
	return fData->init;
}

const char* BApplication::Signature() const
{
	return fData->signature.c_str();
}

status_t BApplication::GetAppInfo(app_info* info) const
{
	return be_roster->GetRunningAppInfo(getpid(), info);
}

BResources* BApplication::AppResources()
{
	static BResources* resources = [] {
		BFile executable("/proc/self/exe", B_READ_ONLY);
		auto* opened = new BResources(&executable);
		if (opened->InitCheck() == B_OK)
			return opened;
		delete opened;
		return static_cast<BResources*>(nullptr);
	}();
	return resources;
}

int32 BApplication::CountWindows() const
{
	std::lock_guard<std::mutex> lock(fData->windowsMutex);
	return (int32)fData->windows.size();
}

BWindow* BApplication::WindowAt(int32 index) const
{
	std::lock_guard<std::mutex> lock(fData->windowsMutex);
	if (index < 0 || index >= (int32)fData->windows.size())
		return nullptr;
	return fData->windows[index].window;
}

BPrivate::DisplayHost* BApplication::_Display() const
{
	if (fData->display == nullptr || fData->displayOpen)
		return fData->display.get();
	std::lock_guard<std::mutex> lock(fData->displayMutex);
	if (!fData->displayOpen) {
		std::string why;
		if (!fData->display->Open(why)) {
			std::fprintf(stderr, "%s\n", why.c_str());
			std::exit(1);
		}
		fData->displayOpen = true;
	}
	return fData->display.get();
}

BPrivate::DisplayHost* BApplication::_OpenedDisplay() const
{
	return fData->displayOpen ? fData->display.get() : nullptr;
}

void BApplication::Data::CloseDisplay()
{
	std::lock_guard<std::mutex> lock(displayMutex);
	if (displayOpen)
		display->Close();
	displayOpen = false;
}

std::vector<std::pair<BLooper*, std::weak_ptr<LooperState>>> BApplication::_Windows() const
{
	std::vector<std::pair<BLooper*, std::weak_ptr<LooperState>>> windows;
	for (const Data::Window& window : fData->Windows())
		windows.emplace_back(window.looper, window.state);
	return windows;
}

void BApplication::_AddWindow(BWindow* window, BLooper* looper)
{
	if (window == nullptr || looper == nullptr)
		return;
	std::lock_guard<std::mutex> lock(fData->windowsMutex);
	fData->windows.push_back(Data::Window{window, looper, LooperState::Of(looper)});
}

void BApplication::_RemoveWindow(BWindow* window)
{
	std::lock_guard<std::mutex> lock(fData->windowsMutex);
	auto& windows = fData->windows;
	auto& departed = fData->departed;
	departed.erase(std::remove_if(departed.begin(), departed.end(),
					   [](const std::weak_ptr<LooperState>& state) { return state.expired(); }),
		departed.end());
	for (auto it = windows.begin(); it != windows.end();) {
		if (it->window == window) {
			departed.push_back(it->state);
			it = windows.erase(it);
		} else {
			++it;
		}
	}
}

bool BApplication::Data::QuitWindows(Ask ask) const
{
	for (const Window& entry : Windows()) {
		std::shared_ptr<LooperState> state = entry.state.lock();
		if (state == nullptr)
			continue;
		if (state->Lock(B_INFINITE_TIMEOUT) != B_OK) {
			// Gone, or quitting on its own thread: wait until it is done.
			state->WaitUntilFinished();
			continue;
		}
		// Locked and alive: the looper pointer is good until it quits.
		if (ask == Ask::kWindows && !entry.looper->QuitRequested()) {
			entry.looper->Unlock();
			return false;
		}
		entry.looper->Quit();
	}
	return true;
}

void BApplication::Data::WaitForDeparted()
{
	std::vector<std::weak_ptr<LooperState>> waiting;
	{
		std::lock_guard<std::mutex> lock(windowsMutex);
		waiting.swap(departed);
	}
	for (const std::weak_ptr<LooperState>& weak : waiting) {
		// A window leaves the list as it starts to quit, while it is still
		// taking itself off the display: it is waited for even while its
		// queue still accepts messages. One whose loop never ran has
		// nothing to finish.
		std::shared_ptr<LooperState> state = weak.lock();
		if (state != nullptr && state->IsStarted())
			state->WaitUntilFinished();
	}
}
