/*
 * Holds the stack of the program's windows and, for each one, a record and a drawn image that a
 * backend reads, and turns the backend's input into messages for the windows' loopers. The program
 * names windows by pointer and the backend by number, and both kinds of call meet in the same
 * entries and stack under one lock. A step that may send messages runs inside fLock.Change and
 * queues them there, while one that only touches records takes the mutex directly. Changes meant
 * for the backend raise a record's version, and Changed() follows once the locked step is over.
 * Pixels go from StartDrawing through Present to TakeImage, which refuses an image still being
 * drawn.
 */
#include "PixelDisplay.h"

#include <AppDefs.h>
#include <Entry.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Path.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>

#include "ControlLook.h"
#include "FontBackend.h"
#include "LooperState.h"
#include "PixelBitmapRenderer.h"
#include "PixelWindowRenderer.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace BPrivate {

namespace {

// Microseconds of the steady clock, so the difference between two events holds even when the time
// of day is set. The value is no calendar time.
int64 Now()
{
	using namespace std::chrono;
	return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The look and the fonts are the display's from its making: a program
// measures its views before the first window shows, which is when the
// application opens the display.
PixelDisplay::PixelDisplay()
{
	SetFontBackend(&fFonts);
	SetLook(&fLook);
}

PixelDisplay::~PixelDisplay()
{
	// Named with its class because a call from a destructor cannot reach an override in a derived
	// class anyway.
	PixelDisplay::Close();
}

// Installs both again, since Close may have withdrawn them after the constructor ran. It cannot
// fail and leaves the error string alone.
bool PixelDisplay::Open(std::string&)
{
	SetFontBackend(&fFonts);
	SetLook(&fLook);
	return true;
}

void PixelDisplay::Close()
{
	// Withdrawn only while still the current one: a look or font backend that somebody else
	// installed since then stays in place.
	if (&CurrentLook() == &fLook)
		SetLook(nullptr);
	if (&CurrentFontBackend() == &fFonts)
		SetFontBackend(nullptr);
}

void PixelDisplay::AddWindow(BWindow* window, const WindowTraits& traits)
{
	const bool changed = fLock.Change([&] {
		StackedWindow stacked;
		stacked.window = window;
		stacked.looper = LooperState::Of(window);
		stacked.modal = traits.modal;
		stacked.closable = traits.closable;
		// Modal wins over floating: a window asking for both is stacked as modal only.
		stacked.floating = traits.floating && !traits.modal;
		// When the stack refuses the window, no entry is made, no number is used up and Changed()
		// is not called.
		StackedWindow* added = fStack.Add(std::move(stacked));
		if (added == nullptr)
			return false;
		Entry& entry = fEntries[window];
		// Numbers are handed out once and not reused on removal, so a late call from the backend
		// about a removed window finds nothing instead of hitting a newer one.
		entry.desk.id = fNextId++;
		entry.desk.frame = traits.frame;
		entry.desk.title = traits.title != nullptr ? traits.title : "";
		entry.desk.modal = traits.modal;
		entry.desk.closable = traits.closable;
		entry.desk.titled = traits.titled;
		entry.desk.minWidth = traits.minWidth;
		entry.desk.maxWidth = traits.maxWidth;
		entry.desk.minHeight = traits.minHeight;
		entry.desk.maxHeight = traits.maxHeight;
		entry.desk.zoomable = traits.zoomable;
		entry.desk.minimizable = traits.minimizable;
		// The parent comes from the stack's own record of the added window, not from the traits.
		auto parent = fEntries.find(added->parent);
		if (traits.modal && parent != fEntries.end()) {
			// Centred over its parent, as the platform's alerts stand.
			const BRect over = parent->second.desk.frame;
			// A parent from 100 to 499 and an alert of Width() 199 give (100 + 499 - 199) / 2 =
			// 200, so the alert spans 200 to 399. An alert wider than a parent near the corner
			// would get a negative left, which the next step raises to 0.
			const float left = std::floor((over.left + over.right - traits.frame.Width()) / 2);
			const float top = std::floor((over.top + over.bottom - traits.frame.Height()) / 2);
			entry.desk.frame.OffsetTo(std::max(0.0f, left), std::max(0.0f, top));
			entry.desk.parent = parent->second.desk.id;
		}
		// Comes after the entry is in the map, so that the new window gets a version along with
		// the others.
		_Restacked();
		return true;
	});
	if (changed)
		Changed();
}

void PixelDisplay::RemoveWindow(BWindow* window)
{
	const bool changed = fLock.Change([&] {
		if (!fStack.Remove(window))
			return false;
		// Erasing the entry also lets go of the display's share in the image and in a running
		// drag. Others who hold either keep it alive.
		fEntries.erase(window);
		_Restacked();
		return true;
	});
	if (changed)
		Changed();
}

// Visibility lives in the stack, not in the desk record. Windows() merges it in, and the
// restacking raises the versions so that the backend notices.
void PixelDisplay::SetVisible(BWindow* window, bool visible)
{
	const bool changed = fLock.Change([&] {
		if (!fStack.SetVisible(window, visible))
			return false;
		_Restacked();
		return true;
	});
	if (changed)
		Changed();
}

void PixelDisplay::BringToFront(BWindow* window)
{
	const bool changed = fLock.Change([&] {
		if (!fStack.BringToFront(window))
			return false;
		_Restacked();
		return true;
	});
	if (changed)
		Changed();
}

void PixelDisplay::SetTitle(BWindow* window, const char* title)
{
	{
		// The block ends before Changed() because this mutex is not recursive: whoever is told and
		// comes straight back for Windows() must not find it held.
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		auto found = fEntries.find(window);
		if (found == fEntries.end())
			return;
		// A null title is kept as an empty one. The old title is not compared, so setting the same
		// text again still raises the version.
		found->second.desk.title = title != nullptr ? title : "";
		found->second.desk.version = ++fVersion;
	}
	Changed();
}

void PixelDisplay::SetFrame(BWindow* window, BRect frame)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		auto found = fEntries.find(window);
		// An equal frame stops here. This ends the round trip of a move by the desktop:
		// ManagerMoved has stored the frame already when the window follows its message.
		if (found == fEntries.end() || found->second.desk.frame == frame)
			return;
		found->second.desk.frame = frame;
		found->second.desk.version = ++fVersion;
	}
	Changed();
}

