/*
 * Plays the terminal's part for a test: it turns calls such as Type and Click into key and mouse
 * input for CellDisplay, and reads the composed screen back as text. Reading calls compose a fresh
 * frame each time and keep none. Waiting pairs that with the change count of the HeadlessFrame:
 * compose, test, then sleep until the count moves. A lock of its own guards the pointer to the
 * current display, which making or opening a display sets and closing it clears.
 */
#include "HeadlessDisplay.h"

#include <InterfaceDefs.h>

#include "CellGrid.h"
#include "Graphemes.h"
#include "HeadlessFrame.h"

namespace BPrivate {

namespace {

// Guards the pointer only, not the display it points to: a caller of Current must see to it that
// the display outlives its use.
std::mutex sCurrentLock;
HeadlessDisplay* sCurrent = nullptr;

// The screen cell where a byte offset of a row's text falls.
int ColumnOfOffset(const CellGrid& screen, int row, size_t offset)
{
	// Offsets count bytes and columns count cells. In a row that begins with a two-byte é and then
	// an a, offset 2 is column 1. A cell with an empty glyph adds no bytes, so it is never the
	// answer.
	size_t position = 0;
	for (int column = 0; column < screen.Columns(); column++) {
		const size_t length = screen.At(column, row).Glyph().size();
		if (position + length > offset)
			return column;
		position += length;
	}
	return screen.Columns();
}

// Rows are searched one at a time from the top, so text that runs on into the next row is not
// found. The outputs are written only on success.
bool FindIn(const ScreenFrame& frame, std::string_view text, int* column, int* row)
{
	for (int y = 0; y < frame.screen.Rows(); y++) {
		const std::string line = frame.screen.RowText(y);
		const size_t offset = line.find(text);
		if (offset != std::string::npos) {
			*row = y;
			*column = ColumnOfOffset(frame.screen, y, offset);
			return true;
		}
	}
	return false;
}

bool Shows(const ScreenFrame& frame, std::string_view text)
{
	int column;
	int row;
	return FindIn(frame, text, &column, &row);
}

}  // namespace

HeadlessDisplay::HeadlessDisplay()
	: HeadlessDisplay(new HeadlessFrame)
{
}

// The display is the current one from its making, before the application
// opens it, so that a test can size it and read it at once.
HeadlessDisplay::HeadlessDisplay(HeadlessFrame* frame)
	: CellDisplay(std::unique_ptr<CellOutput>(frame)),
	  fFrame(*frame)
{
	std::lock_guard<std::mutex> lock(sCurrentLock);
	sCurrent = this;
}

HeadlessDisplay::~HeadlessDisplay()
{
	// Closing here, while the object is still whole, runs this class's Close and clears sCurrent
	// before the pointer would dangle.
	Close();
}

bool HeadlessDisplay::Open(std::string& why)
{
	{
		std::lock_guard<std::mutex> lock(sCurrentLock);
		// Close clears the pointer, so a display opened again has to make itself current again.
		// The inner block ends first, so the lock is not held while the base class opens.
		sCurrent = this;
	}
	return CellDisplay::Open(why);
}

void HeadlessDisplay::Close()
{
	CellDisplay::Close();
	std::lock_guard<std::mutex> lock(sCurrentLock);
	// A display made or opened later may have taken the place already; closing this one must not
	// clear that.
	if (sCurrent == this)
		sCurrent = nullptr;
}

HeadlessDisplay* HeadlessDisplay::Current()
{
	std::lock_guard<std::mutex> lock(sCurrentLock);
	return sCurrent;
}

void HeadlessDisplay::SetSize(int columns, int rows)
{
	Resize(columns, rows);
}

void HeadlessDisplay::Type(std::string_view utf8)
{
	for (size_t offset = 0; offset < utf8.size();) {
		// A letter and its combining accent go out as one key event, as the step is a whole
		// grapheme and not a byte or a code point.
		const size_t length = NextGraphemeLength(utf8, offset);
		Key(KeyInput{std::string(utf8.substr(offset, length)), 0, 0});
		offset += length;
	}
}

void HeadlessDisplay::Press(char byte, int32 modifiers)
{
	Key(KeyInput{std::string(1, byte), modifiers, 0});
}

void HeadlessDisplay::PressFunctionKey(int32 key, int32 modifiers)
{
	// The byte is the same for every function key; the third field tells which one it is.
	Key(KeyInput{std::string(1, static_cast<char>(B_FUNCTION_KEY)), modifiers, key});
}

void HeadlessDisplay::Click(int column, int row)
{
	MouseInput mouse;
	mouse.kind = MouseInput::kDown;
	mouse.column = column;
	mouse.row = row;
	Mouse(mouse);
	mouse.kind = MouseInput::kUp;
	Mouse(mouse);
}

void HeadlessDisplay::MouseDown(int column, int row)
{
	MouseInput mouse;
	mouse.kind = MouseInput::kDown;
	mouse.column = column;
	mouse.row = row;
	Mouse(mouse);
}

void HeadlessDisplay::MouseMove(int column, int row, int32 buttons)
{
	MouseInput mouse;
	mouse.kind = MouseInput::kMoved;
	mouse.column = column;
	mouse.row = row;
	mouse.buttons = buttons;
	Mouse(mouse);
}

void HeadlessDisplay::Wheel(int column, int row, bool down)
{
	MouseInput mouse;
	mouse.kind = down ? MouseInput::kWheelDown : MouseInput::kWheelUp;
	mouse.column = column;
	mouse.row = row;
	Mouse(mouse);
}

void HeadlessDisplay::MouseUp(int column, int row)
{
	MouseInput mouse;
	mouse.kind = MouseInput::kUp;
	mouse.column = column;
	mouse.row = row;
	Mouse(mouse);
}

bool HeadlessDisplay::ClickText(std::string_view text)
{
	int column;
	int row;
	if (!Find(text, &column, &row))
		return false;
	// Text found at column 10 and 5 columns wide is clicked at column 12. The width is in columns,
	// not bytes, to match the cells Find answers in.
	Click(column + TextColumns(text) / 2, row);
	return true;
}

bool HeadlessDisplay::Find(std::string_view text, int* column, int* row) const
{
	return FindIn(Compose(), text, column, row);
}

std::vector<std::string> HeadlessDisplay::Rows() const
{
	const ScreenFrame frame = Compose();
	std::vector<std::string> rows;
	for (int row = 0; row < frame.screen.Rows(); row++)
		rows.push_back(frame.screen.RowText(row));
	return rows;
}

std::string HeadlessDisplay::Text() const
{
	std::string text;
	for (const std::string& row : Rows()) {
		if (!text.empty())
			text += '\n';
		text += row;
	}
	return text;
}

ScreenFrame HeadlessDisplay::Frame() const
{
	return Compose();
}

bool HeadlessDisplay::WaitFor(
	std::function<bool(const ScreenFrame&)> predicate, std::chrono::milliseconds timeout)
{
	const auto deadline = std::chrono::steady_clock::now() + timeout;
	for (;;) {
		// The count is read before the screen is composed. A change that comes in between makes
		// the count differ from seen, so the wait below returns at once and the predicate runs
		// again; read afterwards, that change could be missed.
		const uint64 seen = fFrame.Changes();
		// The predicate runs with no lock held, so it may take its time
		// or look at windows.
		if (predicate(Compose()))
			return true;
		// The predicate has run at least once by now, so even a timeout of 0 succeeds if the
		// screen already satisfies it.
		if (!fFrame.WaitForChange(seen, deadline))
			return false;
	}
}

bool HeadlessDisplay::WaitForText(std::string_view text, std::chrono::milliseconds timeout)
{
	// The lambda holds only a view of the text, which is enough because WaitFor returns before the
	// caller's text can go.
	return WaitFor([text](const ScreenFrame& frame) { return Shows(frame, text); }, timeout);
}

bool HeadlessDisplay::WaitForNoText(std::string_view text, std::chrono::milliseconds timeout)
{
	return WaitFor([text](const ScreenFrame& frame) { return !Shows(frame, text); }, timeout);
}

std::unique_ptr<DisplayHost> MakeHeadlessDisplay()
{
	return std::make_unique<HeadlessDisplay>();
}

}  // namespace BPrivate
