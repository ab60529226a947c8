/*
 * Sends keys, pasted runs and clicks to a BTextControl through a headless screen, then reads back
 * its text, the caret's cell, the drawn cells and the messages that reached the window. Most tests
 * build a Field, which holds the window and control and turns screen positions into cells of the
 * field. Input is handled on the window's side, so a test calls Sync after sending it and before
 * it reads a result. Once a window is shown, its views are touched inside HeadlessApp::Locked. A
 * cell is 5 pixels wide, which is how pixel rectangles and cell counts relate.
 */
#include <TextControl.h>
#include <TextView.h>

#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// kEdited is the control's own message, which Enter posts; kModified is the modification message,
// which goes out with edits. Two codes let a test count them apart.
enum { kEdited = 'txEd', kModified = 'txMd' };

// A key as the terminal delivers it: a control byte, or text.
struct Key {
	std::string bytes;
	int32 modifiers = 0;
};

Key K(char byte, int32 modifiers = 0)
{
	return Key{std::string(1, byte), modifiers};
}
Key T(const char* text)
{
	return Key{text, 0};
}

// One text control, 100 pixels (20 cells) wide with a divider of 30 (6
// cells): its field has 14 cells.
struct Field {
	static constexpr int kLabelColumns = 6;
	static constexpr int kFieldColumns = 14;

	// Not deleted here: a BWindow ends through Quit, and the views added to it go with it.
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 100));
	BTextControl* control
		= new BTextControl(BRect(10, 20, 110, 40), "name", "Name", "init", new BMessage(kEdited));

	explicit Field(BPrivate::HeadlessDisplay& screen)
		: fScreen(screen)
	{
		// Has to agree with kLabelColumns: 30 pixels at 5 a cell are 6 cells.
		control->SetDivider(30);
		window->AddChild(control);
		window->Show();
	}

	void Send(const Key& key)
	{
		// Unsigned, because where char is signed a byte from 0x80 up would compare as less than
		// 0x20.
		unsigned char first = static_cast<unsigned char>(key.bytes[0]);
		// A lone control byte, or a byte with modifiers, is pressed; all else is typed. B_DELETE
		// lies above 0x20 and needs its own test. Control-space is pressed because of its
		// modifier, while the two bytes of a C1 control go in as text.
		if (key.bytes.size() == 1 && (first < 0x20 || first == B_DELETE || key.modifiers != 0))
			fScreen.Press(key.bytes[0], key.modifiers);
		else
			fScreen.Type(key.bytes);
	}

	std::string Text()
	{
		std::string text;
		// The text is copied under the lock, as the window may change it once the lock is
		// released.
		HeadlessApp::Locked(window, [&] { text = control->Text(); });
		return text;
	}

	// Where the field's first cell is on the screen.
	bool FieldStart(int* column, int* row)
	{
		// The label is drawn from the control's left edge, so its first cell plus the divider's 6
		// cells is the field's first. Looking it up on the screen keeps the tests free of where
		// the window is placed, but the label has to be drawn already.
		if (!fScreen.Find("Name", column, row))
			return false;
		*column += kLabelColumns;
		return true;
	}

	// The caret's place in the field, in cells, or -1 without a caret.
	int CaretColumn()
	{
		int column = 0;
		int row = 0;
		if (!FieldStart(&column, &row))
			return -1;
		BPrivate::ScreenFrame frame = fScreen.Frame();
		// A cursor on another row is not this field's caret. This is also the check behind the -1
		// that a field without the focus is expected to give.
		if (frame.cursorRow != row)
			return -1;
		return frame.cursorColumn - column;
	}

	// What the field's cells show.
	std::string Shown()
	{
		int column = 0;
		int row = 0;
		if (!FieldStart(&column, &row))
			return "<no field>";
		BPrivate::ScreenFrame frame = fScreen.Frame();
		std::string shown;
		// Blank cells come back as spaces, so a short text is padded to the field's width. A wide
		// character fills two cells but appears once in the string, which then has fewer than 14
		// characters.
		for (int i = 0; i < kFieldColumns; i++)
			shown += frame.screen.At(column + i, row).Glyph();
		return shown;
	}

private:
	// Borrowed from the HeadlessApp, which a test declares before its Field so that it lives
	// longer.
	BPrivate::HeadlessDisplay& fScreen;
};

}  // namespace