// Takes over the size limits and the zoom and minimize abilities only. Modal, closable, titled and
// the frame stay as AddWindow or later calls left them.
void PixelDisplay::SetTraits(BWindow* window, const WindowTraits& traits)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		auto found = fEntries.find(window);
		if (found == fEntries.end())
			return;
		DeskWindow& desk = found->second.desk;
		desk.minWidth = traits.minWidth;
		desk.maxWidth = traits.maxWidth;
		desk.minHeight = traits.minHeight;
		desk.maxHeight = traits.maxHeight;
		desk.zoomable = traits.zoomable;
		desk.minimizable = traits.minimizable;
		desk.version = ++fVersion;
	}
	Changed();
}

void PixelDisplay::SetMinimized(BWindow* window, bool minimized)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		auto found = fEntries.find(window);
		if (found == fEntries.end() || found->second.desk.minimized == minimized)
			return;
		found->second.desk.minimized = minimized;
		found->second.desk.version = ++fVersion;
	}
	Changed();
}

void PixelDisplay::SetZoomed(BWindow* window, bool zoomed)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		auto found = fEntries.find(window);
		if (found == fEntries.end() || found->second.desk.zoomed == zoomed)
			return;
		found->second.desk.zoomed = zoomed;
		found->second.desk.version = ++fVersion;
	}
	Changed();
}

// Takes no lock itself, so it must be called from within fLock.Change. A message for a window no
// longer in the stack is dropped.
void PixelDisplay::_DeliverTo(uint64 id, std::unique_ptr<BMessage> message)
{
	if (StackedWindow* stacked = _Stacked(id))
		fLock.Deliveries().Queue(Delivery{stacked->looper, std::move(message)});
}

// The Manager calls report what the desktop has already done. They update the record and tell the
// window, but neither raise the version nor call Changed(), which would send the backend its own
// change back.
void PixelDisplay::ManagerMoved(uint64 id, BPoint where)
{
	fLock.Change([&] {
		Entry* entry = _Find(id);
		if (entry == nullptr || entry->desk.frame.LeftTop() == where)
			return;
		// Where the desktop window is already: the window's move to it
		// changes nothing there.
		entry->desk.frame.OffsetTo(where);
		auto message = std::make_unique<BMessage>(B_WINDOW_MOVED);
		message->AddPoint("where", where);
		_DeliverTo(id, std::move(message));
	});
}

