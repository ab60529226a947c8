// ToDo: a list of things to do. A text field adds them, a button (or Enter,
// or a double click on the item) checks them done and undone, another
// removes them, and an item dragged with the mouse moves to where it is
// dropped. The list and the window's frame are kept in a settings file, so
// the program opens as it was left.
#include <Application.h>
#include <Button.h>
#include <File.h>
#include <FindDirectory.h>
#include <ListView.h>
#include <Message.h>
#include <Path.h>
#include <ScrollView.h>
#include <TextControl.h>
#include <Window.h>

enum {
	kAdd = 'add ',
	kToggle = 'togl',
	kRemove = 'rmov',
	kListChanged = 'chgd',
	kDraggedItem = 'drgi',
};

const BRect kDefaultFrame(80, 60, 379, 319);

// The settings file: $HOME/config/settings/Trellwick ToDo.
BPath SettingsPath()
{
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, true) != B_OK)
		return BPath();
	path.Append("Trellwick ToDo");
	return path;
}

// A thing to do, with a box that is checked once it is done.
class ToDoItem : public BStringItem {
public:
	ToDoItem(const char* text, bool done)
		: BStringItem(text),
		  fDone(done)
	{
	}

	bool IsDone() const { return fDone; }
	void SetDone(bool done) { fDone = done; }

	// The text after room for the check mark, which a done item shows.
	void DrawItem(BView* owner, BRect frame, bool complete)
	{
		const float room = owner->StringWidth("\xe2\x9c\x93 ");
		BRect text = frame;
		text.left += room;
		BStringItem::DrawItem(owner, text, complete);

		owner->PushState();
		owner->SetHighColor(owner->LowColor());
		owner->FillRect(BRect(frame.left, frame.top, text.left - 1, frame.bottom));
		if (fDone) {
			font_height height;
			owner->GetFontHeight(&height);
			owner->SetHighColor(0, 128, 0);
			owner->DrawString("\xe2\x9c\x93",
				BPoint(frame.left + owner->StringWidth(" "),
					floorf((frame.top + frame.bottom + 1 + height.ascent - height.descent) / 2)));
		}
		owner->PopState();
	}

private:
	bool fDone;
};

// The list, whose items are dragged to another place in it.
class ToDoListView : public BListView {
public:
	ToDoListView(BRect frame)
		: BListView(frame, "list", B_SINGLE_SELECTION_LIST, B_FOLLOW_ALL)
	{
	}

	void KeyDown(const char* bytes, int32 numBytes)
	{
		if (numBytes == 1 && bytes[0] == B_DELETE)
			Window()->PostMessage(kRemove);
		else
			BListView::KeyDown(bytes, numBytes);
	}

	void MessageReceived(BMessage* message)
	{
		int32 from;
		if (message->what != kDraggedItem || !message->WasDropped()
			|| message->FindInt32("index", &from) != B_OK) {
			BListView::MessageReceived(message);
			return;
		}
		// Below the last item is the end of the list.
		int32 to = IndexOf(ConvertFromScreen(message->DropPoint()));
		if (to < 0)
			to = CountItems() - 1;
		if (to != from && MoveItem(from, to)) {
			Select(to);
			Window()->PostMessage(kListChanged);
		}
	}

protected:
	bool InitiateDrag(BPoint, int32 index, bool)
	{
		BMessage message(kDraggedItem);
		message.AddInt32("index", index);
		DragMessage(&message, ItemFrame(index));
		return true;
	}
};

class ToDoWindow : public BWindow {
public:
	ToDoWindow(BRect frame)
		: BWindow(frame, "ToDo", B_TITLED_WINDOW, B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);

		const float right = Bounds().right - 10;
		BButton* add = new BButton(
			BRect(right - 59, 10, right, 29), "add", "Add", new BMessage(kAdd), B_FOLLOW_RIGHT);
		panel->AddChild(add);
		fEntry = new BTextControl(BRect(10, 10, right - 70, 29), "entry", "New:", "",
			new BMessage(kAdd), B_FOLLOW_LEFT_RIGHT);
		fEntry->SetDivider(fEntry->StringWidth("New:") + 8);
		panel->AddChild(fEntry);