TEST(TextControl, EditingKeysChangeTheTextAndMoveTheCaret)
{
	struct Case {
		const char* what;
		const char* initial;
		std::vector<Key> keys;  // after Tab has given the field the focus
		const char* text;
		int caret;  // in cells from the field's start
	};
	// Tab leaves the whole text selected with the caret at its end, so a first key acts on that
	// selection unless it moves the caret. In the Shift case End puts the caret at 4, two shifted
	// Lefts select from 2 to 4, and X replaces those two letters: "inX", caret 3. A letter and its
	// combining mark share one cell, so the caret counts them as one.
	const Case cases[] = {
		{"typing replaces the text Tab selected", "init", {T("abc")}, "abc", 3},
		{"End, then typing appends", "init", {K(B_END), T("xy")}, "initxy", 6},
		{"Home, then typing prepends", "init", {K(B_HOME), T("x")}, "xinit", 1},
		{"Backspace deletes the selection", "init", {K(B_BACKSPACE)}, "", 0},
		{"Delete deletes the selection", "init", {K(B_DELETE), T("z")}, "z", 1},
		{"Backspace at the end", "init", {K(B_END), K(B_BACKSPACE), K(B_BACKSPACE)}, "in", 2},
		{"Delete at the start", "init", {K(B_HOME), K(B_DELETE)}, "nit", 0},
		{"Backspace inside", "init",
			{K(B_HOME), K(B_RIGHT_ARROW), K(B_RIGHT_ARROW), K(B_BACKSPACE)}, "iit", 1},
		{"Left drops the selection at its start", "init", {K(B_LEFT_ARROW), T("x")}, "xinit", 1},
		{"Right drops the selection at its end", "init", {K(B_RIGHT_ARROW), T("x")}, "initx", 5},
		{"Backspace at the start does nothing", "ab", {K(B_HOME), K(B_BACKSPACE)}, "ab", 0},
		{"Delete at the end does nothing", "ab", {K(B_END), K(B_DELETE)}, "ab", 2},
		{"Up, Down and Escape are not text", "ab",
			{K(B_END), K(B_UP_ARROW), K(B_DOWN_ARROW), K(B_ESCAPE), T("c")}, "abc", 3},
		{"a wide character takes two cells", "", {T("日本")}, "日本", 4},
		{"Backspace removes a whole wide character", "",
			{T("日本"), K(B_LEFT_ARROW), K(B_BACKSPACE)}, "本", 0},
		{"Right steps over a whole wide character", "日本", {K(B_HOME), K(B_RIGHT_ARROW), T("x")},
			"日x本", 3},
		{"Backspace removes a letter with its combining mark", "",
			{T("e\xCC\x81"
			   "a"),
				K(B_LEFT_ARROW), K(B_BACKSPACE)},
			"a", 0},
		{"Delete removes a letter with its combining mark",
			"e\xCC\x81"
			"a",
			{K(B_HOME), K(B_DELETE)}, "a", 0},
		{"Left steps over a letter with its combining mark", "e\xCC\x81",
			{K(B_END), K(B_LEFT_ARROW), T("x")}, "xe\xCC\x81", 1},
		{"Shift extends the selection", "init",
			{K(B_END), K(B_LEFT_ARROW, B_SHIFT_KEY), K(B_LEFT_ARROW, B_SHIFT_KEY), T("X")}, "inX",
			3},
		{"Shift-Home selects back to the start", "init",
			{K(B_END), K(B_LEFT_ARROW), K(B_HOME, B_SHIFT_KEY), K(B_BACKSPACE)}, "t", 0},
		// Control characters are not text: typed, they leave the text and
		// the selection as they were.
		{"Control-_ types nothing", "ab", {K(B_END), K('_', B_CONTROL_KEY), T("c")}, "abc", 3},
		{"Control-space types nothing", "ab", {K(' ', B_CONTROL_KEY)}, "ab", 2},
		{"a C1 control types nothing", "ab", {K(B_END), T("\xc2\x85"), T("c")}, "abc", 3},
		{"a control byte that is no key types nothing", "ab", {K(B_END), K(0x1f), T("c")}, "abc",
			3},
	};

	HeadlessApp app;
	Field field(app.Screen());
	// The window is drawn some time after Show, and FieldStart finds nothing until the label is
	// there.
	ASSERT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// One field serves all cases. The focus has to be dropped first: the field is the only
		// stop, and each case relies on Tab giving it the focus anew and selecting the new text.
		HeadlessApp::Locked(field.window, [&] {
			field.control->MakeFocus(false);
			field.control->SetText(c.initial);
		});
		app.Screen().Press(B_TAB);
		for (const Key& key : c.keys)
			field.Send(key);
		ASSERT_TRUE(field.window->Sync());
		EXPECT_EQ(field.Text(), c.text);
		EXPECT_EQ(field.CaretColumn(), c.caret) << app.Screen().Text();
	}
	// Editing posts nothing; Enter does.
	EXPECT_TRUE(field.window->Received().empty());
	// The last case left the focus in the field, so Enter reaches it. No modification message is
	// set here, which is why the edits before it left the window's list empty.
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.window->Count(kEdited), 1);
}

