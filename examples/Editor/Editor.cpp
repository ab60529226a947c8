// Editor: a plain text editor. Each document has a window of its own with a
// text view in a scroll view, a File menu (New, Open..., Save, Save As...,
// Close, Quit) and an Edit menu whose items have no target, so that they
// reach the focused text view, and Wrap Lines (off, long lines scroll
// sideways). A document changed since it was last saved
// asks before it is closed. The last window's frame is kept in a settings
// file, where the next window opens.
#include <Alert.h>
#include <Application.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <FilePanel.h>
#include <FindDirectory.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Path.h>
#include <ScrollView.h>
#include <String.h>
#include <TextView.h>
#include <Window.h>

#include <string.h>

enum {
	kNewDocument = 'new ',
	kOpenDocument = 'open',
	kSaveDocument = 'save',
	kSaveDocumentAs = 'svas',
	kWrapLines = 'wrap',
};

const BRect kDefaultFrame(50, 50, 409, 309);

// The settings file: $HOME/config/settings/Trellwick Editor.
BPath SettingsPath()
{
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, true) != B_OK)
		return BPath();
	path.Append("Trellwick Editor");
	return path;
}

BRect LoadFrame()
{
	BFile file(SettingsPath().Path(), B_READ_ONLY);
	BMessage settings;
	BRect frame;
	if (file.InitCheck() != B_OK || settings.Unflatten(&file) != B_OK
		|| settings.FindRect("frame", &frame) != B_OK || !frame.IsValid() || frame.Width() < 100
		|| frame.Height() < 60)
		return kDefaultFrame;
	return frame;
}

