// Cut, copy, paste and select all in text views and text controls: the
// window's Alt-X, Alt-C, Alt-V and Alt-A reach the focus view, which goes
// through be_clipboard's text; and the application's own shortcuts for
// those keys take their place.
#include <Application.h>
#include <Clipboard.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <TextControl.h>
#include <TextView.h>
#include <TypeConstants.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "RuntimeFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

enum { kEdited = 'ccEd', kModified = 'ccMd', kOwnCopy = 'ccOC', kOwnPaste = 'ccOP' };

// The clipboard's text, or nullopt if it cannot be locked or holds no text/plain, which keeps "no
// text" apart from an empty string.
std::optional<std::string> ClipboardText()
{
	if (!be_clipboard->Lock())
		return std::nullopt;
	const void* data = nullptr;
	ssize_t length = 0;
	std::optional<std::string> text;
	// The data comes with a length and need not end in a zero byte. It belongs to the clipboard's
	// message, so it is copied before the lock is given up.
	if (be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &length) == B_OK)
		text = std::string(static_cast<const char*>(data), size_t(length));
	be_clipboard->Unlock();
	return text;
}

// Replaces the whole clip: Clear drops the old data, and the new text counts for others only once
// Commit has sent it. A failed ASSERT here leaves this function only, not the test that called it.
void PutClipboardText(const std::string& text)
{
	ASSERT_TRUE(be_clipboard->Lock());
	be_clipboard->Clear();
	be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text.data(), ssize_t(text.size()));
	EXPECT_EQ(be_clipboard->Commit(), B_OK);
	be_clipboard->Unlock();
}

// Two editable text views, a read-only one and a text control, in a
// window of their own, with the clipboards in a folder of the test's.
class CutCopyPasteTest : public ::testing::Test {
protected:
	// Fills the views before the window is shown, while no window thread can be using them. The
	// check is an EXPECT because gtest's ASSERT macros return, which a constructor does not allow.
	CutCopyPasteTest()
	{
		source->SetText("Hello world");
		target->SetText("Say: ");
		reader->SetText("Read me");
		reader->MakeEditable(false);
		field->SetModificationMessage(new BMessage(kModified));
		window->AddChild(source);
		window->AddChild(target);
		window->AddChild(reader);
		window->AddChild(field);
		window->Show();
		EXPECT_TRUE(app.Screen().WaitForText("Hello world", HeadlessApp::kWait));
	}

	// Alt and the letter, handled.
	void Command(char key)
	{
		app.Screen().Press(key, B_COMMAND_KEY);
		ASSERT_TRUE(window->Sync());
	}

	// Copies the text under the window's lock, since Text() points into a buffer that the window's
	// thread may change.
	std::string TextOf(BTextView* view)
	{
		std::string text;
		HeadlessApp::Locked(window, [&] { text = view->Text(); });
		return text;
	}

	std::string FieldText()
	{
		std::string text;
		HeadlessApp::Locked(window, [&] { text = field->Text(); });
		return text;
	}

	// The order of these members matters: the folder is there before the application starts and
	// outlives it, and the application exists before any window or view is made.
	RuntimeFolder runtime;
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 400, 200), "Editing");
	BTextView* source = new BTextView(
		BRect(0, 0, 199, 39), "source", BRect(0, 0, 199, 39), B_FOLLOW_NONE, B_WILL_DRAW);
	BTextView* target = new BTextView(
		BRect(0, 40, 199, 79), "target", BRect(0, 0, 199, 39), B_FOLLOW_NONE, B_WILL_DRAW);
	BTextView* reader = new BTextView(
		BRect(0, 80, 199, 119), "reader", BRect(0, 0, 199, 39), B_FOLLOW_NONE, B_WILL_DRAW);
	BTextControl* field
		= new BTextControl(BRect(0, 120, 199, 139), "field", "Field", "", new BMessage(kEdited));
};

}  // namespace