void PixelDisplay::ManagerResized(uint64 id, float width, float height)
{
	fLock.Change([&] {
		Entry* entry = _Find(id);
		if (entry == nullptr
			|| (entry->desk.frame.Width() == width && entry->desk.frame.Height() == height))
			return;
		// Width() is right minus left, so a width of 199 at left 100 puts right at 299, which
		// covers 200 pixels.
		entry->desk.frame.right = entry->desk.frame.left + width;
		entry->desk.frame.bottom = entry->desk.frame.top + height;
		auto message = std::make_unique<BMessage>(B_WINDOW_RESIZED);
		message->AddFloat("width", width);
		message->AddFloat("height", height);
		_DeliverTo(id, std::move(message));
	});
}

void PixelDisplay::ManagerMinimized(uint64 id, bool minimized)
{
	fLock.Change([&] {
		Entry* entry = _Find(id);
		if (entry == nullptr || entry->desk.minimized == minimized)
			return;
		entry->desk.minimized = minimized;
		auto message = std::make_unique<BMessage>(B_MINIMIZE);
		message->AddBool("minimize", minimized);
		_DeliverTo(id, std::move(message));
	});
}

void PixelDisplay::ManagerZoomed(uint64 id, bool zoomed, BRect before)
{
	fLock.Change([&] {
		Entry* entry = _Find(id);
		if (entry == nullptr || entry->desk.zoomed == zoomed)
			return;
		entry->desk.zoomed = zoomed;
		auto message = std::make_unique<BMessage>(B_ZOOM);
		// The frame from before goes along only when zooming in. The record's own frame is not
		// touched here.
		if (zoomed)
			message->AddRect("be:before", before);
		_DeliverTo(id, std::move(message));
	});
}

bool PixelDisplay::TakesDrop(uint64 id) const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	const StackedWindow* stacked = _Stacked(id);
	// While a modal window is up, only the front window takes drops. Otherwise any visible one
	// does.
	return stacked != nullptr && stacked->visible
		&& (!fStack.ModalUp() || stacked == fStack.Front());
}

void PixelDisplay::Dropped(uint64 id, BPoint screen, std::unique_ptr<BMessage> message)
{
	fLock.Change([&] {
		Entry* entry = _Find(id);
		StackedWindow* stacked = _Stacked(id);
		if (entry == nullptr || stacked == nullptr || !stacked->visible)
			return;
		// From screen to window coordinates: a drop at (130, 80) on a window whose corner is at
		// (100, 50) arrives as (30, 30).
		const BPoint where = screen - entry->desk.frame.LeftTop();
		auto drop = std::make_unique<BMessage>(kDroppedMessage);
		drop->AddData("where", B_POINT_TYPE, &where, sizeof(where));
		// The dropped message is copied into the wrapper. The original still belongs to this call
		// and is freed when it returns.
		drop->AddMessage("message", message.get());
		fLock.Deliveries().Queue(Delivery{stacked->looper, std::move(drop)});
	});
}

BRect PixelDisplay::ZoomFrame() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	return fDesktop;
}

BWindow* PixelDisplay::FrontWindow() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	const StackedWindow* front = fStack.Front();
	return front != nullptr ? front->window : nullptr;
}

BRect PixelDisplay::WholeScreen() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	return fScreen;
}

void PixelDisplay::SetScreen(BRect screen)
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	fScreen = screen;
}

void PixelDisplay::SetDesktop(BRect desktop)
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	fDesktop = desktop;
}

void PixelDisplay::DragStarted(BWindow* window, const BMessage& message, const DragImage& image)
{
	// Flattening and looking up paths happen before the mutex is taken, so other threads are not
	// held up by them. The finished drag is then put into the entry in one step.
	auto drag = std::make_shared<DeskDrag>();
	drag->flattened.resize(size_t(message.FlattenedSize()));
	message.Flatten(drag->flattened.data(), ssize_t(drag->flattened.size()));
	const void* text = nullptr;
	ssize_t size = 0;
	if (message.FindData("text/plain", B_MIME_TYPE, &text, &size) == B_OK)
		drag->text.emplace(static_cast<const char*>(text), size_t(size));
	entry_ref ref;
	for (int32 i = 0; message.FindRef("refs", i, &ref) == B_OK; i++) {
		BPath path(&ref);
		// A ref that resolves to no path is left out, so paths may hold fewer items than the
		// message has refs.
		if (path.InitCheck() == B_OK)
			drag->paths.emplace_back(path.Path());
	}
	drag->image = image;
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	auto found = fEntries.find(window);
	if (found != fEntries.end())
		found->second.drag = std::move(drag);
}

