// Selecting text with the pointer in text views and text controls: a
// press puts the caret, a drag selects from there to the pointer (out of
// the view too) until the release, Shift extends, and a double click
// selects a word.
#include <TextControl.h>
#include <TextView.h>

#include "CaretKeys.h"
#include "ControlTestWindow.h"
#include "DisplayInput.h"
#include "HeadlessApp.h"
#include "PointerAction.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A text view of two lines on content rows 0 and 1, a character a column
// from column 0; and a text control on row 3 whose text starts at column
// 6.
class TextSelectionTest : public ::testing::Test {
protected:
	static constexpr int kFieldColumn = 6;

	TextSelectionTest()
	{
		view->SetText("Hello brave new world\nsecond line");
		field->SetDivider(30);
		window->AddChild(view);
		window->AddChild(field);
		window->Show();
		EXPECT_TRUE(app.Screen().WaitForText("second line", HeadlessApp::kWait));
		cells = WindowCells::Of(app.Screen(), "Selecting");
	}

	// A press with modifiers and a count of clicks at a content cell.
	void Press(int column, int row, int32 modifiers, int32 clicks)
	{
		BPrivate::MouseInput mouse;
		mouse.column = cells.column + column;
		mouse.row = cells.row + row;
		mouse.modifiers = modifiers;
		mouse.clicks = clicks;
		app.Screen().Mouse(mouse);
		mouse.kind = BPrivate::MouseInput::kUp;
		app.Screen().Mouse(mouse);
	}

	std::pair<int32, int32> Selection()
	{
		std::pair<int32, int32> selection{-1, -1};
		EXPECT_TRUE(window->Sync());
		HeadlessApp::Locked(
			window, [&] { view->GetSelection(&selection.first, &selection.second); });
		return selection;
	}

	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 400, 199), "Selecting");
	BTextView* view = new BTextView(
		BRect(0, 0, 199, 39), "view", BRect(0, 0, 199, 39), B_FOLLOW_NONE, B_WILL_DRAW);
	BTextControl* field
		= new BTextControl(BRect(0, 60, 199, 79), "field", "Name", "", new BMessage('edit'));
	WindowCells cells;
};

}  // namespace

TEST_F(TextSelectionTest, ADragInATextViewSelectsFromThePressToThePointer)
{
	using enum PointerAction;
	struct Step {
		const char* what;
		PointerAction action;
		int column;
		int row;
		std::pair<int32, int32> selection;
	};
	const Step steps[] = {
		{"the press puts the caret", kDown, 6, 0, {6, 6}},
		{"along the line", kDrag, 11, 0, {6, 11}},
		{"onto the next line", kDrag, 3, 1, {6, 25}},
		{"back before the press", kDrag, 2, 0, {2, 6}},
		{"below the view and past the text", kDrag, 60, 8, {6, 33}},
		{"let go", kUp, 2, 0, {2, 6}},
		{"a move after it selects nothing", kHover, 15, 0, {2, 6}},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		Point(app.Screen(), step.action, cells.column + step.column, cells.row + step.row);
		EXPECT_EQ(Selection(), step.selection);
	}
	// Shift and a click extend the selection from where it began.
	Press(11, 0, B_SHIFT_KEY, 1);
	EXPECT_EQ(Selection(), std::make_pair(6, 11));
	Press(3, 0, 0, 1);
	EXPECT_EQ(Selection(), std::make_pair(3, 3));
}

TEST_F(TextSelectionTest, ADoubleClickInATextViewSelectsAWord)
{
	struct Case {
		const char* what;
		int column;
		int row;
		std::pair<int32, int32> selection;
	};
	const Case cases[] = {
		{"in a word", 8, 0, {6, 11}},
		{"on its first letter", 6, 0, {6, 11}},
		{"on a space", 5, 0, {5, 6}},
		{"past the line's end: its last word", 30, 0, {16, 21}},
		{"on the second line", 9, 1, {29, 33}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Press(c.column, c.row, 0, 2);
		EXPECT_EQ(Selection(), c.selection);
	}
}

TEST_F(TextSelectionTest, ATextControlSelectsByDragsShiftClicksAndDoubleClicks)
{
	using enum PointerAction;
	struct Case {
		const char* what;
		std::vector<std::pair<PointerAction, int>> steps;  // columns of the text
		int shiftClick;                                    // a column clicked with Shift, or -1
		int doubleClick;                                   // a column, or -1
		const char* typed;                                 // over the selection
	};
	const Case cases[] = {
		{"a drag to the right", {{kDown, 6}, {kDrag, 11}, {kUp, 11}}, -1, -1, "Hello _ world"},
		{"a drag to the left", {{kDown, 11}, {kDrag, 3}, {kUp, 0}}, -1, -1, "_ world"},
		{"out of the field past its end", {{kDown, 12}, {kDrag, 70}, {kUp, 70}}, -1, -1,
			"Hello brave _"},
		{"a click, then Shift and a click", {{kDown, 0}, {kUp, 0}}, 5, -1, "_ brave world"},
		{"a double click", {}, -1, 8, "Hello _ world"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp::Locked(window, [&] {
			field->MakeFocus();
			field->SetText("Hello brave world");
		});
		for (const auto& [action, column] : c.steps)
			Point(app.Screen(), action, cells.column + kFieldColumn + column, cells.row + 3);
		if (c.shiftClick >= 0)
			Press(kFieldColumn + c.shiftClick, 3, B_SHIFT_KEY, 1);
		if (c.doubleClick >= 0)
			Press(kFieldColumn + c.doubleClick, 3, 0, 2);
		app.Screen().Type("_");
		ASSERT_TRUE(window->Sync());
		std::string text;
		HeadlessApp::Locked(window, [&] { text = field->Text(); });
		EXPECT_EQ(text, c.typed);
	}
}

TEST(WordAround, AWordIsARunOfOneKindOfCharacter)
{
	struct Case {
		const char* text;
		int32 offset;
		int32 start;
		int32 finish;
	};
	const Case cases[] = {
		{"snake_case2 word", 3, 0, 11},
		{"h\xc3\xa9llo w\xc3\xb6rld", 9, 7, 13},  // beyond ASCII counts as letters
		{"one,   two", 5, 4, 7},                  // a run of spaces
		{"stop!?! now", 5, 4, 7},                 // a run of punctuation
		{"end", 3, 0, 3},                         // past the end: the last word
		{"line\nnext", 4, 0, 4},                  // past a line's end
		{"a\n\nb", 2, 2, 3},                      // an empty line: its break
		{"last\n", 5, 5, 5},                      // past an empty last line: nothing
		{"", 0, 0, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		int32 start = -1;
		int32 finish = -1;
		BPrivate::WordAround(c.text, c.offset, &start, &finish);
		EXPECT_EQ(start, c.start);
		EXPECT_EQ(finish, c.finish);
	}
}