TEST_F(CutCopyPasteTest, TextGoesFromOneViewToAnotherThroughTheClipboard)
{
	struct Step {
		const char* what;
		BTextView* focus;
		int32 start;  // selected before the key
		int32 finish;
		char key;
		const char* source;
		const char* target;
		const char* clipboard;
		int32 selectionStart;  // the focus view's after it
		int32 selectionEnd;
	};
	// Each row starts from the texts and the clip the row before left. In the third, "world"
	// replaces the "Say" of "Say: world", giving "world: world" with the caret at 5; the cut of 0
	// to 6 then takes "Hello " and leaves "world" in the source.
	const Step steps[] = {
		{"copy", source, 6, 11, 'c', "Hello world", "Say: ", "world", 6, 11},
		{"paste at the caret", target, 5, 5, 'v', "Hello world", "Say: world", "world", 10, 10},
		{"paste over a selection", target, 0, 3, 'v', "Hello world", "world: world", "world", 5, 5},
		{"cut", source, 0, 6, 'x', "world", "world: world", "Hello ", 0, 0},
		{"copy with nothing selected keeps the clip", source, 2, 2, 'c', "world", "world: world",
			"Hello ", 2, 2},
		{"select all", source, 1, 1, 'a', "world", "world: world", "Hello ", 0, 5},
		{"cut it all", source, 0, 5, 'x', "", "world: world", "world", 0, 0},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		// Focus and selection are set under one lock, so the key that follows finds both in place.
		HeadlessApp::Locked(window, [&] {
			step.focus->MakeFocus();
			step.focus->Select(step.start, step.finish);
		});
		Command(step.key);
		EXPECT_EQ(TextOf(source), step.source);
		EXPECT_EQ(TextOf(target), step.target);
		EXPECT_EQ(ClipboardText(), step.clipboard);
		HeadlessApp::Locked(window, [&] {
			int32 start = -1;
			int32 finish = -1;
			step.focus->GetSelection(&start, &finish);
			EXPECT_EQ(start, step.selectionStart);
			EXPECT_EQ(finish, step.selectionEnd);
		});
	}
	// Lines stay lines in a text view.
	PutClipboardText("one\ntwo");
	HeadlessApp::Locked(window, [&] {
		target->MakeFocus();
		target->SelectAll();
	});
	Command('v');
	EXPECT_EQ(TextOf(target), "one\ntwo");
	HeadlessApp::Locked(window, [&] { EXPECT_EQ(target->CountLines(), 2); });
}

TEST_F(CutCopyPasteTest, AReadOnlyViewCopiesButNeitherCutsNorTakesAPaste)
{
	HeadlessApp::Locked(window, [&] {
		reader->MakeFocus();
		reader->Select(0, 4);
	});
	Command('x');
	// Cutting from a read-only view still puts the selection on the clipboard; only the removal is
	// left out.
	EXPECT_EQ(ClipboardText(), "Read");
	EXPECT_EQ(TextOf(reader), "Read me");
	PutClipboardText("pasted");
	Command('v');
	EXPECT_EQ(TextOf(reader), "Read me");
	HeadlessApp::Locked(window, [&] {
		EXPECT_FALSE(reader->AcceptsPaste(be_clipboard));
		EXPECT_TRUE(source->AcceptsPaste(be_clipboard));
	});
	// A clipboard without text has nothing to paste.
	ASSERT_TRUE(be_clipboard->Lock());
	be_clipboard->Clear();
	// The clip is not empty, it just has no text, so AcceptsPaste must look for the type and not
	// for data of some kind.
	be_clipboard->Data()->AddInt32("number", 1);
	ASSERT_EQ(be_clipboard->Commit(), B_OK);
	be_clipboard->Unlock();
	HeadlessApp::Locked(window, [&] {
		EXPECT_FALSE(source->AcceptsPaste(be_clipboard));
		source->MakeFocus();
		// With "Hello" selected, a paste that removed the selection before finding no text would
		// leave " world".
		source->Select(0, 5);
	});
	Command('v');
	EXPECT_EQ(TextOf(source), "Hello world");
}

TEST_F(CutCopyPasteTest, LinesPastedIntoATextControlBecomeOneLine)
{
	struct Case {
		const char* clipboard;
		const char* shows;
	};
	// A break or a tab inside the text becomes a space, with "\r\n" as one break and not two.
	// Breaks at either end go without a trace, other control characters are dropped, and
	// multi-byte characters stay whole.
	const Case cases[] = {
		{"first\nsecond", "first second"},
		{"one\r\ntwo\rthree", "one two three"},
		{"a copied line\n", "a copied line"},
		{"\n\nafter blank lines", "after blank lines"},
		{"tab\tseparated", "tab separated"},
		{"bell\x07 rung", "bell rung"},
		{"h\xc3\xa9llo \xe6\x97\xa5\n", "h\xc3\xa9llo \xe6\x97\xa5"},
	};
	HeadlessApp::Locked(window, [&] { field->MakeFocus(); });
	for (const Case& c : cases) {
		SCOPED_TRACE(c.clipboard);
		HeadlessApp::Locked(window, [&] { field->SetText(""); });
		PutClipboardText(c.clipboard);
		// Taken after the field is emptied and just before the key, as the base for this row's
		// count.
		const int modified = window->Count(kModified);
		Command('v');
		EXPECT_EQ(FieldText(), c.shows);
		// An edit by the user, as typing is.
		EXPECT_EQ(window->Count(kModified), modified + 1);
	}
	// Nothing but line breaks adds nothing, and posts nothing.
	HeadlessApp::Locked(window, [&] { field->SetText(""); });
	// Once the breaks are dropped no text is left, so the paste counts as no edit.
	PutClipboardText("\r\n");
	const int modified = window->Count(kModified);
	Command('v');
	EXPECT_EQ(FieldText(), "");
	EXPECT_EQ(window->Count(kModified), modified);
}