void PixelDisplay::DragEnded(BWindow* window)
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	auto found = fEntries.find(window);
	// Drops only the display's share: a backend that got the drag from DragOf can go on reading
	// it.
	if (found != fEntries.end())
		found->second.drag.reset();
}

std::shared_ptr<const DeskDrag> PixelDisplay::DragOf(uint64 id) const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	const Entry* entry = _Find(id);
	return entry != nullptr ? entry->drag : nullptr;
}

std::unique_ptr<WindowRenderer> PixelDisplay::MakeRenderer(BWindow* window)
{
	return std::make_unique<PixelWindowRenderer>(*this, window);
}

std::unique_ptr<BitmapRenderer> PixelDisplay::MakeBitmapRenderer(BBitmap& bitmap)
{
	return std::make_unique<PixelBitmapRenderer>(bitmap);
}

double PixelDisplay::Scale() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	return fScale;
}

// Only stores the value. A window renderer compares it with its own scale at its next Begin and
// then makes its image anew.
void PixelDisplay::SetScale(double scale)
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	fScale = scale;
}

// The image is shared with the renderer, not copied. Until Present clears the drawing flag,
// TakeImage refuses the image and ImageOf waits, so neither reads half-drawn pixels.
void PixelDisplay::StartDrawing(BWindow* window, const std::shared_ptr<PixelImage>& image)
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	auto found = fEntries.find(window);
	if (found == fEntries.end())
		return;
	found->second.image = image;
	found->second.drawing = true;
}

// The rectangle is in image pixels. An invalid one ends the drawing without adding anything to
// show.
void PixelDisplay::Present(BWindow* window, BRect changed)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		auto found = fEntries.find(window);
		if (found == fEntries.end() || !found->second.drawing)
			return;
		Entry& entry = found->second;
		entry.drawing = false;
		fDrawn.notify_all();
		// Edges are inclusive, so an image 300 pixels wide ends at 299. The clipping keeps a
		// backend from being told to copy beyond the pixels.
		if (entry.image != nullptr)
			changed = changed & BRect(0, 0, entry.image->width - 1, entry.image->height - 1);
		// Adds to what the backend has not taken yet, as one enclosing rectangle: columns 0 to 9
		// and then 20 to 29 become 0 to 29.
		if (changed.IsValid())
			entry.changed = entry.changed.IsValid() ? entry.changed | changed : changed;
		// Also when nothing is new: what the backend found being drawn.
		if (!entry.changed.IsValid())
			return;
	}
	Changed();
}

// Returns copies in the stack's order, so the caller can go through them without the lock. Visible
// and front are filled in from the stack, as the entries do not keep them current.
std::vector<DeskWindow> PixelDisplay::Windows() const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	std::vector<DeskWindow> windows;
	const StackedWindow* front = fStack.Front();
	for (const std::unique_ptr<StackedWindow>& stacked : fStack.Windows()) {
		auto found = fEntries.find(stacked->window);
		if (found == fEntries.end())
			continue;
		DeskWindow desk = found->second.desk;
		desk.visible = stacked->visible;
		desk.front = stacked.get() == front;
		windows.push_back(std::move(desk));
	}
	return windows;
}

bool PixelDisplay::TakeImage(
	uint64 id, bool whole, const std::function<void(const PixelImage&, BRect)>& copy)
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	Entry* entry = _Find(id);
	if (entry == nullptr || entry->image == nullptr)
		return false;
	// Remembered before the drawing check, so a request for the whole image that comes during a
	// drawing is honoured by the next call that succeeds, even if that one asks for less.
	entry->wholeWanted = entry->wholeWanted || whole;
	if (entry->drawing)
		return false;
	if (entry->wholeWanted)
		entry->changed = BRect(0, 0, entry->image->width - 1, entry->image->height - 1);
	entry->wholeWanted = false;
	if (!entry->changed.IsValid())
		return false;
	// Runs with the mutex held, so no new drawing can start under the copy. The function must not
	// call back into the display, or it would wait for itself.
	copy(*entry->image, entry->changed);
	entry->changed = BRect();
	return true;
}

