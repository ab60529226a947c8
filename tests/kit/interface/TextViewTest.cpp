/*
 * Drives BTextView through a headless screen and checks it twice over: by the view's own answers
 * (text, line count, line of an offset, fonts) and by the cells the screen ends up holding. The
 * tests that use a window build it, add the views, show it and wait for known text before they
 * look. From then on keys and clicks go in through the screen, Sync lets the window catch up, and
 * the views are asked under the window's lock. Style rules are tested on a view with no window.
 * Line layout after edits is checked against a second view that is given the same text whole.
 */
#include <Button.h>
#include <TextView.h>

#include "CellGrid.h"
#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The newline ends the first line; the rest is 83 characters, more than the page has room for, so
// it has to wrap.
const char* kGreeting = "Welcome to Trellwick\nThis wizard will guide you through the generation "
						"of a generic BeOS c++ window code";

// Splits at whitespace of every kind, so line breaks and runs of spaces leave no trace and wrapped
// text compares equal to its source. Blank text gives an empty list.
std::vector<std::string> Words(const std::string& text)
{
	std::istringstream stream(text);
	std::vector<std::string> words;
	for (std::string word; stream >> word;)
		words.push_back(word);
	return words;
}

// The text of cells [column, column + count) of a row, without the spaces
// at its end.
std::string CellsText(const BPrivate::CellGrid& screen, int column, int row, int count)
{
	std::string text;
	// The wide-character cases compare ten cells with five characters, so they count on the second
	// cell of a wide character adding nothing here.
	for (int i = 0; i < count; i++)
		text += screen.At(column + i, row).Glyph();
	while (!text.empty() && text.back() == ' ')
		text.pop_back();
	return text;
}