TEST_F(CutCopyPasteTest, ATextControlCutsCopiesAndSelectsAll)
{
	HeadlessApp::Locked(window, [&] {
		field->MakeFocus();
		field->SetText("Hello world");
	});
	// SetText leaves the caret at the end with nothing selected.
	Command('c');
	// Nothing has been put on this test's clipboard yet, and a copy without a selection leaves it
	// that way.
	EXPECT_EQ(ClipboardText(), std::nullopt);
	Command('a');
	Command('c');
	EXPECT_EQ(ClipboardText(), "Hello world");
	EXPECT_EQ(FieldText(), "Hello world");
	// Typing replaces what Alt-A selected.
	app.Screen().Type("Bye");
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(FieldText(), "Bye");
	Command('a');
	Command('x');
	EXPECT_EQ(FieldText(), "");
	EXPECT_EQ(ClipboardText(), "Bye");
	// The first paste leaves the caret behind "Bye", so the second adds to it instead of replacing
	// it.
	Command('v');
	Command('v');
	EXPECT_EQ(FieldText(), "ByeBye");
}

TEST_F(CutCopyPasteTest, TheApplicationsShortcutsForTheKeysComeFirst)
{
	BMenuBar* bar = new BMenuBar(BRect(0, 180, 399, 199), "bar");
	BMenu* edit = new BMenu("Edit");
	// The shortcut is given as a capital, yet the plain 'v' that Command sends matches it.
	edit->AddItem(new BMenuItem("Paste special", new BMessage(kOwnPaste), 'V'));
	bar->AddItem(edit);
	HeadlessApp::Locked(window, [&] {
		window->AddChild(bar);
		window->AddShortcut('C', B_COMMAND_KEY, new BMessage(kOwnCopy));
		source->MakeFocus();
		source->Select(0, 5);
	});
	PutClipboardText("before");
	Command('c');
	Command('v');
	EXPECT_EQ(window->Count(kOwnCopy), 1);
	EXPECT_EQ(window->Count(kOwnPaste), 1);
	// The clip and the text are both unchanged, so the built-in copy and paste did not run beside
	// the application's own.
	EXPECT_EQ(ClipboardText(), "before");
	EXPECT_EQ(TextOf(source), "Hello world");
	// Alt-X is still the window's.
	Command('x');
	EXPECT_EQ(ClipboardText(), "Hello");
	EXPECT_EQ(TextOf(source), " world");
}

// An Edit menu whose items have no target: each goes to the window's
// preferred handler, its focus view, by the item's shortcut as by the item.
TEST_F(CutCopyPasteTest, AnEditMenuWithNoTargetReachesTheFocusedView)
{
	BMenuBar* bar = new BMenuBar(BRect(0, 180, 399, 199), "bar");
	BMenu* edit = new BMenu("Edit");
	BMenuItem* cut = new BMenuItem("Cut", new BMessage(B_CUT), 'X');
	BMenuItem* copy = new BMenuItem("Copy", new BMessage(B_COPY), 'C');
	BMenuItem* paste = new BMenuItem("Paste", new BMessage(B_PASTE), 'V');
	BMenuItem* all = new BMenuItem("Select all", new BMessage(B_SELECT_ALL), 'A');
	for (BMenuItem* item : {cut, copy, paste, all})
		edit->AddItem(item);
	bar->AddItem(edit);
	HeadlessApp::Locked(window, [&] { window->AddChild(bar); });

	struct Step {
		const char* what;
		BTextView* focus;
		int32 start;
		int32 finish;
		char key;  // by the shortcut, or by the item with none
		// If set, the item is invoked and the key is not used.
		BMenuItem* item;
		const char* source;
		const char* target;
		const char* clipboard;
	};
	// The rows run on from each other. The last has -1 for its selection, which keeps the one
	// "Select all" made, 0 to 10 of "Say: Hello", so the cut empties the target.
	const Step steps[] = {
		{"copy by the shortcut", source, 0, 5, 'c', nullptr, "Hello world", "Say: ", "Hello"},
		{"paste by the item", target, 5, 5, 0, paste, "Hello world", "Say: Hello", "Hello"},
		{"cut by the shortcut", source, 5, 11, 'x', nullptr, "Hello", "Say: Hello", " world"},
		{"select all by the item, then cut", target, 2, 2, 0, all, "Hello", "Say: Hello", " world"},
		{"cut by the item", target, -1, -1, 0, cut, "Hello", "", "Say: Hello"},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		HeadlessApp::Locked(window, [&] {
			step.focus->MakeFocus();
			if (step.start >= 0)
				step.focus->Select(step.start, step.finish);
		});
		if (step.item != nullptr) {
			// Invoke only posts the message, so the Sync after it is what makes sure the view has
			// acted.
			HeadlessApp::Locked(window, [&] { EXPECT_EQ(step.item->Invoke(), B_OK); });
			ASSERT_TRUE(window->Sync());
		} else {
			Command(step.key);
		}
		EXPECT_EQ(TextOf(source), step.source);
		EXPECT_EQ(TextOf(target), step.target);
		EXPECT_EQ(ClipboardText(), step.clipboard);
	}
}