TEST(TextControl, TabSelectsTheWholeTextShownReversed)
{
	HeadlessApp app;
	Field field(app.Screen());
	ASSERT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));
	int column = 0;
	int row = 0;
	ASSERT_TRUE(field.FieldStart(&column, &row));
	// Takes a new frame on each call, so the same check serves before and after Tab.
	auto reversed = [&](int cell) {
		return (app.Screen().Frame().screen.At(column + cell, row).style.attributes
				   & BPrivate::kReverse)
			!= 0;
	};
	EXPECT_FALSE(reversed(0));
	EXPECT_EQ(field.CaretColumn(), -1);

	app.Screen().Press(B_TAB);
	ASSERT_TRUE(field.window->Sync());
	// "init" fills cells 0 to 3; cell 4 holds only the caret and stays plain.
	for (int cell = 0; cell < 4; cell++)
		EXPECT_TRUE(reversed(cell)) << cell;
	EXPECT_FALSE(reversed(4));
	EXPECT_EQ(field.CaretColumn(), 4);

	// The field has a background of its own, beside the label's.
	BPrivate::CellGrid screen = app.Screen().Frame().screen;
	// Cell 5 is blank and past the caret, so the selection does not affect its colour. The cell at
	// column - 1 is the last one of the label's part.
	EXPECT_NE(screen.At(column - 1, row).style.back, screen.At(column + 5, row).style.back);
	EXPECT_EQ(screen.At(column + 5, row).style.back,
		screen.At(column + Field::kFieldColumns - 1, row).style.back);
}

TEST(TextControl, ALongTextScrollsToKeepTheCaretInTheField)
{
	HeadlessApp app;
	Field field(app.Screen());
	ASSERT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));
	app.Screen().Press(B_TAB);
	// Twenty characters and the caret's cell need 21 cells; with 14 to show, the first 7 scroll
	// off and "h" comes first.
	app.Screen().Type("abcdefghijklmnopqrst");
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.Text(), "abcdefghijklmnopqrst");
	// Thirteen characters and a cell for the caret.
	EXPECT_EQ(field.Shown(), "hijklmnopqrst ");
	EXPECT_EQ(field.CaretColumn(), 13);

	app.Screen().Press(B_HOME);
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.Shown(), "abcdefghijklmn");
	EXPECT_EQ(field.CaretColumn(), 0);

	// The view moves only as far as the caret needs: at offset 16 the caret sits in the last cell,
	// 13, so the first cell shows offset 3, "d". The caret is on "q" here and needs no blank cell.
	for (int i = 0; i < 16; i++)
		app.Screen().Press(B_RIGHT_ARROW);
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.CaretColumn(), 13);
	EXPECT_EQ(field.Shown(), "defghijklmnopq");

	// Deleting brings the start back into view once all of it fits.
	app.Screen().Press(B_END);
	// Twelve characters are left, and with the caret's cell they take 13 of the 14 cells, so
	// nothing has to stay scrolled off.
	for (int i = 0; i < 8; i++)
		app.Screen().Press(B_BACKSPACE);
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.Shown(), "abcdefghijkl  ");
	EXPECT_EQ(field.CaretColumn(), 12);

	// Without the focus the field shows its start.
	HeadlessApp::Locked(field.window, [&] { field.control->SetText("0123456789abcdefghij"); });
	app.Screen().Press(B_TAB);  // the only stop: the focus stays
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.Shown(), "789abcdefghij ");
	// Without a caret no cell is kept for it, so fourteen characters show instead of thirteen.
	HeadlessApp::Locked(field.window, [&] { field.control->MakeFocus(false); });
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.Shown(), "0123456789abcd");
}

TEST(TextControl, ControlCharactersAmongTypedTextAreLeftOut)
{
	HeadlessApp app;
	Field field(app.Screen());
	ASSERT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));
	app.Screen().Press(B_TAB);
	BPrivate::KeyInput run;
	// All of this is one key event, so the filter has to work inside a run and keep the letters
	// around what it drops. The literal is split because "\x01b" would take the b as another hex
	// digit.
	run.bytes = "a\x01"
				"b\x1f\x7f\xc2\x9b\tc";
	app.Screen().Key(run);
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.Text(), "abc");
	EXPECT_EQ(field.CaretColumn(), 3);
}

