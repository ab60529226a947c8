#pragma once
// HeadlessDisplay: a cell display with no terminal, for tests. It composes
// the screen like the terminal does, its output is a HeadlessFrame, and it
// takes input from the test (keys, clicks) and lets the test read the
// screen back as plain text rows, or wait until it shows something.
//
// Set it up before the application is constructed:
//     BPrivate::SetDisplayFactory(BPrivate::MakeHeadlessDisplay);
// then BPrivate::HeadlessDisplay::Current() is the display the application
// made (it opens it when a window first shows).
#include <DisplayHost.h>

#include "CellDisplay.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

class HeadlessFrame;

class HeadlessDisplay : public CellDisplay {
public:
	HeadlessDisplay();
	~HeadlessDisplay() override;

	bool Open(std::string& why) override;
	void Close() override;

	// The display made last and not closed yet, or nullptr.
	static HeadlessDisplay* Current();

	void SetSize(int columns, int rows);

	// Input, as the terminal would deliver it. Type sends one key event a
	// character (a character with its combining marks); Press one key, a
	// byte such as B_TAB or 'w' with modifiers; PressFunctionKey one of
	// B_F1_KEY...; Click a primary-button press at a screen cell.
	void Type(std::string_view utf8);
	void Press(char byte, int32 modifiers = 0);
	void PressFunctionKey(int32 key, int32 modifiers = 0);
	void Click(int column, int row);
	// The pointer's parts of a click, and moves, with the buttons held.
	void MouseDown(int column, int row);
	void MouseMove(int column, int row, int32 buttons = 0);
	void MouseUp(int column, int row);
	// A turn of the mouse wheel, towards the user (down) or away.
	void Wheel(int column, int row, bool down);
	// Clicks the middle of the first place the text shows on the screen;
	// false when it is nowhere.
	bool ClickText(std::string_view text);
	// Where the text first shows: screen cell of its first character.
	bool Find(std::string_view text, int* column, int* row) const;

	// The composed screen: one string a row, every cell of it (wide
	// characters once, combining marks with their base), and the rows
	// joined by newlines.
	std::vector<std::string> Rows() const;
	std::string Text() const;
	ScreenFrame Frame() const;

	// Waits until the composed screen satisfies the predicate, or the
	// timeout passes; the predicate runs on each change of the screen.
	bool WaitFor(
		std::function<bool(const ScreenFrame&)> predicate, std::chrono::milliseconds timeout);
	bool WaitForText(std::string_view text, std::chrono::milliseconds timeout);
	bool WaitForNoText(std::string_view text, std::chrono::milliseconds timeout);

private:
	// The display owns the frame, which it is given new.
	explicit HeadlessDisplay(HeadlessFrame* frame);

	const HeadlessFrame& fFrame;  // the display's output
};

// For SetDisplayFactory.
std::unique_ptr<DisplayHost> MakeHeadlessDisplay();

}  // namespace BPrivate