// The welcome page: a 400 by 400 page with the greeting set up call by call
// as the wizard does, and a button after it.
struct Greeting {
	ControlTestWindow* window = new ControlTestWindow(BRect(100, 100, 500, 500), "Trellwick");
	BView* page = new BView(BRect(0, 0, 400, 400), "mfirstview", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	BTextView* text = nullptr;
	BButton* next = new BButton(BRect(330, 370, 390, 390), "mNextButton", "Next",
		new BMessage('1001'), B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	BFont font;

	// The order of the calls matters: the styling of offsets 0 to 10 comes before SetText, when
	// there is no text for it to act on, and SetFont comes after it. The test of the greeting
	// relies on this when it expects the bold font at offset 0.
	Greeting()
	{
		const rgb_color back = ui_color(B_PANEL_BACKGROUND_COLOR);
		const rgb_color black = {0, 0, 0, 255};
		page->SetViewColor(back);
		page->SetHighColor(black);
		page->SetLowColor(back);
		page->SetDrawingMode(B_OP_OVER);
		BRect bounds = page->Bounds();
		// From a page of 0 to 400 this gives 10, 10, 390, 300: 380 pixels across, which is 76
		// columns of 5 pixels.
		BRect frame(bounds.left + 10, bounds.top + 10, bounds.right - 10, bounds.bottom - 100);
		text = new BTextView(frame, "", frame, B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		font.SetSize(14);
		text->SetStylable(true);
		text->SetFontAndColor(0, 10, &font, B_FONT_ALL, nullptr);
		text->MakeEditable(false);
		text->MakeSelectable(false);
		text->SetWordWrap(true);
		text->SetHighColor(black);
		text->SetLowColor(black);
		text->SetViewColor(back);
		text->SetFont(be_bold_font, B_FONT_ALL);
		text->ForceFontAliasing(true);
		text->SetDrawingMode(B_OP_COPY);
		text->SetText(kGreeting, nullptr);
		page->AddChild(text);
		page->AddChild(next);
		window->AddChild(page);
		window->Show();
	}
};

}  // namespace

TEST(TextView, TheGreetingShowsEveryWordInFullInBold)
{
	HeadlessApp app;
	Greeting greeting;
	ASSERT_TRUE(app.Screen().WaitForText("Welcome to Trellwick", HeadlessApp::kWait));

	// The first line stands alone; the words of the second wrap at spaces,
	// so the screen holds them all, whole and in order.
	std::vector<std::string> rows = app.Screen().Rows();
	std::string shown;
	bool firstLineAlone = false;
	for (const std::string& row : rows) {
		shown += row + "\n";
		// The whole row has to equal the three words, so a second line that ran on after the
		// newline would fail, as would anything else drawn on that row.
		std::vector<std::string> words = Words(row);
		if (words == std::vector<std::string>{"Welcome", "to", "Trellwick"})
			firstLineAlone = true;
	}
	EXPECT_TRUE(firstLineAlone) << shown;
	std::vector<std::string> expected = Words(kGreeting);
	std::vector<std::string> all = Words(shown);
	// Looks for the greeting as one unbroken run of words. The title and the button put words of
	// their own on the screen, so the two lists can't simply be compared.
	EXPECT_NE(std::search(all.begin(), all.end(), expected.begin(), expected.end()), all.end())
		<< shown;

	int column = 0;
	int row = 0;
	ASSERT_TRUE(app.Screen().Find("Welcome", &column, &row));
	BPrivate::CellGrid screen = app.Screen().Frame().screen;
	// These eleven characters are on one row because of the wrap: "window" would end at column 78
	// of the second line, past the 76 there are, so it starts the third line with "code" behind
	// it.
	ASSERT_TRUE(app.Screen().Find("window code", &column, &row));
	for (int i = 0; i < 11; i++)
		EXPECT_NE(screen.At(column + i, row).style.attributes & BPrivate::kBold, 0) << i;

	// The 14-point range was set while the text was empty: nothing had it.
	HeadlessApp::Locked(greeting.window, [&] {
		BFont font;
		greeting.text->GetFontAndColor(0, &font);
		EXPECT_EQ(font, *be_bold_font);
		// One line up to the newline and two for the wrapped rest.
		EXPECT_EQ(greeting.text->CountLines(), 3);
	});
}

TEST(TextView, TheGreetingCanBeNeitherEditedNorSelectedNorFocused)
{
	HeadlessApp app;
	Greeting greeting;
	ASSERT_TRUE(app.Screen().WaitForText("Welcome to Trellwick", HeadlessApp::kWait));

	// The click has to come first: a view that took the focus from it would then receive the
	// typing and the backspace, and its text would change.
	ASSERT_TRUE(app.Screen().ClickText("wizard"));
	app.Screen().Type("x");
	app.Screen().Press(B_BACKSPACE);
	ASSERT_TRUE(greeting.window->Sync());
	HeadlessApp::Locked(greeting.window, [&] {
		EXPECT_STREQ(greeting.text->Text(), kGreeting);
		EXPECT_EQ(greeting.window->CurrentFocus(), nullptr);
		int32 start = -1;
		int32 finish = -1;
		greeting.text->GetSelection(&start, &finish);
		EXPECT_EQ(start, finish);
		EXPECT_FALSE(greeting.text->IsEditable());
		EXPECT_FALSE(greeting.text->IsSelectable());
	});
	// With no view taking text in focus, the frame reports no cursor, which is column -1.
	EXPECT_EQ(app.Screen().Frame().cursorColumn, -1);

	// Tab goes to the button, both ways.
	for (int32 modifiers : {0, int32(B_SHIFT_KEY), 0}) {
		app.Screen().Press(B_TAB, modifiers);
		ASSERT_TRUE(greeting.window->Sync());
		HeadlessApp::Locked(
			greeting.window, [&] { EXPECT_EQ(greeting.window->CurrentFocus(), greeting.next); });
	}
}

TEST(TextView, WordWrapBreaksAtSpacesAndKeepsNewlines)
{
	struct Case {
		const char* text;
		std::vector<std::string> lines;
	};
	// The view is ten cells wide. "aaaa bbbbb" fills them exactly and stays whole, one letter more
	// moves the second word down, and a word of twelve letters is cut after ten. Wide characters
	// take two cells each, so five fit. A space at a break is not shown on either line, and empty
	// text still counts as one line.
	const Case cases[] = {
		{"aaa bbb ccc", {"aaa bbb", "ccc"}},
		{"aaaa bbbbb", {"aaaa bbbbb"}},
		{"aaaa bbbbbb", {"aaaa", "bbbbbb"}},
		{"abcdefghijkl", {"abcdefghij", "kl"}},
		{"one\ntwo", {"one", "two"}},
		{"one\n\ntwo", {"one", "", "two"}},
		{"ab    cd", {"ab    cd"}},
		{"日本語日本語", {"日本語日本", "語"}},
		{"x 日本語日本語", {"x", "日本語日本", "語"}},
		{"", {""}},
	};

	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 160));
	// A mark at the window's left edge, on the row where the text starts.
	BTextView* mark = new BTextView(
		BRect(0, 20, 5, 40), "mark", BRect(0, 0, 5, 20), B_FOLLOW_NONE, B_WILL_DRAW);
	mark->SetText("@");
	// Ten cells wide, five rows high.
	BTextView* text = new BTextView(
		BRect(10, 20, 60, 120), "text", BRect(0, 0, 50, 100), B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(mark);
	window->AddChild(text);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("@", HeadlessApp::kWait));
	int left = 0;
	int top = 0;
	ASSERT_TRUE(app.Screen().Find("@", &left, &top));
	// The mark stands at x 0 and the text at x 10, two columns of 5 pixels further right.
	left += 2;

	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		HeadlessApp::Locked(window, [&] {
			text->SetText(c.text);
			EXPECT_EQ(text->CountLines(), int32(c.lines.size()));
		});
		// The new text has to reach the screen before the frame is read, or the cells would still
		// be those of the case before.
		ASSERT_TRUE(window->Sync());
		BPrivate::CellGrid screen = app.Screen().Frame().screen;
		// Goes through all five rows of the view, not just those with text, so a line left over
		// from a longer earlier case is caught.
		for (size_t i = 0; i < 5; i++) {
			std::string expected = i < c.lines.size() ? c.lines[i] : "";
			EXPECT_EQ(CellsText(screen, left, top + int(i), 10), expected) << "row " << i;
		}
		// Nothing beyond the text's width.
		for (size_t i = 0; i < 5; i++)
			EXPECT_EQ(CellsText(screen, left + 10, top + int(i), 5), "") << "row " << i;
	}
}