TEST(TextControl, AMebibyteThatComesInOnePieceLandsWholeWithItsEndInView)
{
	HeadlessApp app;
	Field field(app.Screen());
	ASSERT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));
	app.Screen().Press(B_TAB);
	std::string text;
	// The repeated piece is 18 bytes long, so the loop stops at 1048590 bytes, the first multiple
	// of 18 that reaches 1 << 20.
	while (text.size() < (1 << 20))
		text += "pasted w\xc3\xb6rds \xe6\x97\xa5 ";
	text += "the end";
	// As a paste comes: a few runs of text, each one key.
	const size_t piece = text.size() / 3 + 1;
	// The text is 1048597 bytes and a piece 349533; rounding up makes it three runs, the last a
	// little shorter. The first cut falls 9 bytes into a repeat, between the two bytes of "ö", so
	// a character split over two runs has to be joined again.
	for (size_t offset = 0; offset < text.size(); offset += piece) {
		BPrivate::KeyInput run;
		run.bytes = text.substr(offset, piece);
		app.Screen().Key(run);
	}
	ASSERT_TRUE(field.window->Sync());
	const std::string arrived = field.Text();
	// Compared outside EXPECT_EQ so that a failure prints two sizes and not two texts of a
	// mebibyte.
	EXPECT_TRUE(arrived == text) << arrived.size() << " of " << text.size() << " bytes";
	// Thirteen columns of the text's end and a cell for the caret.
	EXPECT_EQ(field.Shown(), "ds \xe6\x97\xa5 the end ");
	EXPECT_EQ(field.CaretColumn(), 13);

	app.Screen().Press(B_HOME);
	ASSERT_TRUE(field.window->Sync());
	// The wide character after would not fit whole.
	EXPECT_EQ(field.Shown(), "pasted w\xc3\xb6rds  ");
	EXPECT_EQ(field.CaretColumn(), 0);
}

TEST(TextControl, AClickFocusesItAndPutsTheCaretAtTheClickedCharacter)
{
	HeadlessApp app;
	Field field(app.Screen());
	HeadlessApp::Locked(field.window, [&] { field.control->SetText("abcdef"); });
	ASSERT_TRUE(app.Screen().WaitForText("abcdef", HeadlessApp::kWait));
	int column = 0;
	int row = 0;
	ASSERT_TRUE(field.FieldStart(&column, &row));

	struct Case {
		const char* what;
		int cell;  // clicked, from the field's start
		const char* typed;
		const char* text;
	};
	// The cases build on each other and their order matters: each one clicks in the text that the
	// one before left. Cell 12 is past the eight characters of "YabXcdef", so the caret goes to
	// the end.
	const Case cases[] = {
		{"on a character", 2, "X", "abXcdef"},
		{"on the first character", 0, "Y", "YabXcdef"},
		{"past the end", 12, "Z", "YabXcdefZ"},
		{"on the label: the whole text is selected", -3, "new", "new"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Without this only the first click would have to bring the focus itself.
		HeadlessApp::Locked(field.window, [&] { field.control->MakeFocus(false); });
		app.Screen().Click(column + c.cell, row);
		app.Screen().Type(c.typed);
		ASSERT_TRUE(field.window->Sync());
		EXPECT_EQ(field.Text(), c.text);
	}

	// A click in a field that has the focus moves the caret and selects
	// nothing.
	app.Screen().Click(column + 1, row);
	// The caret is between "n" and "e". Had the click selected the text, the dash would have
	// replaced it all.
	app.Screen().Type("-");
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.Text(), "n-ew");
	EXPECT_TRUE(field.window->Received().empty());
}

TEST(TextControl, ModificationMessageGoesWithEveryEditAndSetTextPostsNothing)
{
	HeadlessApp app;
	Field field(app.Screen());
	HeadlessApp::Locked(field.window, [&] {
		// The control owns the message from here on.
		field.control->SetModificationMessage(new BMessage(kModified));
		field.control->SetText("replaced");
	});
	ASSERT_TRUE(app.Screen().WaitForText("replaced", HeadlessApp::kWait));
	// Gives a message posted by SetText time to arrive, so that the count of 0 means something.
	ASSERT_TRUE(field.window->Sync());
	EXPECT_EQ(field.window->Count(kModified), 0);

	app.Screen().Press(B_TAB);
	app.Screen().Type("ab");
	app.Screen().Press(B_BACKSPACE);
	app.Screen().Press(B_LEFT_ARROW);  // moves only
	ASSERT_TRUE(field.window->Sync());
	// Two letters and one Backspace. The "a" replaces the selected text, yet that counts as one
	// edit and not as a deletion and an insertion.
	EXPECT_EQ(field.window->Count(kModified), 3);
	EXPECT_EQ(field.window->Count(kEdited), 0);
}

