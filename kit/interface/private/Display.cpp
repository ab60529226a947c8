/*
 * Keeps the windows of a character-cell screen in a stack, lays them out, paints them and routes
 * input to them. fWindows runs from back to front, with a visible modal window ahead of the
 * ordinary ones. A change edits that list under fLock, works out the active window and queues
 * messages; once the lock is released, _Send posts them and ScreenChanged is called. _Layout
 * derives positions afresh from the list, so painting, clicks and damage agree. Images enter
 * through Present or Exchange, and ComposeChanges repaints what was damaged since its last call.
 */
#include "Display.h"

#include <Application.h>
#include <Message.h>
#include <OS.h>
#include <Point.h>
#include <Window.h>

#include "CellCanvas.h"
#include "LooperState.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace BPrivate {

namespace {

// The strip keeps this many lines; more than any terminal has rows.
constexpr size_t kKeptOutputLines = 500;

CellStyle DesktopStyle()
{
	return StyleOf(rgb_color{255, 255, 255, 255}, ui_color(B_DESKTOP_COLOR));
}

// Breaks the text at spaces into lines no wider than width; a word that is
// wider on its own is cut.
std::vector<std::string> Wrap(const std::string& text, int width)
{
	std::vector<std::string> lines;
	// Without this the cutting loop below would take zero characters at a time and not end.
	if (width <= 0)
		return lines;
	std::string line;
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find(' ', start);
		if (end == std::string::npos)
			end = text.size();
		std::string word = text.substr(start, end - start);
		start = end + 1;
		while (static_cast<int>(word.size()) > width) {
			if (!line.empty()) {
				lines.push_back(line);
				line.clear();
			}
			lines.push_back(word.substr(0, width));
			word.erase(0, width);
		}
		// Leading or doubled spaces give empty words, which are dropped. At width 10, "Terminal
		// too small: 80 x 24 needed" becomes "Terminal", "too small:", "80 x 24" and "needed".
		if (word.empty())
			continue;
		if (line.empty())
			line = word;
		else if (static_cast<int>(line.size() + 1 + word.size()) <= width)
			line += " " + word;
		else {
			lines.push_back(line);
			line = word;
		}
	}
	if (!line.empty())
		lines.push_back(line);
	return lines;
}

}  // namespace

struct Display::Outgoing {
	std::weak_ptr<LooperState> looper;
	std::unique_ptr<BMessage> message;
};

struct Display::Window {
	BWindow* window = nullptr;
	// The window's queue, which outlives it: input is posted once the
	// display's lock is released, when the window may have gone.
	std::weak_ptr<LooperState> looper;
	int columns = 0;
	int rows = 0;
	bool modal = false;
	bool closable = true;
	bool visible = true;
	uint64 sequence = 0;        // opening order, for the cascade
	BWindow* parent = nullptr;  // what a modal window is centred over
	bool hasImage = false;
	WindowImage image;
};

// Where one window stands on the screen for the length of one layout. The pointer leads into
// fWindows, so a placement is good only while fLock stays held.
struct Display::Placement {
	Window* window;
	int column;
	int row;

	bool Contains(int x, int y) const
	{
		return x >= column && x < column + window->columns && y >= row && y < row + window->rows;
	}
};

Display::Display() = default;

// Defined here, where Window is a complete type, as destroying a unique_ptr to it requires.
Display::~Display() = default;

void Display::AddWindow(BWindow* window, int columns, int rows, bool modal, bool closable)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (_Find(window) != nullptr)
			return;
		auto entry = std::make_unique<Window>();
		entry->window = window;
		entry->looper = LooperState::Of(window);
		// At least one cell each way, so that every window has an area in the layout.
		entry->columns = std::max(columns, 1);
		entry->rows = std::max(rows, 1);
		entry->modal = modal;
		entry->closable = closable;
		entry->sequence = fNextSequence++;
		// Looked up before the new window is inserted, since afterwards it could find itself as
		// its own parent.
		if (Window* front = _Front())
			entry->parent = front->window;
		if (!modal && _ModalUp()) {
			// An ordinary window that opens while a modal one is up goes
			// just under the modal ones.
			auto position = std::find_if(fWindows.begin(), fWindows.end(),
				[](const std::unique_ptr<Window>& w) { return w->modal && w->visible; });
			// Inserting before the first visible modal window keeps all of them in front: with A,
			// B and modal M in the list, a new C gives A, B, C, M.
			fWindows.insert(position, std::move(entry));
		} else {
			fWindows.push_back(std::move(entry));
		}
		_UpdateActive();
	}
	// Both calls take fLock themselves, and a std::mutex cannot be taken twice by one thread, so
	// they come after the block that holds it.
	_Send();
	_Changed();
}