PixelImage PixelDisplay::ImageOf(uint64 id) const
{
	std::unique_lock<std::mutex> lock(fLock.Mutex());
	const Entry* entry = nullptr;
	// The entry is looked up afresh on each check because waiting gives up the mutex and the map
	// may have changed meanwhile. An unknown number does not wait and yields an empty image.
	fDrawn.wait(lock, [&] {
		entry = nullptr;
		for (const auto& [window, each] : fEntries) {
			if (each.desk.id == id)
				entry = &each;
		}
		return entry == nullptr || !entry->drawing;
	});
	return entry != nullptr && entry->image != nullptr ? *entry->image : PixelImage();
}

void PixelDisplay::Key(const KeyInput& key)
{
	fLock.Change([&] {
		// If the key changed the stack, the activations are queued ahead of the key's own
		// deliveries.
		Routing routing = RouteKey(key, fStack, false);
		if (routing.restacked)
			_Restacked();
		fLock.Deliveries().Queue(std::move(routing.delivery));
		fLock.Deliveries().Queue(std::move(routing.release));
	});
	Changed();
}

// Typing "k" and then "ka" into an idle display sends STARTED, CHANGED, CHANGED; an empty text
// then sends STOPPED. Empty text while nothing is being composed sends nothing.
void PixelDisplay::Compose(const std::string& text, int32 caret)
{
	fLock.Change([&] {
		StackedWindow* front = fStack.Front();
		if (front == nullptr || (text.empty() && !fComposing))
			return;
		auto event = [&](int32 opcode) {
			auto message = std::make_unique<BMessage>(B_INPUT_METHOD_EVENT);
			message->AddInt32("be:opcode", opcode);
			if (opcode == B_INPUT_METHOD_CHANGED) {
				message->AddString("be:string", text.c_str());
				// Added twice as the start and the end of the selection: equal values mean a bare
				// caret.
				message->AddInt32("be:selection", caret);
				message->AddInt32("be:selection", caret);
				message->AddBool("be:confirmed", false);
			}
			fLock.Deliveries().Queue(Delivery{front->looper, std::move(message)});
		};
		if (!fComposing)
			event(B_INPUT_METHOD_STARTED);
		fComposing = !text.empty();
		event(fComposing ? B_INPUT_METHOD_CHANGED : B_INPUT_METHOD_STOPPED);
	});
}

void PixelDisplay::Click(uint64 id, BPoint where, int32 clicks, int32 buttons, int32 modifiers)
{
	const bool changed = fLock.Change([&] {
		StackedWindow* stacked = _Stacked(id);
		if (stacked == nullptr || !stacked->visible)
			return false;
		if (stacked != fStack.Front()) {
			// Behind a modal window a click goes nowhere, and the modal
			// one is put back over it.
			if (!fStack.ModalUp())
				fStack.Raise(stacked);
			_Restacked();
		}
		// Asked again, since raising may just have brought the window to the front. Then the one
		// click both raises it and reaches it. A window still behind gets no message.
		if (stacked == fStack.Front()) {
			auto message = std::make_unique<BMessage>(B_MOUSE_DOWN);
			message->AddInt64("when", Now());
			message->AddData("where", B_POINT_TYPE, &where, sizeof(where));
			message->AddInt32("buttons", buttons);
			message->AddInt32("clicks", clicks);
			message->AddInt32("modifiers", modifiers);
			fLock.Deliveries().Queue(Delivery{stacked->looper, std::move(message)});
		}
		return true;
	});
	if (changed)
		Changed();
}

void PixelDisplay::MouseMoved(uint64 id, BPoint where, int32 buttons, int32 modifiers)
{
	_Pointer(id, B_MOUSE_MOVED, where, buttons, modifiers, B_INSIDE_VIEW);
}

// Sent without buttons, so it passes the idle test in _Pointer only for a window that wants moves.
// The others are not told that the pointer left.
void PixelDisplay::MouseLeft(uint64 id, BPoint where)
{
	_Pointer(id, B_MOUSE_MOVED, where, 0, 0, B_EXITED_VIEW);
}

void PixelDisplay::MouseUp(uint64 id, BPoint where, int32 modifiers)
{
	_Pointer(id, B_MOUSE_UP, where, 0, modifiers, B_INSIDE_VIEW);
}