TEST(TextControl, ADisabledFieldTakesNoInputAndTabPassesItBy)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 100));
	BTextControl* off
		= new BTextControl(BRect(10, 20, 110, 40), "off", "Off", "fixed", new BMessage(kEdited));
	BTextControl* on
		= new BTextControl(BRect(10, 50, 110, 70), "on", "On", "free", new BMessage(kEdited));
	off->SetEnabled(false);
	// Added first, so Tab would stop here first if the control were enabled.
	window->AddChild(off);
	window->AddChild(on);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("fixed", HeadlessApp::kWait));

	app.Screen().Press(B_TAB);
	ASSERT_TRUE(window->Sync());
	// The focus belongs to the text view inside the control, not to the BTextControl.
	HeadlessApp::Locked(
		window, [&] { EXPECT_EQ(window->CurrentFocus(), static_cast<BView*>(on->TextView())); });

	// The click must not move the focus, so the "x" and the Enter that follow go to the other
	// control.
	ASSERT_TRUE(app.Screen().ClickText("fixed"));
	app.Screen().Type("x");
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		EXPECT_STREQ(off->Text(), "fixed");
		EXPECT_EQ(window->CurrentFocus(), static_cast<BView*>(on->TextView()));
	});
	int column = 0;
	int row = 0;
	ASSERT_TRUE(app.Screen().Find("fixed", &column, &row));
	EXPECT_NE(app.Screen().Frame().screen.At(column, row).style.attributes & BPrivate::kDim, 0);
	// The Enter went to the focused field.
	EXPECT_EQ(window->Count(kEdited), 1);
}

TEST(TextControl, TheDefaultDividerFitsTheLabelAndTakesAtMostHalf)
{
	struct Case {
		const char* label;
		float width;
		float divider;
	};
	// The divider is the label's width plus one cell, up to half of the control: 17 characters
	// give 85 + 5 = 90, below 115. With an empty or null label the extra cell goes too.
	const Case cases[] = {
		{"Name", 100, 25},  // four cells and one more
		{"Window Class-name", 230, 90},
		{"A label far too long to fit", 100, 50},  // half of the width
		{"", 100, 0},
		{nullptr, 100, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.label != nullptr ? c.label : "(no label)");
		// Never added to a window, so the divider has to be right from the constructor on. A null
		// text reads back as an empty string.
		BTextControl control(BRect(0, 0, c.width, 30), "field", c.label, nullptr, nullptr);
		EXPECT_FLOAT_EQ(control.Divider(), c.divider);
		EXPECT_STREQ(control.Text(), "");
		// The limit of one half holds for the default only; 120 is kept even in a control 100
		// wide.
		control.SetDivider(120);
		EXPECT_FLOAT_EQ(control.Divider(), 120);
		control.SetText(nullptr);
		EXPECT_STREQ(control.Text(), "");
	}
}

TEST(TextControl, TheFieldStartsAtTheDivider)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 100));
	BTextControl* set = new BTextControl(
		BRect(10, 20, 240, 50), "set", "Project path", "/boot", new BMessage(kEdited));
	BTextControl* unset = new BTextControl(
		BRect(10, 60, 240, 90), "unset", "Window title", "Main", new BMessage(kEdited));
	set->SetDivider(90);
	window->AddChild(set);
	window->AddChild(unset);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Main", HeadlessApp::kWait));

	struct Case {
		const char* label;
		const char* text;
		int cells;  // from the label's first cell to the text's
	};
	// The default comes to 65 pixels, below half of the 230, so the limit plays no part.
	const Case cases[] = {
		{"Project path", "/boot", 18},  // 90 pixels
		{"Window title", "Main", 13},   // twelve cells and one more
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.label);
		int labelColumn = 0;
		int labelRow = 0;
		int textColumn = 0;
		int textRow = 0;
		ASSERT_TRUE(app.Screen().Find(c.label, &labelColumn, &labelRow));
		ASSERT_TRUE(app.Screen().Find(c.text, &textColumn, &textRow));
		EXPECT_EQ(textRow, labelRow);
		EXPECT_EQ(textColumn - labelColumn, c.cells);
	}
}