void Display::RemoveWindow(BWindow* window)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		auto position = std::find_if(fWindows.begin(), fWindows.end(),
			[window](const std::unique_ptr<Window>& w) { return w->window == window; });
		if (position == fWindows.end())
			return;
		fWindows.erase(position);
		// A modal window whose parent has gone is centred on the window area from now on, and no
		// entry keeps a pointer to the removed window.
		for (const std::unique_ptr<Window>& other : fWindows) {
			if (other->parent == window)
				other->parent = nullptr;
		}
		// The removed window gets no message about losing its activation; _UpdateActive only tells
		// the next front window that it is active.
		if (fActive == window)
			fActive = nullptr;
		_UpdateActive();
	}
	_Send();
	_Changed();
}

// Replaces the window's image and marks the whole screen for painting, whichever cells differ.
// Exchange is the call that limits the repaint to the changed cells.
void Display::Present(BWindow* window, WindowImage image)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		Window* entry = _Find(window);
		if (entry == nullptr)
			return;
		entry->image = std::move(image);
		entry->hasImage = true;
	}
	_Changed();
}

// Takes the new image by swapping, so the caller gets the previous one back, storage included,
// without a copy of the cells. For an unknown window the caller's image is left as it was.
void Display::Exchange(BWindow* window, WindowImage& image)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		Window* entry = _Find(window);
		if (entry == nullptr)
			return;
		std::swap(entry->image, image);
		const Surface& surface = entry->image.surface;
		// After the swap the parameter holds the previous image, so this compares the new size
		// with the old.
		const bool first = !entry->hasImage || surface.Columns() != image.surface.Columns()
			|| surface.Rows() != image.surface.Rows();
		entry->hasImage = true;
		// Only the window's changed cells need composing again; with its
		// first image or a new size, all of it and the shadow it casts.
		const CellRect whole{0, 0, surface.Columns(), surface.Rows()};
		// The extra column and row are for the shadow: a first image of 80 by 20 cells damages 81
		// by 21.
		const CellRect changed = first ? CellRect{0, 0, whole.right + 1, whole.bottom + 1}
									   : entry->image.changed.Intersect(whole);
		int stripRows;
		int neededColumns;
		int neededRows;
		// A hidden window has no placement and so damages nothing here; the screen is repainted in
		// full when it shows again.
		for (const Placement& placement : _Layout(&stripRows, &neededColumns, &neededRows)) {
			if (placement.window == entry)
				_Damage(changed.Offset(placement.column, placement.row));
		}
	}
	// Called directly, since _Changed would mark the whole screen damaged and undo the narrowing
	// above.
	ScreenChanged();
}

// Hiding leaves a window at its place in the stack, so an ordinary one comes back where it was.
// The active window is worked out again, as the front visible window may have changed.
void Display::SetVisible(BWindow* window, bool visible)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		Window* entry = _Find(window);
		if (entry == nullptr || entry->visible == visible)
			return;
		entry->visible = visible;
		// A modal window that shows again is in front again.
		if (visible && entry->modal)
			_Raise(entry);
		_UpdateActive();
	}
	_Send();
	_Changed();
}

void Display::BringToFront(BWindow* window)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		Window* entry = _Find(window);
		if (entry == nullptr || !entry->visible || entry == _Front())
			return;
		// An ordinary window may not pass a modal one; a modal window may still be raised over
		// another.
		if (_ModalUp() && !entry->modal)
			return;
		_Raise(entry);
		_UpdateActive();
	}
	_Send();
	_Changed();
}