TEST(TextView, StyleSettersActOnTheTextThereWhenCalled)
{
	BFont large;
	large.SetSize(20);
	const rgb_color red = {200, 0, 0, 255};
	// This view is never put in a window, so the calls need no lock.
	BTextView text(
		BRect(0, 0, 200, 100), "text", BRect(0, 0, 200, 100), B_FOLLOW_NONE, B_WILL_DRAW);
	auto sizeAt = [&](int32 offset) {
		BFont font;
		text.GetFontAndColor(offset, &font);
		return font.Size();
	};
	const float plain = be_plain_font->Size();

	text.SetStylable(true);
	text.SetText("Welcome to Trellwick");
	// The range leaves out its end: offset 9 gets the large font and offset 10, the space after
	// "to", keeps the plain one.
	text.SetFontAndColor(0, 10, &large, B_FONT_SIZE, &red);
	EXPECT_EQ(sizeAt(0), 20);
	EXPECT_EQ(sizeAt(9), 20);
	EXPECT_EQ(sizeAt(10), plain);
	rgb_color color;
	text.GetFontAndColor(3, nullptr, &color);
	EXPECT_EQ(color, red);

	// Inserted text takes the style of the character before it.
	text.Insert(5, "xx", 2);
	EXPECT_EQ(sizeAt(6), 20);
	text.Insert(text.TextLength(), "!", 1);
	EXPECT_EQ(sizeAt(text.TextLength() - 1), plain);
	// The two inserted letters stretched the large range to offsets 0 to 11. Thirteen bytes take
	// all of it and the plain space behind it, leaving only text that was plain.
	text.Delete(0, 13);
	EXPECT_STREQ(text.Text(), "Trellwick!");
	EXPECT_EQ(sizeAt(0), plain);

	// SetFont restyles all of it.
	text.SetFont(be_bold_font);
	BFont font;
	text.GetFontAndColor(0, &font);
	EXPECT_TRUE(font.IsBold());

	// Runs given with the text are kept when the view is stylable...
	text_run_array runs;
	// A text_run_array declared like this has room for one run. That run starts at offset 0 and,
	// with none after it, holds to the end of the text, which is why the last letter is checked.
	runs.count = 1;
	runs.runs[0] = text_run{0, large, red};
	text.SetText("styled", &runs);
	EXPECT_EQ(sizeAt(5), 20);

	// ...and a view that is not keeps one style for everything.
	text.SetStylable(false);
	text.SetText("plain", &runs);
	EXPECT_EQ(sizeAt(0), be_bold_font->Size()) << "the view's font, set above";
	EXPECT_TRUE(text.IsEditable());
	// In a view that is not stylable the range is of no account: naming one character resizes
	// offsets 0 and 4 alike, and the text set next keeps the size.
	text.SetFontAndColor(1, 2, &large, B_FONT_SIZE);
	EXPECT_EQ(sizeAt(0), 20);
	EXPECT_EQ(sizeAt(4), 20);
	text.SetText("later");
	EXPECT_EQ(sizeAt(2), 20);
}

