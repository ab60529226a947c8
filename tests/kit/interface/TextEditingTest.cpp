// The editing that BTextView and a BTextControl's field share: the hooks
// every edit goes through, undo, the limits on what the user types, and the
// field being a real text view of the control's.
#include <AppDefs.h>
#include <TextControl.h>
#include <TextView.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every change that reaches the hooks, and lets them through.
class WatchedTextView : public BTextView {
public:
	WatchedTextView()
		: BTextView(BRect(0, 0, 199, 59), "watched", BRect(0, 0, 199, 59), B_FOLLOW_NONE,
			B_WILL_DRAW | B_NAVIGABLE)
	{
	}

	// An entry is "+offset:text" or "-from:to", where the byte at "to" is not deleted. SetText
	// adds entries too, and nothing clears the list between steps.
	std::vector<std::string> changes;

protected:
	void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs) override
	{
		// Built from the length, since the text need not end there with a null. The call to the
		// base class is what changes the text; without it the edit would be recorded but not made.
		changes.push_back("+" + std::to_string(offset) + ":" + std::string(text, size_t(length)));
		BTextView::InsertText(text, length, offset, runs);
	}
	void DeleteText(int32 fromOffset, int32 toOffset) override
	{
		changes.push_back("-" + std::to_string(fromOffset) + ":" + std::to_string(toOffset));
		BTextView::DeleteText(fromOffset, toOffset);
	}
};

// A window with one watched view that has the focus from the start, so no Tab is needed. Type and
// Press wait for the window after each call, so a test can read the result at once.
struct Editor {
	HeadlessApp& app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 200));
	WatchedTextView* view = new WatchedTextView();

	explicit Editor(HeadlessApp& running)
		: app(running)
	{
		window->AddChild(view);
		window->Show();
		HeadlessApp::Locked(window, [&] { view->MakeFocus(true); });
	}

	void Type(const char* text)
	{
		app.Screen().Type(text);
		EXPECT_TRUE(window->Sync());
	}
	void Press(char key, int32 modifiers = 0)
	{
		app.Screen().Press(key, modifiers);
		EXPECT_TRUE(window->Sync());
	}
	std::string Text()
	{
		std::string text;
		HeadlessApp::Locked(window, [&] { text = view->Text(); });
		return text;
	}
	template <typename Function>
	void Locked(Function function)
	{
		HeadlessApp::Locked(window, function);
	}
};

}  // namespace

TEST(TextEditing, EveryEditGoesThroughTheHooks)
{
	HeadlessApp app;
	Editor editor(app);
	editor.Locked([&] {
		editor.view->SetText("abc");
		// The text goes from "abc" to "aXYbc", then "XYbc" once the "a" is deleted. Typing "z"
		// over the selected "XY" gives "zbc", and Backspace leaves "bc".
		editor.view->Insert(1, "XY", 2);
		editor.view->Delete(0, 1);
		editor.view->Select(0, 2);
	});
	editor.Type("z");           // replaces the selection
	editor.Press(B_BACKSPACE);  // and takes that back out
	editor.Locked([&] {
		EXPECT_STREQ(editor.view->Text(), "bc");
		// Replacing a selection reaches the hooks as two changes, the deletion first. SetText on
		// the empty view reports no deletion.
		const std::vector<std::string> expected
			= {"+0:abc", "+1:XY", "-0:1", "-0:2", "+0:z", "-0:1"};
		EXPECT_EQ(editor.view->changes, expected);
		char buffer[8];
		// Asks for five bytes where only one is left after offset 1.
		editor.view->GetText(1, 5, buffer);
		EXPECT_STREQ(buffer, "c") << "GetText stops at the end";
		EXPECT_EQ(editor.view->ByteAt(0), 'b');
		EXPECT_EQ(editor.view->ByteAt(9), 0);
	});
}