		const float bottom = Bounds().bottom - 10;
		fList = new ToDoListView(BRect(12, 42, right - B_V_SCROLL_BAR_WIDTH - 2, bottom - 32));
		fList->SetInvocationMessage(new BMessage(kToggle));
		panel->AddChild(new BScrollView("scroll", fList, B_FOLLOW_ALL, 0, false, true));

		panel->AddChild(new BButton(BRect(10, bottom - 19, 109, bottom), "done", "Done",
			new BMessage(kToggle), B_FOLLOW_LEFT | B_FOLLOW_BOTTOM));
		panel->AddChild(new BButton(BRect(120, bottom - 19, 219, bottom), "remove", "Remove",
			new BMessage(kRemove), B_FOLLOW_LEFT | B_FOLLOW_BOTTOM));

		_Load();
		SetSizeLimits(240, 10000, 160, 10000);
		fEntry->MakeFocus(true);
	}

	~ToDoWindow()
	{
		for (int32 i = fList->CountItems() - 1; i >= 0; i--)
			delete fList->RemoveItem(i);
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kAdd:
				if (fEntry->Text()[0] == '\0')
					break;
				fList->AddItem(new ToDoItem(fEntry->Text(), false));
				fList->Select(fList->CountItems() - 1);
				fList->ScrollToSelection();
				fEntry->SetText("");
				_Save();
				break;
			case kToggle: {
				ToDoItem* item = _Selected();
				if (item == NULL)
					break;
				item->SetDone(!item->IsDone());
				fList->InvalidateItem(fList->IndexOf(item));
				_Save();
				break;
			}
			case kRemove: {
				const int32 index = fList->CurrentSelection();
				if (index < 0)
					break;
				delete fList->RemoveItem(index);
				fList->Select(index < fList->CountItems() ? index : fList->CountItems() - 1);
				_Save();
				break;
			}
			case kListChanged:
				_Save();
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

	bool QuitRequested()
	{
		_Save();
		return true;
	}

private:
	ToDoItem* _Selected() const
	{
		return dynamic_cast<ToDoItem*>(fList->ItemAt(fList->CurrentSelection()));
	}

	void _Load()
	{
		BFile file(SettingsPath().Path(), B_READ_ONLY);
		BMessage settings;
		if (file.InitCheck() != B_OK || settings.Unflatten(&file) != B_OK)
			return;
		const char* text;
		for (int32 i = 0; settings.FindString("item", i, &text) == B_OK; i++)
			fList->AddItem(new ToDoItem(text, settings.FindBool("done", i)));
	}

	// Everything, at each change: the items in order and the frame.
	void _Save()
	{
		BMessage settings;
		for (int32 i = 0; i < fList->CountItems(); i++) {
			ToDoItem* item = static_cast<ToDoItem*>(fList->ItemAt(i));
			settings.AddString("item", item->Text());
			settings.AddBool("done", item->IsDone());
		}
		settings.AddRect("frame", Frame());
		BFile file(SettingsPath().Path(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		if (file.InitCheck() == B_OK)
			settings.Flatten(&file);
	}

	BTextControl* fEntry;
	ToDoListView* fList;
};

class ToDoApp : public BApplication {
public:
	ToDoApp()
		: BApplication("application/x-vnd.Trellwick-ToDo")
	{
	}

	void ReadyToRun()
	{
		BFile file(SettingsPath().Path(), B_READ_ONLY);
		BMessage settings;
		BRect frame = kDefaultFrame;
		if (file.InitCheck() == B_OK && settings.Unflatten(&file) == B_OK)
			settings.FindRect("frame", &frame);
		if (!frame.IsValid() || frame.Width() < 100 || frame.Height() < 100)
			frame = kDefaultFrame;
		(new ToDoWindow(frame))->Show();
	}
};

int main()
{
	ToDoApp app;
	app.Run();
	return 0;
}