TEST(TextView, AnEditableViewTakesTypingAndOnlyItIsATabStop)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 160));
	// Has B_NAVIGABLE but can be neither edited nor selected, so the flag alone must not make it a
	// tab stop.
	BTextView* readOnly = new BTextView(BRect(10, 20, 60, 40), "readonly", BRect(0, 0, 50, 20),
		B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	readOnly->MakeEditable(false);
	readOnly->MakeSelectable(false);
	readOnly->SetText("fixed");
	// Selectable, as the ".cpp" labels are, but without B_NAVIGABLE.
	BTextView* label = new BTextView(
		BRect(70, 20, 100, 40), "label", BRect(0, 0, 30, 20), B_FOLLOW_NONE, B_WILL_DRAW);
	label->MakeEditable(false);
	label->SetText(".cpp");
	BTextView* editor = new BTextView(BRect(10, 60, 110, 120), "editor", BRect(0, 0, 100, 60),
		B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	editor->SetText("ab");
	window->AddChild(readOnly);
	window->AddChild(label);
	window->AddChild(editor);
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText(".cpp", HeadlessApp::kWait));

	app.Screen().Press(B_TAB);
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(window->CurrentFocus(), editor); });
	// Besides leaving the focus where it is, this Tab must not end up in the text, which is
	// compared in full below.
	app.Screen().Press(B_TAB);  // the only stop
	app.Screen().Type("c");
	// Control characters are not text, typed or among text.
	app.Screen().Press('_', B_CONTROL_KEY);
	// U+0085 in UTF-8, a control character of two bytes, so a check of single bytes below 0x20
	// would miss it.
	app.Screen().Type("\xc2\x85");
	app.Screen().Key(BPrivate::KeyInput{"\x1f\x01\x7f", 0, 0});
	app.Screen().Press(B_ENTER);
	// The last letter is an "e" followed by a combining accent. One backspace has to take both,
	// leaving only the wide character on the line.
	app.Screen().Type("日e\xCC\x81");
	app.Screen().Press(B_BACKSPACE);
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		EXPECT_STREQ(editor->Text(), "abc\n日");
		EXPECT_EQ(editor->CountLines(), 2);
	});
	int column = 0;
	int row = 0;
	ASSERT_TRUE(app.Screen().Find("abc", &column, &row));
	BPrivate::ScreenFrame frame = app.Screen().Frame();
	// Here substr counts bytes: the character takes three of them in UTF-8, though two cells on
	// the screen, hence the cursor at column + 2 below. Using the column as the offset works only
	// while each cell to the left is a single byte.
	EXPECT_EQ(frame.screen.RowText(row + 1).substr(size_t(column), 3), "日");
	EXPECT_EQ(frame.cursorRow, row + 1);
	EXPECT_EQ(frame.cursorColumn, column + 2);

	// Up and Home bring the caret to the start of "abc", so Delete takes the "a".
	app.Screen().Press(B_UP_ARROW);
	app.Screen().Press(B_HOME);
	app.Screen().Press(B_DELETE);
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] { EXPECT_STREQ(editor->Text(), "bc\n日"); });

	// The selectable label takes a click but no typing.
	ASSERT_TRUE(app.Screen().ClickText(".cpp"));
	app.Screen().Type("x");
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		EXPECT_STREQ(label->Text(), ".cpp");
		EXPECT_EQ(window->CurrentFocus(), label);
	});
}