BWindow* Display::FrontWindow() const
{
	std::lock_guard<std::mutex> lock(fLock);
	Window* front = _Front();
	return front != nullptr ? front->window : nullptr;
}

int Display::CountWindows() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return static_cast<int>(fWindows.size());
}

// Routes a key to the front window, apart from two that the display handles itself: the close key
// becomes a quit request, and F6 changes the front window. A window that is not closable gets
// neither the request nor the keystroke.
void Display::Key(const KeyInput& key)
{
	bool changed = false;
	{
		std::lock_guard<std::mutex> lock(fLock);
		Window* front = _Front();
		if (front == nullptr)
			return;
		const bool closeKey
			= (key.modifiers & B_COMMAND_KEY) != 0 && (key.bytes == "w" || key.bytes == "W");
		// Function keys share one byte, B_FUNCTION_KEY, so the key code is needed to tell F6 from
		// the others.
		const bool nextWindowKey
			= key.bytes.size() == 1 && key.bytes[0] == B_FUNCTION_KEY && key.key == B_F6_KEY;
		// While the screen says it is too small, nothing can be seen to act
		// on: only the close box's key still acts.
		if (!closeKey && _TooSmall())
			return;
		if (closeKey) {
			if (front->closable)
				_Queue(front->looper, std::make_unique<BMessage>(B_QUIT_REQUESTED));
		} else if (nextWindowKey) {
			// The window that has waited longest comes to the front, so
			// pressing F6 again and again visits them all.
			auto back = std::find_if(
				fWindows.begin(), fWindows.end(), [front](const std::unique_ptr<Window>& w) {
					return w->visible && w.get() != front;
				});
			if (!_ModalUp() && back != fWindows.end()) {
				_Raise(back->get());
				_UpdateActive();
				changed = true;
			}
		} else {
			auto message = std::make_unique<BMessage>(B_KEY_DOWN);
			message->AddInt64("when", system_time());
			message->AddString("bytes", key.bytes.c_str());
			// A key without bytes is sent as 0. The byte is signed here and widened through uint8
			// below, so that 0xC3 gives a raw_char of 195 and not -61.
			const int8 first = key.bytes.empty() ? 0 : static_cast<int8>(key.bytes[0]);
			message->AddInt8("byte", first);
			message->AddInt32("raw_char", static_cast<uint8>(first));
			message->AddInt32("key", key.key);
			message->AddInt32("modifiers", key.modifiers);
			_Queue(front->looper, std::move(message));
		}
	}
	_Send();
	if (changed)
		_Changed();
}

// Handles presses only. The topmost window under the pointer gets the press, unless a modal window
// is up and it is not the front one. A press behind the front window raises its window and is also
// passed on to it.
void Display::Mouse(const MouseInput& mouse)
{
	if (mouse.kind != MouseInput::kDown)
		return;
	bool changed = false;
	{
		std::lock_guard<std::mutex> lock(fLock);
		int stripRows;
		int neededColumns;
		int neededRows;
		const std::vector<Placement> placements = _Layout(&stripRows, &neededColumns, &neededRows);
		if (_TooSmall(neededColumns, neededRows))
			return;
		// Placements run from back to front, so the search goes backwards to meet the topmost
		// window first.
		auto hit = std::find_if(placements.rbegin(), placements.rend(),
			[&mouse](const Placement& p) { return p.Contains(mouse.column, mouse.row); });
		if (hit == placements.rend())
			return;
		Window* entry = hit->window;
		const bool front = entry == _Front();
		if (_ModalUp() && !front)
			return;
		const int column = mouse.column - hit->column;
		const int row = mouse.row - hit->row;
		const int closeBox = entry->hasImage ? entry->image.closeBoxColumn : -1;
		// The close box is three cells wide, starting at the column the image names. A press on it
		// asks the window to quit without raising it.
		if (row < kTitleRows && entry->closable && closeBox >= 0 && column >= closeBox
			&& column < closeBox + 3) {
			_Queue(entry->looper, std::make_unique<BMessage>(B_QUIT_REQUESTED));
		} else {
			if (!front) {
				// Raising comes before the mouse message is queued, so the window learns that it
				// is active before it gets the press.
				_Raise(entry);
				_UpdateActive();
				changed = true;
			}
			if (row >= kTitleRows) {
				// The position sent is the centre of the cell in window content pixels: column 12,
				// row 3 of the window gives x = 12 * 5 + 2.5 = 62.5 and y = 2 * 20 + 10 = 50.
				const BPoint where = PixelAt(column, row);
				auto message = std::make_unique<BMessage>(B_MOUSE_DOWN);
				message->AddInt64("when", system_time());
				message->AddData("where", B_POINT_TYPE, &where, sizeof(where));
				message->AddInt32("buttons", mouse.buttons);
				message->AddInt32("clicks", mouse.clicks);
				message->AddInt32("modifiers", mouse.modifiers);
				_Queue(entry->looper, std::move(message));
			}
		}
	}
	_Send();
	if (changed)
		_Changed();
}

