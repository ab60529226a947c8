#include <FilePanel.h>

#include <Looper.h>
#include <Message.h>
#include <Path.h>

#include "FilePanelWindow.h"
#include "FolderListView.h"
#include "WindowHost.h"

#include <mutex>
#include <set>

using BPrivate::FilePanelWindow;

namespace {

// Runs work on the panel's window with the window locked, unless the window
// has gone already.
template <typename Work>
void WithWindow(const BMessenger& messenger, FilePanelWindow* window, Work work)
{
	if (!messenger.LockTarget())
		return;
	// Runs before this function returns, so the callers' lambdas can capture locals and parameters
	// by reference. The work must leave the window alive and locked for the Unlock that follows.
	work(window);
	window->Unlock();
}

// The panels that are alive. A program owns its panels, but many never
// delete theirs (the platform leaves that to them); listed here, such a
// panel is still reachable when the program ends, and leak checkers do not
// count it. Never destroyed, so that a panel deleted during the program's
// own end still finds the list.
struct LivePanels {
	std::mutex lock;
	std::set<const BFilePanel*> panels;

	static LivePanels& Get()
	{
		static LivePanels* live = new LivePanels;
		return *live;
	}
	void Add(const BFilePanel* panel)
	{
		std::lock_guard<std::mutex> guard(lock);
		panels.insert(panel);
	}
	void Remove(const BFilePanel* panel)
	{
		std::lock_guard<std::mutex> guard(lock);
		panels.erase(panel);
	}
};

// The frame of the window the panel belongs to: its target's window, or,
// for a panel that reports to the application (or to a looper that is no
// window), the window in front, from which the user asked for it. Invalid
// when there is none. Only that window's lock is taken, and only for a
// moment.
BRect OwnerFrame(const BMessenger& target, const BWindow* panel)
{
	BLooper* looper = nullptr;
	target.Target(&looper);
	BWindow* owner = dynamic_cast<BWindow*>(looper);
	if (owner == nullptr) {
		BPrivate::WindowHost* host = BPrivate::CurrentWindowHost();
		owner = host != nullptr ? host->FrontWindow() : nullptr;
	}
	if (owner == nullptr || owner == panel)
		return BRect();
	BMessenger messenger(owner);
	if (!messenger.LockTarget())
		return BRect();
	BRect frame = owner->Frame();
	owner->Unlock();
	return frame;
}

}  // namespace

BRefFilter::~BRefFilter() = default;

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
	uint32 nodeFlavors, bool allowMultipleSelection, BMessage* message, BRefFilter* filter,
	bool modal, bool hideWhenDone)
	: fWindow(new FilePanelWindow(mode, target, directory, nodeFlavors, allowMultipleSelection,
		message, filter, modal, hideWhenDone)),
	  fWindowMessenger(fWindow),
	  fMode(mode)
{
	fWindow->SetPanel(this);
	// The window's loop runs from the start, hidden, so that the window is
	// not held by the constructing thread's lock: the panel may be shown
	// from any thread, and the application's quit can close a panel that
	// was never shown.
	fWindow->Run();
	LivePanels::Get().Add(this);
}

BFilePanel::~BFilePanel()
{
	LivePanels::Get().Remove(this);
	// The window may have gone already, with the application.
	if (!fWindowMessenger.LockTarget())
		return;
	fWindow->SetPanel(nullptr);
	// Quit from another thread waits for the window to finish and ends this
	// thread's hold on its lock; on the window's own thread it only asks,
	// and the lock taken here must be given back.
	bool ownThread = fWindow->Thread() == find_thread(nullptr);
	fWindow->Quit();
	if (ownThread)
		fWindow->Unlock();
}

void BFilePanel::Show()
{
	// Found before the panel's window is locked, so that this thread never
	// holds two windows' locks.
	const BRect owner = OwnerFrame(Messenger(), fWindow);
	WithWindow(fWindowMessenger, fWindow, [&owner](FilePanelWindow* window) {
		window->List()->Reload();
		if (window->IsHidden())
			window->Open(owner);
	});
}

