#include "SdlClipboard.h"

#include <DataIO.h>
#include <Message.h>
#include <TypeConstants.h>

#include "ClipboardStore.h"

namespace BPrivate {

namespace {

// The text of the kit's "system" clip, empty when it holds none.
std::string KitClipText()
{
	const ClipboardClip clip = ClipboardStore("system").Read();
	BMemoryIO bytes(clip.message.data(), clip.message.size());
	BMessage message;
	const void* text = nullptr;
	ssize_t length = 0;
	if (clip.message.empty() || message.Unflatten(&bytes) != B_OK
		|| message.FindData("text/plain", B_MIME_TYPE, &text, &length) != B_OK)
		return std::string();
	return std::string(static_cast<const char*>(text), size_t(length));
}

// The desktop's text, unless the kit's own clip holds it already.
std::optional<std::string> News(std::optional<std::string> held)
{
	if (!held.has_value() || held->empty() || *held == KitClipText())
		return std::nullopt;
	return held;
}

}  // namespace

void SdlClipboard::Publish(const std::string& text)
{
	std::unique_lock<std::mutex> lock(fLock);
	if (!fRunning)
		return;
	fToPublish = text;
	if (!_Carry(lock))
		fToPublish.reset();
}

std::optional<std::string> SdlClipboard::TakeNew()
{
	std::lock_guard<std::mutex> asking(fAskLock);
	std::unique_lock<std::mutex> lock(fLock);
	if (!fRunning)
		return std::nullopt;
	const char* driver = SDL_GetCurrentVideoDriver();
	if (driver != nullptr && std::string_view(driver) == "x11") {
		// Read here, on a connection of its own, with the display's thread
		// free to answer when the clip is this program's: a clip of any
		// size, where SDL's gives nothing for a big one.
		lock.unlock();
		constexpr std::chrono::milliseconds kOwnerAnswers{2000};
		return News(fSelection.ReadClipboard(kOwnerAnswers));
	}
	fAsked = true;
	fAnswer.reset();
	const bool carried = _Carry(lock);
	fAsked = false;
	std::optional<std::string> answer;
	if (carried)
		answer.swap(fAnswer);
	return answer;
}

void SdlClipboard::Start(Uint32 eventType)
{
	std::lock_guard<std::mutex> lock(fLock);
	fEventType = eventType;
	fRunning = true;
}

void SdlClipboard::Serve()
{
	std::optional<std::string> publish;
	bool asked = false;
	uint64_t requests = 0;
	{
		std::lock_guard<std::mutex> lock(fLock);
		fWakePending = false;
		publish.swap(fToPublish);
		asked = fAsked;
		requests = fRequests;
	}
	// A publish made before a TakeNew is on the desktop before it looks.
	if (publish.has_value())
		SDL_SetClipboardText(publish->c_str());
	std::optional<std::string> news;
	if (asked)
		news = _DesktopNews();
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (asked)
			fAnswer = std::move(news);
		fServed = requests;
	}
	fServedChanged.notify_all();
}

std::optional<std::string> SdlClipboard::_DesktopNews()
{
	std::optional<std::string> held;
	if (char* text = SDL_GetClipboardText()) {
		held = std::string(text);
		SDL_free(text);
	}
	return News(std::move(held));
}

void SdlClipboard::Stop()
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fRunning = false;
	}
	fServedChanged.notify_all();
}

bool SdlClipboard::_Carry(std::unique_lock<std::mutex>& lock)
{
	const uint64_t request = ++fRequests;
	// Pushed under the lock, so that no event is pushed once Stop has run
	// and SDL may be gone; the display's thread holds nothing that
	// SDL_PushEvent waits for while it waits for this lock.
	if (!fWakePending) {
		SDL_Event event{};
		event.type = fEventType;
		event.user.code = kRequest;
		fWakePending = SDL_PushEvent(&event) == 1;
		if (!fWakePending)
			return false;
	}
	fServedChanged.wait(lock, [&] { return fServed >= request || !fRunning; });
	return fServed >= request;
}

}  // namespace BPrivate