void Display::Resize(int columns, int rows)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fColumns = std::max(columns, 0);
		fRows = std::max(rows, 0);
	}
	_Changed();
}

// Splits program output into lines, keeping an unfinished one in fPartialLine between calls: "ab"
// followed by "c\nd" stores the line "abc" and leaves "d" pending. Carriage returns are dropped.
// New lines can make the strip taller and shift the windows, hence the full repaint.
void Display::Output(std::string_view bytes)
{
	if (bytes.empty())
		return;
	{
		std::lock_guard<std::mutex> lock(fLock);
		for (char c : bytes) {
			if (c == '\n') {
				fOutputLines.push_back(std::move(fPartialLine));
				// A moved-from string has no specified content, so it is cleared before it is used
				// again.
				fPartialLine.clear();
			} else if (c != '\r') {
				fPartialLine += c;
			}
		}
		while (fOutputLines.size() > kKeptOutputLines)
			fOutputLines.pop_front();
	}
	_Changed();
}

std::vector<std::string> Display::OutputLines() const
{
	std::lock_guard<std::mutex> lock(fLock);
	std::vector<std::string> lines(fOutputLines.begin(), fOutputLines.end());
	if (!fPartialLine.empty())
		lines.push_back(fPartialLine);
	return lines;
}

int Display::Columns() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fColumns;
}

int Display::Rows() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fRows;
}

namespace {

// Darkens the column to the right of a window and the row below it, both starting one cell in, and
// leaves the characters there. A window of 20 by 8 at column 10, row 5 shades column 30 on rows 6
// to 13 and row 13 on columns 11 to 29. Cells outside the clip must stay untouched, as windows
// further in front are not painted again there.
void CastShadow(Surface& screen, int column, int row, int columns, int rows, const CellRect& clip)
{
	const rgb_color shade = {64, 64, 64, 255};
	auto darken = [&](int x, int y) {
		if (x < 0 || y < 0 || x >= screen.Columns() || y >= screen.Rows() || !clip.Contains(x, y))
			return;
		Cell& cell = screen.At(x, y);
		cell.style.back = shade;
		cell.style.fore = {160, 160, 160, 255};
		cell.style.attributes |= kDim;
	};
	for (int y = row + 1; y <= row + rows; y++)
		darken(column + columns, y);
	for (int x = column + 1; x < column + columns; x++)
		darken(x, row + rows);
}

}  // namespace

ScreenFrame Display::Compose() const
{
	ScreenFrame frame;
	Compose(frame);
	return frame;
}

// Paints the whole screen and leaves the recorded damage alone, so taking a picture this way does
// not cost ComposeChanges any of its updates.
void Display::Compose(ScreenFrame& frame) const
{
	std::lock_guard<std::mutex> lock(fLock);
	frame.screen.Resize(fColumns, fRows, DesktopStyle());
	frame.changed = CellRect{0, 0, fColumns, fRows};
	_Compose(frame, frame.changed);
}