TEST(TextView, EditsLeaveTheLinesAsTheWholeTextLaidOutAfresh)
{
	// Each edit on a view that has laid its lines out, against a view given
	// the edited text whole: the same lines, character for character.
	struct Edit {
		// A byte offset into the text as the earlier edits of the same case left it, not into the
		// original text.
		int32 start;
		int32 removed;
		const char* inserted;
	};
	struct Case {
		const char* what;
		bool wrap;
		const char* text;
		std::vector<Edit> edits;
	};
	// The cases are picked so that an edit changes lines other than its own. Deleting the space at
	// offset 10 of "aaaa bbbbb ccc" makes the word "bbbbbccc", too long to stay behind "aaaa", so
	// the line before the edit changes too. Taking three letters from "bbbbbb" lets the rest move
	// back up behind "aaaa".
	const Case cases[] = {
		{"typing at the end", true, "", {{0, 0, "aaa "}, {4, 0, "bbb "}, {8, 0, "ccc"}}},
		{"a word that grows past the edge moves down", true, "aaa bbb ccc",
			{{7, 0, "xxx"}, {10, 0, "y"}}},
		{"a word that shrinks moves back up", true, "aaaa bbbbbb cc", {{5, 3, ""}}},
		{"joining two words at a break reflows the line before", true, "aaaa bbbbb ccc",
			{{10, 1, ""}}},
		{"a word too long for a line", true, "a bbbbbbbbbbbbbbbbbbbbbbbb c",
			{{2, 1, ""}, {20, 0, " "}, {0, 2, ""}}},
		{"a mark at a line's start joins the character before it", true, "abcdefghijk",
			{{10, 0, "\xcc\x81"}, {10, 2, ""}}},
		{"wide characters at the edge", true, "日本語日本語日本語", {{3, 0, "x"}, {0, 1, ""}}},
		{"newlines put in and taken out", true, "aaa bbb ccc ddd eee",
			{{4, 0, "\n"}, {0, 0, "\n\n"}, {5, 1, ""}, {19, 0, "\n"}}},
		{"a selection across lines replaced", true, "one two three four five six",
			{{2, 17, "X"}, {0, 11, "a much longer text than before"}}},
		{"no wrap", false, "a long line that runs on\nand more",
			{{3, 0, "\n"}, {10, 5, ""}, {0, 0, "x"}}},
		{"lines put in that start where old ones did", false, "\n\na", {{2, 0, "b\n\na"}}},
	};

	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 200, 160));
	// Ten cells wide, both of them.
	BTextView* edited = new BTextView(
		BRect(10, 20, 60, 120), "edited", BRect(0, 0, 50, 100), B_FOLLOW_NONE, B_WILL_DRAW);
	BTextView* fresh = new BTextView(
		BRect(70, 20, 120, 120), "fresh", BRect(0, 0, 50, 100), B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(edited);
	window->AddChild(fresh);
	window->Show();

	// Where each offset's line is, which tells where every line starts.
	auto lines = [](const BTextView* view) {
		std::vector<int32> of;
		for (int32 offset = 0; offset <= view->TextLength(); offset++)
			of.push_back(view->LineAt(offset));
		of.push_back(view->CountLines());
		return of;
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		HeadlessApp::Locked(window, [&] {
			edited->SetWordWrap(c.wrap);
			fresh->SetWordWrap(c.wrap);
			edited->SetText(c.text);
			for (const Edit& edit : c.edits) {
				edited->CountLines();  // laid out before the edit
				// Delete takes an end offset, not a length. Where nothing is removed the range is
				// empty, and the insertion goes in at the same start.
				edited->Delete(edit.start, edit.start + edit.removed);
				edited->Insert(edit.start, edit.inserted, int32(strlen(edit.inserted)));
				fresh->SetText(edited->Text());
				EXPECT_EQ(lines(edited), lines(fresh)) << '"' << edited->Text() << '"';
			}
		});
	}

	// A longer run of edits all over a text of words, in a fixed order.
	uint32 seed = 12345;
	// A linear congruential generator that relies on unsigned wraparound. The shift drops the low
	// bits, whose pattern repeats soonest. The bound must not be 0. As the seed is fixed, a
	// failing step number leads to the same edit on every run.
	auto next = [&](uint32 below) {
		seed = seed * 1103515245u + 12345u;
		return int32((seed >> 8) % below);
	};
	const char* pieces[] = {"word ", "a", "  ", "\n", "longerword", "日本", "e\xcc\x81", "x"};
	HeadlessApp::Locked(window, [&] {
		edited->SetWordWrap(true);
		fresh->SetWordWrap(true);
		edited->SetText("the quick brown fox jumps over the lazy dog");
		for (int step = 0; step < 300; step++) {
			edited->CountLines();
			// Edits start where a character starts, as the keys' do.
			const std::string text = edited->Text();
			// The + 1 lets an edit start at the very end of the text. An offset inside a character
			// is moved back over its continuation bytes (10xxxxxx), so one on the third byte of a
			// three-byte character ends on its first.
			int32 start = next(uint32(text.size()) + 1);
			while (start > 0 && start < int32(text.size())
				&& (static_cast<unsigned char>(text[size_t(start)]) & 0xc0) == 0x80)
				start--;
			if (next(3) == 0) {
				// Takes 0 to 11 bytes, cut off at the end of the text, then moves on to the next
				// character start so that no character is split.
				int32 finish = std::min(int32(text.size()), start + next(12));
				while (finish < int32(text.size())
					&& (static_cast<unsigned char>(text[size_t(finish)]) & 0xc0) == 0x80)
					finish++;
				edited->Delete(start, finish);
			} else {
				// The bound has to match the number of pieces.
				const char* piece = pieces[next(8)];
				edited->Insert(start, piece, int32(strlen(piece)));
			}
			fresh->SetText(edited->Text());
			// An assertion, not an expectation: it leaves the lambda at the first difference,
			// since later steps would build on lines already wrong.
			ASSERT_EQ(lines(edited), lines(fresh))
				<< "step " << step << ": \"" << edited->Text() << '"';
		}
	});
}