void SaveFrame(BRect frame)
{
	BFile file(SettingsPath().Path(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	if (file.InitCheck() != B_OK)
		return;
	BMessage settings;
	settings.AddRect("frame", frame);
	settings.Flatten(&file);
}

void ShowError(const char* what, const char* name, status_t error)
{
	BString text;
	text << "Could not " << what << " \"" << name << "\": " << strerror(error);
	(new BAlert("Editor", text.String(), "OK", NULL, NULL, B_WIDTH_AS_USUAL, B_STOP_ALERT))
		->Go(NULL);
}

// A text view that notes whether its text has changed: every edit, the
// user's and the program's, passes through InsertText and DeleteText.
class EditorView : public BTextView {
public:
	EditorView(BRect frame)
		: BTextView(frame, "text", _TextRectFor(frame), B_FOLLOW_ALL,
			B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE),
		  fModified(false)
	{
		SetDoesUndo(true);
	}

	bool IsModified() const { return fModified; }
	void SetModified(bool modified) { fModified = modified; }

	// The text keeps its margins as the window is resized.
	void FrameResized(float width, float height)
	{
		BTextView::FrameResized(width, height);
		SetTextRect(_TextRectFor(Bounds()));
	}

protected:
	void InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
	{
		BTextView::InsertText(text, length, offset, runs);
		fModified = true;
	}

	void DeleteText(int32 from, int32 to)
	{
		BTextView::DeleteText(from, to);
		fModified = true;
	}

private:
	static BRect _TextRectFor(BRect frame)
	{
		return BRect(0, 0, frame.Width(), frame.Height()).InsetByCopy(4, 2);
	}

	bool fModified;
};

class DocumentWindow : public BWindow {
public:
	// A new document when ref is NULL, else the file's, whose text is
	// given.
	DocumentWindow(BRect frame, const entry_ref* ref, const BString& text)
		: BWindow(frame, "Untitled", B_DOCUMENT_WINDOW, B_QUIT_ON_WINDOW_CLOSE),
		  fSavePanel(NULL),
		  fHasFile(false),
		  fCloseAfterSave(false)
	{
		BMenuBar* menuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 0), "menubar");
		// New, Open and Quit are the application's.
		BMenu* file = new BMenu("File");
		BMenuItem* item = new BMenuItem("New", new BMessage(kNewDocument), 'N');
		item->SetTarget(be_app);
		file->AddItem(item);
		item = new BMenuItem("Open...", new BMessage(kOpenDocument), 'O');
		item->SetTarget(be_app);
		file->AddItem(item);
		file->AddSeparatorItem();
		file->AddItem(new BMenuItem("Save", new BMessage(kSaveDocument), 'S'));
		file->AddItem(new BMenuItem("Save As...", new BMessage(kSaveDocumentAs)));
		file->AddSeparatorItem();
		file->AddItem(new BMenuItem("Close", new BMessage(B_QUIT_REQUESTED), 'W'));
		item = new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q');
		item->SetTarget(be_app);
		file->AddItem(item);
		menuBar->AddItem(file);

		// No targets: the window sends them to its focus view.
		BMenu* edit = new BMenu("Edit");
		edit->AddItem(new BMenuItem("Undo", new BMessage(B_UNDO), 'Z'));
		edit->AddSeparatorItem();
		edit->AddItem(new BMenuItem("Cut", new BMessage(B_CUT), 'X'));
		edit->AddItem(new BMenuItem("Copy", new BMessage(B_COPY), 'C'));
		edit->AddItem(new BMenuItem("Paste", new BMessage(B_PASTE), 'V'));
		edit->AddSeparatorItem();
		edit->AddItem(new BMenuItem("Select All", new BMessage(B_SELECT_ALL), 'A'));
		edit->AddSeparatorItem();
		fWrapItem = new BMenuItem("Wrap Lines", new BMessage(kWrapLines));
		fWrapItem->SetTarget(this);
		fWrapItem->SetMarked(true);
		edit->AddItem(fWrapItem);
		menuBar->AddItem(edit);
		AddChild(menuBar);

		// Unwrapped, long lines scroll sideways.
		BRect area = Bounds();
		area.top = menuBar->Frame().bottom + 1;
		area.right -= B_V_SCROLL_BAR_WIDTH;
		area.bottom -= B_H_SCROLL_BAR_HEIGHT;
		fText = new EditorView(area);
		AddChild(new BScrollView("scroll", fText, B_FOLLOW_ALL, 0, true, true, B_NO_BORDER));

		if (ref != NULL) {
			fRef = *ref;
			fHasFile = true;
			fText->SetText(text.String(), text.Length());
			fText->Select(0, 0);
			SetTitle(ref->name);
		}
		fText->SetModified(false);
		fText->MakeFocus(true);
		SetSizeLimits(160, 10000, 100, 10000);
	}

	~DocumentWindow() { delete fSavePanel; }

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kSaveDocument:
				if (fHasFile)
					_Save(fRef);
				else
					_ShowSavePanel();
				break;
			case kSaveDocumentAs:
				_ShowSavePanel();
				break;
			case kWrapLines:
				fText->SetWordWrap(!fText->DoesWordWrap());
				fWrapItem->SetMarked(fText->DoesWordWrap());
				break;
			case B_SAVE_REQUESTED: {
				entry_ref directory;
				const char* name = NULL;
				if (message->FindRef("directory", &directory) != B_OK
					|| message->FindString("name", &name) != B_OK)
					break;
				BDirectory folder(&directory);
				BEntry entry(&folder, name);
				entry_ref ref;
				if (entry.GetRef(&ref) == B_OK && _Save(ref) && fCloseAfterSave)
					PostMessage(B_QUIT_REQUESTED);
				fCloseAfterSave = false;
				break;
			}
			case B_CANCEL:
				fCloseAfterSave = false;
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

	// A changed document asks first: Cancel keeps it open, Save saves it
	// (through the save panel when it has no file yet) and then closes.
	bool QuitRequested()
	{
		if (fText->IsModified()) {
			BString question;
			question << "Save changes to the document \"" << Title() << "\"?";
			BAlert* alert = new BAlert("Editor", question.String(), "Cancel", "Don't save", "Save",
				B_WIDTH_AS_USUAL, B_WARNING_ALERT);
			alert->SetShortcut(0, B_ESCAPE);
			alert->SetShortcut(1, 'd');
			const int32 choice = alert->Go();
			if (choice != 1 && choice != 2)
				return false;
			if (choice == 2) {
				if (!fHasFile) {
					fCloseAfterSave = true;
					_ShowSavePanel();
					return false;
				}
				if (!_Save(fRef))
					return false;
			}
		}
		SaveFrame(Frame());
		return true;
	}

private:
	void _ShowSavePanel()
	{
		if (fSavePanel == NULL) {
			BMessenger self(this);
			fSavePanel = new BFilePanel(B_SAVE_PANEL, &self);
		}
		fSavePanel->SetSaveText(Title());
		fSavePanel->Show();
	}

	// Writes the text beside the file first and then puts it in the file's
	// place, so that a failed write leaves the old file as it was.
	bool _Save(const entry_ref& ref)
	{
		BEntry target(&ref);
		BDirectory folder;
		status_t status = target.GetParent(&folder);
		BString partName(ref.name);
		partName << ".part";
		if (status == B_OK) {
			BFile part(&folder, partName.String(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
			status = part.InitCheck();
			if (status == B_OK) {
				const ssize_t written = part.Write(fText->Text(), fText->TextLength());
				if (written < 0)
					status = written;
				else if (written != fText->TextLength())
					status = B_IO_ERROR;
			}
		}
		if (status == B_OK) {
			BEntry part(&folder, partName.String());
			status = part.Rename(ref.name, true);
			if (status != B_OK)
				part.Remove();
		} else {
			BEntry(&folder, partName.String()).Remove();
		}
		if (status != B_OK) {
			ShowError("save", ref.name, status);
			return false;
		}
		fRef = ref;
		fHasFile = true;
		SetTitle(ref.name);
		fText->SetModified(false);
		return true;
	}

	EditorView* fText;
	BMenuItem* fWrapItem;
	BFilePanel* fSavePanel;
	entry_ref fRef;
	bool fHasFile;
	bool fCloseAfterSave;  // a Save chosen in the alert waits for the panel
};

class EditorApp : public BApplication {
public:
	EditorApp()
		: BApplication("application/x-vnd.Trellwick-Editor"),
		  fOpenPanel(NULL),
		  fNextFrame(LoadFrame()),
		  fWindowsOpened(0)
	{
	}

	~EditorApp() { delete fOpenPanel; }

	void ArgvReceived(int32 argc, char** argv)
	{
		for (int32 i = 1; i < argc; i++) {
			BEntry entry(argv[i], true);
			entry_ref ref;
			if (entry.GetRef(&ref) == B_OK)
				_Open(&ref);
		}
	}

	void RefsReceived(BMessage* message)
	{
		entry_ref ref;
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
			_Open(&ref);
	}

	void ReadyToRun()
	{
		if (fWindowsOpened == 0)
			_NewWindow(NULL, BString());
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kNewDocument:
				_NewWindow(NULL, BString());
				break;
			case kOpenDocument:
				if (fOpenPanel == NULL)
					fOpenPanel = new BFilePanel(B_OPEN_PANEL);
				fOpenPanel->Show();
				break;
			default:
				BApplication::MessageReceived(message);
		}
	}

private:
	// A window for the file, once its text is read; a file that cannot be
	// read says why.
	void _Open(const entry_ref* ref)
	{
		BFile file(ref, B_READ_ONLY);
		status_t status = file.InitCheck();
		off_t size = 0;
		if (status == B_OK)
			status = file.GetSize(&size);
		BString text;
		if (status == B_OK && size > 0) {
			char* buffer = text.LockBuffer(int32(size));
			const ssize_t read = file.Read(buffer, size_t(size));
			text.UnlockBuffer(read > 0 ? int32(read) : 0);
			if (read < 0)
				status = read;
		}
		if (status != B_OK) {
			ShowError("open", ref->name, status);
			return;
		}
		_NewWindow(ref, text);
	}

	void _NewWindow(const entry_ref* ref, const BString& text)
	{
		(new DocumentWindow(fNextFrame, ref, text))->Show();
		fNextFrame.OffsetBy(20, 20);
		fWindowsOpened++;
	}

	BFilePanel* fOpenPanel;
	BRect fNextFrame;
	int32 fWindowsOpened;
};

int main()
{
	EditorApp app;
	app.Run();
	return 0;
}