// Repaints the damage gathered since the last call. The caller has to pass the same frame each
// time, because cells outside frame.changed are taken to be still right from before; a frame of
// another size is painted in full.
void Display::ComposeChanges(ScreenFrame& frame)
{
	std::lock_guard<std::mutex> lock(fLock);
	const CellRect screen{0, 0, fColumns, fRows};
	if (fDamageAll || frame.screen.Columns() != fColumns || frame.screen.Rows() != fRows) {
		frame.screen.Resize(fColumns, fRows, DesktopStyle());
		frame.changed = screen;
	} else {
		frame.changed = fDamage.Intersect(screen);
		frame.screen.Fill(frame.changed, DesktopStyle());
	}
	// Reset under the same lock hold that composes, so a change made after this frame is kept for
	// the next one.
	fDamage = CellRect{};
	fDamageAll = false;
	_Compose(frame, frame.changed);
}

// Paints from back to front inside the area, which the caller has already filled with the desktop:
// windows with their shadows, then the output strip. The cursor is worked out anew on every call,
// even when the area is empty.
void Display::_Compose(ScreenFrame& frame, const CellRect& area) const
{
	frame.cursorColumn = -1;
	frame.cursorRow = -1;
	const CellRect screen{0, 0, fColumns, fRows};

	int stripRows;
	int neededColumns;
	int neededRows;
	const std::vector<Placement> placements = _Layout(&stripRows, &neededColumns, &neededRows);
	if (_TooSmall(neededColumns, neededRows)) {
		// The message takes the whole screen, whatever changed.
		frame.screen.Fill(screen, DesktopStyle());
		frame.changed = screen;
		char text[128];
		std::snprintf(text, sizeof(text), "Terminal too small: %d x %d needed, %d x %d here",
			neededColumns, neededRows, fColumns, fRows);
		std::vector<std::string> lines = Wrap(text, fColumns);
		if (static_cast<int>(lines.size()) > fRows)
			lines.resize(fRows);
		const int top = (fRows - static_cast<int>(lines.size())) / 2;
		for (size_t i = 0; i < lines.size(); i++) {
			const int left = (fColumns - static_cast<int>(lines[i].size())) / 2;
			frame.screen.Print(left, top + static_cast<int>(i), lines[i], DesktopStyle(), screen);
		}
		return;
	}

	for (size_t i = 0; i < placements.size(); i++) {
		const Placement& placement = placements[i];
		// A window without an image keeps its place in the layout and can be clicked, but paints
		// nothing and casts no shadow.
		if (!placement.window->hasImage)
			continue;
		frame.screen.Blit(placement.window->image.surface, placement.column, placement.row, area);
		// A window over another casts a shadow on it, right and below, so
		// the two stay apart where their colours are the same.
		if (i > 0)
			CastShadow(frame.screen, placement.column, placement.row,
				placement.window->image.surface.Columns(), placement.window->image.surface.Rows(),
				area);
	}

	const int stripTop = fRows - stripRows;
	const CellRect strip = CellRect{0, stripTop, fColumns, fRows}.Intersect(area);
	// Painted after the windows, because the shadow of one that ends on the last window row falls
	// into the strip's first row.
	frame.screen.Fill(strip, DesktopStyle());
	// The last lines, the partial one last; read in place, as the strip
	// keeps many more lines than it shows.
	const size_t lineCount = fOutputLines.size() + (fPartialLine.empty() ? 0 : 1);
	const size_t shown = std::min(lineCount, static_cast<size_t>(stripRows));
	for (size_t i = 0; i < shown; i++) {
		// Picks the tail of the output: with 30 lines and 4 rows, indexes 26 to 29. The index one
		// past the stored lines stands for the partial line.
		const size_t index = lineCount - shown + i;
		const std::string& line = index < fOutputLines.size() ? fOutputLines[index] : fPartialLine;
		frame.screen.Print(0, stripTop + static_cast<int>(i), line, DesktopStyle(), strip);
	}

	if (!placements.empty()) {
		const Placement& front = placements.back();
		const WindowImage& image = front.window->image;
		if (front.window->hasImage && image.cursorColumn >= 0 && image.cursorRow >= 0) {
			const int column = front.column + image.cursorColumn;
			const int row = front.row + image.cursorRow;
			// A cursor that would fall off the screen or into the strip is not shown, and the
			// frame keeps -1.
			if (column >= 0 && column < fColumns && row >= 0 && row < stripTop) {
				frame.cursorColumn = column;
				frame.cursorRow = row;
			}
		}
	}
}

