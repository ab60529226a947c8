#include <PopUpMenu.h>

#include <Looper.h>
#include <MenuItem.h>
#include <OS.h>
#include <Window.h>

#include "LooperState.h"
#include "MenuTracker.h"
#include "WindowHost.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// What a synchronous Go waits for; shared with the tracker's callback,
// which may run after Go's caller stopped waiting.
struct Outcome {
	std::mutex lock;
	std::condition_variable done;
	bool finished = false;
	BMenuItem* chosen = nullptr;
};

}  // namespace

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked, menu_layout layout)
	: BMenu(name, layout),
	  fAutoDestruct(false)
{
	SetRadioMode(radioMode);
	if (labelFromMarked)
		SetLabelFromMarked(true);
}

BPopUpMenu::~BPopUpMenu() = default;

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool, bool asynchronous)
{
	return _Go(where, deliversMessage, asynchronous);
}

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool, BRect, bool asynchronous)
{
	return _Go(where, deliversMessage, asynchronous);
}

void BPopUpMenu::SetAsyncAutoDestruct(bool on)
{
	fAutoDestruct = on;
}

bool BPopUpMenu::AsyncAutoDestruct() const
{
	return fAutoDestruct;
}

BMenuItem* BPopUpMenu::_Go(BPoint where, bool deliversMessage, bool asynchronous)
{
	BWindow* window = dynamic_cast<BWindow*>(BLooper::LooperForThread(find_thread(nullptr)));
	const bool onWindowThread = window != nullptr;
	if (window == nullptr) {
		BPrivate::WindowHost* host = BPrivate::CurrentWindowHost();
		window = host != nullptr ? host->FrontWindow() : nullptr;
	}
	if (window == nullptr || !window->Lock())
		return nullptr;
	// Go is given a point of the screen; the window shows its menus in its
	// own coordinates.
	window->ConvertFromScreen(&where);

	if (asynchronous) {
		window->_Menus().OpenPopUp(this, where, deliversMessage, [this](BMenuItem*) {
			if (fAutoDestruct)
				delete this;
		});
		window->Unlock();
		return nullptr;
	}

	auto outcome = std::make_shared<Outcome>();
	window->_Menus().OpenPopUp(this, where, deliversMessage, [outcome](BMenuItem* chosen) {
		std::lock_guard<std::mutex> guard(outcome->lock);
		outcome->finished = true;
		outcome->chosen = chosen;
		outcome->done.notify_all();
	});
	if (onWindowThread) {
		// The window's input reaches the menu through the window's own
		// queue: it is handled here until the menu closes.
		std::shared_ptr<BPrivate::LooperState> state = BPrivate::LooperState::Of(window);
		while (!outcome->finished && state->DispatchNested()) {
		}
		// The window is quitting: the menu closes with nothing chosen.
		if (!outcome->finished)
			window->_Menus().Close();
		window->Unlock();
		return outcome->chosen;
	}
	window->Unlock();
	std::unique_lock<std::mutex> lock(outcome->lock);
	outcome->done.wait(lock, [&] { return outcome->finished; });
	return outcome->chosen;
}

BPopUpMenu::BPopUpMenu(BMessage* archive)
	: BMenu(archive),
	  fAutoDestruct(false)
{
}

BArchivable* BPopUpMenu::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BPopUpMenu") ? new BPopUpMenu(archive) : nullptr;
}