// Follows the same visibility and modal rules as _Pointer but does not depend on wantsMoves. Only
// vertical turning is reported; the horizontal delta is always 0.
void PixelDisplay::Wheel(uint64 id, BPoint where, float delta)
{
	fLock.Change([&] {
		StackedWindow* stacked = _Stacked(id);
		if (stacked == nullptr || !stacked->visible)
			return;
		if (fStack.ModalUp() && stacked != fStack.Front())
			return;
		auto message = std::make_unique<BMessage>(B_MOUSE_WHEEL_CHANGED);
		message->AddInt64("when", Now());
		message->AddData("where", B_POINT_TYPE, &where, sizeof(where));
		message->AddFloat("be:wheel_delta_x", 0);
		message->AddFloat("be:wheel_delta_y", delta);
		fLock.Deliveries().Queue(Delivery{stacked->looper, std::move(message)});
	});
}

void PixelDisplay::_Pointer(
	uint64 id, uint32 what, BPoint where, int32 buttons, int32 modifiers, int32 transit)
{
	fLock.Change([&] {
		StackedWindow* stacked = _Stacked(id);
		if (stacked == nullptr || !stacked->visible)
			return;
		if (fStack.ModalUp() && stacked != fStack.Front())
			return;
		// An idle pointer costs a window nothing unless it asked.
		if (what == B_MOUSE_MOVED && buttons == 0 && !stacked->wantsMoves)
			return;
		auto message = std::make_unique<BMessage>(what);
		message->AddInt64("when", Now());
		message->AddData("where", B_POINT_TYPE, &where, sizeof(where));
		message->AddInt32("buttons", buttons);
		message->AddInt32("modifiers", modifiers);
		// Left out for the ordinary case inside the view, so the field appears only when the
		// pointer has left.
		if (transit != B_INSIDE_VIEW)
			message->AddInt32("be:transit", transit);
		fLock.Deliveries().Queue(Delivery{stacked->looper, std::move(message)});
	});
}

void PixelDisplay::SetMovesWanted(BWindow* window, bool wanted)
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	if (StackedWindow* stacked = fStack.Find(window))
		stacked->wantsMoves = wanted;
}

void PixelDisplay::SetCursor(const CursorPicture& shape)
{
	{
		std::lock_guard<std::mutex> lock(fLock.Mutex());
		fCursor = shape;
		fCursorVersion++;
	}
	Changed();
}

// Picture and version are read under one lock and so belong together. A caller that needs no
// version passes null.
CursorPicture PixelDisplay::Cursor(uint64* version) const
{
	std::lock_guard<std::mutex> lock(fLock.Mutex());
	if (version != nullptr)
		*version = fCursorVersion;
	return fCursor;
}

// Only asks the window to quit. It stays in the stack until RemoveWindow is called.
void PixelDisplay::CloseBox(uint64 id)
{
	fLock.Change([&] {
		StackedWindow* stacked = _Stacked(id);
		if (stacked == nullptr || !stacked->closable)
			return;
		if (fStack.ModalUp() && stacked != fStack.Front())
			return;
		fLock.Deliveries().Queue(
			Delivery{stacked->looper, std::make_unique<BMessage>(B_QUIT_REQUESTED)});
	});
}

void PixelDisplay::Focused(uint64 id)
{
	fLock.Change([&] {
		if (StackedWindow* stacked = _Stacked(id))
			fStack.BringToFront(stacked->window);
		// Even when refused: the backend puts the front window back on top.
		_Restacked();
	});
	Changed();
}

// The number is kept in the entry and the order in the stack, so the window pointer joins the two.
// The caller must hold the lock, also while it uses the result.
StackedWindow* PixelDisplay::_Stacked(uint64 id) const
{
	for (const std::unique_ptr<StackedWindow>& stacked : fStack.Windows()) {
		auto found = fEntries.find(stacked->window);
		if (found != fEntries.end() && found->second.desk.id == id)
			return stacked.get();
	}
	return nullptr;
}

const PixelDisplay::Entry* PixelDisplay::_Find(uint64 id) const
{
	for (const auto& [window, entry] : fEntries) {
		if (entry.desk.id == id)
			return &entry;
	}
	return nullptr;
}

PixelDisplay::Entry* PixelDisplay::_Find(uint64 id)
{
	// Casting const away is sound here because this overload is called on a display that is not
	// const.
	return const_cast<Entry*>(std::as_const(*this)._Find(id));
}

// Must run inside fLock.Change and after the entries were added or erased. Each entry gets its own
// new version, moved or not: from 7, three windows get 8, 9 and 10.
void PixelDisplay::_Restacked()
{
	fLock.Deliveries().QueueActivations(fStack);
	// The backend compares versions to see what to do to its windows.
	for (auto& [window, entry] : fEntries)
		entry.desk.version = ++fVersion;
}

}  // namespace BPrivate