// Works out the strip's height, the screen size needed and a placement for each visible window, in
// stack order from back to front. Ordinary windows are placed first, as modal ones take their
// position from them. Callers hold fLock.
std::vector<Display::Placement> Display::_Layout(
	int* stripRows, int* neededColumns, int* neededRows) const
{
	std::vector<Placement> placements;
	*stripRows = 0;
	*neededColumns = 0;
	*neededRows = 0;

	// Only the front ordinary window and the front modal one have to fit. Larger windows behind
	// them do not make the screen too small, and may be cut off at its edge.
	const Window* frontOrdinary = nullptr;
	const Window* frontModal = nullptr;
	for (const std::unique_ptr<Window>& window : fWindows) {
		if (!window->visible)
			continue;
		if (window->modal)
			frontModal = window.get();
		else
			frontOrdinary = window.get();
	}
	for (const Window* window : {frontOrdinary, frontModal}) {
		if (window != nullptr) {
			*neededColumns = std::max(*neededColumns, window->columns);
			*neededRows = std::max(*neededRows, window->rows);
		}
	}
	// Output gets only the rows the needed windows leave over: on 24 rows with a 20-row window, 10
	// lines of output get a strip of 4.
	const size_t outputLines = fOutputLines.size() + (fPartialLine.empty() ? 0 : 1);
	*stripRows = std::clamp(static_cast<int>(outputLines), 0, std::max(fRows - *neededRows, 0));
	const int areaRows = fRows - *stripRows;

	// Each ordinary window is centred, then moved two columns and one row
	// further for every window opened before it, so the ones behind stay
	// partly visible and none moves when another comes to the front.
	for (const std::unique_ptr<Window>& window : fWindows) {
		if (!window->visible)
			continue;
		Placement placement{window.get(), 0, 0};
		if (!window->modal) {
			int rank = 0;
			for (const std::unique_ptr<Window>& other : fWindows) {
				if (other->visible && !other->modal && other->sequence < window->sequence)
					rank++;
			}
			// On 100 columns, 80-column windows start at 10, 12, 14 and so on, held at 20, the
			// last column where they still fit. The inner max keeps the clamp's upper bound from
			// going below 0 for a window wider than the screen.
			placement.column = std::clamp((fColumns - window->columns) / 2 + 2 * rank, 0,
				std::max(fColumns - window->columns, 0));
			placement.row = std::clamp(
				(areaRows - window->rows) / 2 + rank, 0, std::max(areaRows - window->rows, 0));
		}
		placements.push_back(placement);
	}

	// Modal windows are centred over their parent, kept on the screen.
	for (Placement& placement : placements) {
		if (!placement.window->modal)
			continue;
		// Only an ordinary parent counts, as its position is already settled. A modal window
		// opened over another modal one, or over a hidden window, is centred on the window area.
		const Placement* parent = nullptr;
		for (const Placement& other : placements) {
			if (!other.window->modal && other.window->window == placement.window->parent)
				parent = &other;
		}
		int left = 0;
		int top = 0;
		int width = fColumns;
		int height = areaRows;
		if (parent != nullptr) {
			left = parent->column;
			top = parent->row;
			width = parent->window->columns;
			height = parent->window->rows;
		}
		// A 40-column window over an 80-column parent at column 10 starts at 10 + (80 - 40) / 2 =
		// 30.
		placement.column = left + (width - placement.window->columns) / 2;
		placement.row = top + (height - placement.window->rows) / 2;
		placement.column
			= std::clamp(placement.column, 0, std::max(fColumns - placement.window->columns, 0));
		placement.row
			= std::clamp(placement.row, 0, std::max(areaRows - placement.window->rows, 0));
	}
	return placements;
}

bool Display::_TooSmall(int neededColumns, int neededRows) const
{
	return neededColumns > fColumns || neededRows > fRows;
}

bool Display::_TooSmall() const
{
	int stripRows;
	int neededColumns;
	int neededRows;
	_Layout(&stripRows, &neededColumns, &neededRows);
	return _TooSmall(neededColumns, neededRows);
}