TEST(TextEditing, UndoTakesTheLastEditBackAndASecondOneMakesItAgain)
{
	struct Case {
		const char* what;
		const char* text;
		int32 selectStart;
		int32 selectEnd;
		std::vector<std::string> keys;  // typed text, or one control byte
		const char* edited;
		const char* undone;
	};
	const Case cases[] = {
		{"a run of typing is one edit", "one", 3, 3, {" two", " three"}, "one two three", "one"},
		{"typing over a selection brings it back", "one two", 4, 7, {"2"}, "one 2", "one two"},
		{"a deletion comes back", "abc", 3, 3, {"\b"}, "ab", "abc"},
	};
	HeadlessApp app;
	Editor editor(app);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		editor.Locked([&] {
			editor.view->SetDoesUndo(true);
			editor.view->SetText(c.text);
			editor.view->Select(c.selectStart, c.selectEnd);
		});
		for (const std::string& key : c.keys) {
			// A control byte such as "\b" goes in as a key press, longer strings and printable
			// characters as typing.
			if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 0x20)
				editor.Press(key[0]);
			else
				editor.Type(key.c_str());
		}
		EXPECT_EQ(editor.Text(), c.edited);
		// The first undo comes as a posted message and needs the Sync after it; the second is a
		// direct call, so both ways in are covered. The second one undoes the undo, which brings
		// the edited text back.
		editor.Locked([&] { editor.window->PostMessage(B_UNDO, editor.view); });
		ASSERT_TRUE(editor.window->Sync());
		EXPECT_EQ(editor.Text(), c.undone);
		editor.Locked([&] { editor.view->Undo(nullptr); });
		EXPECT_EQ(editor.Text(), c.edited);
	}

	// Without undo, nothing comes back.
	editor.Locked([&] {
		editor.view->SetDoesUndo(false);
		editor.view->SetText("kept");
	});
	editor.Type("!");
	editor.Locked([&] { editor.view->Undo(nullptr); });
	EXPECT_EQ(editor.Text(), "kept!");
}

TEST(TextEditing, LimitsHoldWhatTheUserTypesAndPastesNotWhatTheProgramSets)
{
	HeadlessApp app;
	Editor editor(app);
	editor.Locked([&] {
		// The limit counts bytes, not characters: "日" and "本" take three each in UTF-8.
		editor.view->SetMaxBytes(6);
		editor.view->DisallowChar('x');
		editor.view->DisallowChar(0x65e5);  // 日
		editor.view->SetText("");
	});
	// A refused character is skipped by itself; the rest of the run still goes in.
	editor.Type("axbx日c");
	EXPECT_EQ(editor.Text(), "abc");
	// Only whole characters, up to the limit.
	editor.Type("d日本");
	EXPECT_EQ(editor.Text(), "abcd") << "日 is refused; 本 does not fit in the two bytes left";
	// Two bytes fill the limit exactly, so a text of six bytes is still allowed.
	editor.Type("ef");
	EXPECT_EQ(editor.Text(), "abcdef");
	editor.Locked([&] {
		editor.view->AllowChar('x');
		editor.view->SetMaxBytes(100);
		editor.view->SetText("the program sets x and more than six");
		EXPECT_EQ(editor.view->MaxBytes(), 100);
	});
	// Goes in now that AllowChar has lifted the refusal and the limit is 100.
	editor.Type("x");
	EXPECT_EQ(editor.Text(), "the program sets x and more than sixx");
}

TEST(TextEditing, ATextControlsFieldIsItsTextView)
{
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 100));
	BTextControl* control
		= new BTextControl(BRect(10, 20, 200, 40), "name", "Name", "init", new BMessage('edit'));
	control->SetModificationMessage(new BMessage('modi'));
	window->AddChild(control);
	window->Show();

	// The control's own child, so it is not deleted here; limits and undo set on it apply to what
	// is typed in the control.
	BTextView* field = control->TextView();
	ASSERT_NE(field, nullptr);
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(field->Parent(), control);
		EXPECT_STREQ(field->Text(), "init");
		field->SetMaxBytes(6);
		field->DisallowChar('-');
		field->SetDoesUndo(true);
	});
	// Selects "init", so the first letter typed replaces it.
	app.Screen().Press(B_TAB);
	// The dashes are refused, "a" to "f" fill the six bytes, and "g" and "h" no longer fit. What
	// is refused posts no message, hence six and not ten.
	app.Screen().Type("a-b-cdefgh");
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(window->CurrentFocus(), static_cast<BView*>(field));
		EXPECT_STREQ(control->Text(), "abcdef");
		EXPECT_EQ(window->Count('modi'), 6) << "one for each character that went in";
		EXPECT_EQ(window->Count('edit'), 0);
	});
	app.Screen().Press(B_ENTER);
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(window->Count('edit'), 1);
		EXPECT_STREQ(control->Text(), "abcdef") << "Enter is no new line";
		// The six letters are one run of typing, so a single undo removes them and restores the
		// text they replaced.
		field->Undo(nullptr);
		EXPECT_STREQ(control->Text(), "init");
	});
}
