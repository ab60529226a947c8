// Notes: a list of notes on the left, in a scroll view, and the selected
// note's text on the right. The selection is kept in a settings file (a
// flattened message in the user's settings folder), so the program opens
// where it was left.
#include <Application.h>
#include <File.h>
#include <FindDirectory.h>
#include <ListView.h>
#include <Message.h>
#include <Path.h>
#include <ScrollView.h>
#include <StringView.h>
#include <Window.h>

namespace {

const uint32 kSelected = 'nsel';

struct Note {
	const char* title;
	const char* text;
};

// A note's place in this table is also its index in the list and the number saved in the settings
// file, so reordering the rows makes an existing file point to another note.
const Note kNotes[] = {
	{"Groceries", "Milk, bread, apples."},
	{"Call back", "The garage, about the brakes."},
	{"Books", "Return the two library books."},
	{"Garden", "Water the tomatoes at six."},
	{"Birthday", "Anna's on Friday: a card."},
};
const int32 kNoteCount = int32(sizeof kNotes / sizeof kNotes[0]);

// The settings file: $HOME/config/settings/Trellwick Notes.
BPath SettingsPath()
{
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, true) != B_OK)
		return BPath();
	path.Append("Trellwick Notes");
	return path;
}

int32 LoadSelection()
{
	BFile file(SettingsPath().Path(), B_READ_ONLY);
	BMessage settings;
	int32 selection = 0;
	if (file.InitCheck() == B_OK && settings.Unflatten(&file) == B_OK)
		settings.FindInt32("selection", &selection);
	// With six notes, 0 to 5 pass, while a saved 6 or -1 gives 0, as does a file that is missing
	// or cannot be read. The result can therefore index kNotes.
	return selection >= 0 && selection < kNoteCount ? selection : 0;
}

void SaveSelection(int32 selection)
{
	BFile file(SettingsPath().Path(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	// Without a file the selection is simply not kept, and the program goes on.
	if (file.InitCheck() != B_OK)
		return;
	BMessage settings;
	settings.AddInt32("selection", selection);
	settings.Flatten(&file);
}

class NotesWindow : public BWindow {
public:
	NotesWindow()
		: BWindow(BRect(100, 100, 439, 259), "Notes", B_TITLED_WINDOW, B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);

		fList = new BListView(BRect(10, 10, 129, 139), "notes", B_SINGLE_SELECTION_LIST,
			B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM);
		for (const Note& note : kNotes)
			fList->AddItem(new BStringItem(note.title));
		fList->SetSelectionMessage(new BMessage(kSelected));
		panel->AddChild(
			new BScrollView("scroll", fList, B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, 0, false, true));

		fDetail = new BStringView(BRect(160, 10, 329, 29), "detail", "", B_FOLLOW_LEFT_RIGHT);
		panel->AddChild(fDetail);

		// The list is in the window and has its message by now, so this selection is reported like
		// one made by the user, and MessageReceived fills in the detail text, which starts empty.
		fList->Select(LoadSelection());
		fList->MakeFocus(true);
	}

	~NotesWindow() override
	{
		// The list view does not own its items, so they are deleted here, before the base
		// destructor deletes the view itself. Going from the last item down keeps the remaining
		// indexes valid.
		for (int32 i = fList->CountItems() - 1; i >= 0; i--)
			delete fList->RemoveItem(i);
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kSelected) {
			BWindow::MessageReceived(message);
			return;
		}
		const int32 selection = fList->CurrentSelection();
		fDetail->SetText(selection >= 0 ? kNotes[selection].text : "");
		// The index is negative when nothing is selected: the text is then cleared, but the file
		// keeps the last note chosen.
		if (selection >= 0)
			SaveSelection(selection);
	}

private:
	BListView* fList;
	BStringView* fDetail;
};

class NotesApp : public BApplication {
public:
	NotesApp()
		: BApplication("application/x-vnd.Trellwick-Notes")
	{
	}

	void ReadyToRun() override { (new NotesWindow())->Show(); }
};

}  // namespace

int main()
{
	NotesApp app;
	app.Run();
	return 0;
}