Display::Window* Display::_Find(BWindow* window) const
{
	for (const std::unique_ptr<Window>& entry : fWindows) {
		if (entry->window == window)
			return entry.get();
	}
	return nullptr;
}

// The last visible entry, or null when every window is hidden or there are none.
Display::Window* Display::_Front() const
{
	for (auto it = fWindows.rbegin(); it != fWindows.rend(); ++it) {
		if ((*it)->visible)
			return it->get();
	}
	return nullptr;
}

bool Display::_ModalUp() const
{
	return std::any_of(fWindows.begin(), fWindows.end(),
		[](const std::unique_ptr<Window>& w) { return w->visible && w->modal; });
}

// Changes the order only. Callers follow it with _UpdateActive and refuse ordinary windows while a
// modal one is up, which is what keeps modal windows in front.
void Display::_Raise(Window* window)
{
	auto position = std::find_if(fWindows.begin(), fWindows.end(),
		[window](const std::unique_ptr<Window>& w) { return w.get() == window; });
	// To the back of the list, the others keeping their order.
	if (position != fWindows.end())
		std::rotate(position, std::next(position), fWindows.end());
}

// Compares the front visible window with the one last announced and queues the difference, first
// the loss and then the gain. It has to run, with fLock held, after each change to the order or
// visibility; when the front is the same it queues nothing.
void Display::_UpdateActive()
{
	Window* front = _Front();
	BWindow* active = front != nullptr ? front->window : nullptr;
	if (active == fActive)
		return;
	auto tell = [this](const Window* entry, bool isActive) {
		auto message = std::make_unique<BMessage>(B_WINDOW_ACTIVATED);
		message->AddBool("active", isActive);
		_Queue(entry->looper, std::move(message));
	};
	if (const Window* previous = _Find(fActive))
		tell(previous, false);
	fActive = active;
	if (front != nullptr)
		tell(front, true);
}

// Needs fLock held. The message waits in fOutgoing until the caller has released the lock and
// calls _Send.
void Display::_Queue(const std::weak_ptr<LooperState>& looper, std::unique_ptr<BMessage> message)
{
	fOutgoing.push_back(Outgoing{looper, std::move(message)});
}

// Must be called without fLock: it takes fSendLock first and fLock inside it, and the opposite
// order in another thread could leave both waiting for each other.
void Display::_Send()
{
	// One thread at a time sends, in the order the messages were queued,
	// so that a window is told of its activations in the order they
	// happened, whichever threads made them.
	std::lock_guard<std::mutex> sending(fSendLock);
	std::vector<Outgoing> outgoing;
	{
		std::lock_guard<std::mutex> lock(fLock);
		// Swapping empties the shared queue at once, so the posting below runs without fLock.
		outgoing.swap(fOutgoing);
	}
	// The queue takes each message as it is: input is not copied on its
	// way to a window.
	for (Outgoing& next : outgoing) {
		// When the window's queue has gone, its message is dropped.
		if (const std::shared_ptr<LooperState> state = next.looper.lock())
			state->Post(std::move(next.message), nullptr, true);
	}
}

void Display::_Changed()
{
	// Anything but a window's new image may move or uncover any part of
	// the screen.
	{
		std::lock_guard<std::mutex> lock(fLock);
		_DamageAll();
	}
	// Called with fLock released, since the Compose calls take that lock themselves.
	ScreenChanged();
}

// Damage is kept as one rectangle around everything reported, so changes on rows 2 and 20 repaint
// all rows from 2 to 20. It may reach past the screen; ComposeChanges trims it.
void Display::_Damage(const CellRect& area)
{
	if (area.IsEmpty())
		return;
	// Whole rows, so that composing them never cuts a wide character in
	// two.
	fDamage = fDamage.Union(CellRect{0, area.top, fColumns, area.bottom});
}

// Null without an application, and also when the application's display is not of this kind.
Display* CurrentDisplay()
{
	if (be_app == nullptr)
		return nullptr;
	return dynamic_cast<Display*>(be_app->_Display());
}

}  // namespace BPrivate