void BFilePanel::Hide()
{
	// Uses Cancel rather than the window's own Hide, so that the target is told.
	WithWindow(fWindowMessenger, fWindow, [](FilePanelWindow* window) { window->Cancel(); });
}

bool BFilePanel::IsShowing() const
{
	bool showing = false;
	WithWindow(
		fWindowMessenger, fWindow, [&](FilePanelWindow* window) { showing = !window->IsHidden(); });
	return showing;
}

BWindow* BFilePanel::Window() const
{
	return fWindow;
}

void BFilePanel::SetTarget(BMessenger target)
{
	// The pointer is to this call's own copy and is good only until the call returns.
	WithWindow(
		fWindowMessenger, fWindow, [&](FilePanelWindow* window) { window->SetTarget(&target); });
}

BMessenger BFilePanel::Messenger() const
{
	BMessenger target;
	WithWindow(
		fWindowMessenger, fWindow, [&](FilePanelWindow* window) { target = window->Target(); });
	return target;
}

void BFilePanel::SetMessage(BMessage* message)
{
	WithWindow(
		fWindowMessenger, fWindow, [&](FilePanelWindow* window) { window->SetMessage(message); });
}

void BFilePanel::SetRefFilter(BRefFilter* filter)
{
	WithWindow(fWindowMessenger, fWindow,
		[&](FilePanelWindow* window) { window->List()->SetFilter(filter); });
}

BRefFilter* BFilePanel::RefFilter() const
{
	BRefFilter* filter = nullptr;
	WithWindow(fWindowMessenger, fWindow,
		[&](FilePanelWindow* window) { filter = window->List()->Filter(); });
	return filter;
}

void BFilePanel::SetPanelDirectory(const char* path)
{
	// The true follows links, so a path to a link that leads to a folder passes the IsDirectory
	// test below.
	BEntry entry(path, true);
	SetPanelDirectory(&entry);
}

void BFilePanel::SetPanelDirectory(const BEntry* entry)
{
	entry_ref ref;
	if (entry == nullptr || !entry->IsDirectory() || entry->GetRef(&ref) != B_OK)
		return;
	SetPanelDirectory(&ref);
}

void BFilePanel::SetPanelDirectory(const entry_ref* ref)
{
	if (ref == nullptr)
		return;
	WithWindow(fWindowMessenger, fWindow,
		[&](FilePanelWindow* window) { window->List()->SetFolder(*ref); });
}

void BFilePanel::GetPanelDirectory(entry_ref* ref) const
{
	if (ref == nullptr)
		return;
	// With the window gone, ref keeps whatever the caller had in it.
	WithWindow(fWindowMessenger, fWindow,
		[&](FilePanelWindow* window) { window->List()->GetFolder(ref); });
}

void BFilePanel::SetButtonLabel(file_panel_button button, const char* label)
{
	WithWindow(fWindowMessenger, fWindow,
		[&](FilePanelWindow* window) { window->SetButtonLabel(button, label); });
}

void BFilePanel::SetSaveText(const char* text)
{
	WithWindow(
		fWindowMessenger, fWindow, [&](FilePanelWindow* window) { window->SetSaveText(text); });
}

void BFilePanel::SetHideWhenDone(bool hideWhenDone)
{
	WithWindow(fWindowMessenger, fWindow,
		[&](FilePanelWindow* window) { window->SetHideWhenDone(hideWhenDone); });
}

bool BFilePanel::HidesWhenDone() const
{
	bool hides = false;
	WithWindow(fWindowMessenger, fWindow,
		[&](FilePanelWindow* window) { hides = window->HidesWhenDone(); });
	return hides;
}

file_panel_mode BFilePanel::PanelMode() const
{
	// Needs no lock: the mode is set only in the constructor.
	return fMode;
}

void BFilePanel::Refresh()
{
	WithWindow(
		fWindowMessenger, fWindow, [](FilePanelWindow* window) { window->List()->Reload(); });
}
