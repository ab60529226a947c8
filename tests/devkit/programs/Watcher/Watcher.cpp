// Watcher: the files of a folder in a list that the node monitor keeps up
// to date as files come, go and are renamed, and a search of the home
// folder's files by name with a query. Written as the platform's
// documentation shows it, with the translation macros for its texts.
#include <Application.h>
#include <Catalog.h>
#include <Cursor.h>
#include <Directory.h>
#include <Entry.h>
#include <ListView.h>
#include <NodeMonitor.h>
#include <Path.h>
#include <Query.h>
#include <ScrollView.h>
#include <String.h>
#include <StringView.h>
#include <TextControl.h>
#include <Volume.h>
#include <VolumeRoster.h>
#include <Window.h>

#include <stdio.h>

#undef B_TRANSLATION_CONTEXT
// The translation macros expand this name where they are used, so it has to be defined before the
// first B_TRANSLATE. The #undef above clears a definition a header may have left.
#define B_TRANSLATION_CONTEXT "Watcher"

namespace {

const uint32 kFind = 'find';

// A file of the folder, known by its node so that it is found again when
// its entry is removed or moved away.
class FileItem : public BStringItem {
public:
	FileItem(const char* name, ino_t node)
		: BStringItem(name),
		  fNode(node)
	{
	}
	ino_t Node() const { return fNode; }

private:
	ino_t fNode;
};

// The list view sorts its array of item pointers, so each argument points to a pointer and is
// dereferenced once. strcmp goes by bytes: "Zoo" comes before "apple". Only the text is read, so
// this serves the plain items of the found list too.
int CompareItems(const void* first, const void* second)
{
	const BStringItem* a = *static_cast<BStringItem* const*>(first);
	const BStringItem* b = *static_cast<BStringItem* const*>(second);
	return strcmp(a->Text(), b->Text());
}

class WatcherWindow : public BWindow {
public:
	WatcherWindow(const char* folder)
		: BWindow(BRect(100, 100, 499, 399), B_TRANSLATE("Watcher"), B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* ground = new BView(Bounds(), "ground", B_FOLLOW_ALL, B_WILL_DRAW);
		ground->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(ground);

		fTitle = new BStringView(BRect(10, 0, 389, 19), "title", folder);
		ground->AddChild(fTitle);
		fFiles = new BListView(BRect(10, 20, 180, 239), "files");
		ground->AddChild(
			new BScrollView("files scroll", fFiles, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
		fFound = new BListView(BRect(210, 20, 379, 239), "found");
		ground->AddChild(
			new BScrollView("found scroll", fFound, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
		// Enter in the field sends kFind to the window, its default target, where
		// MessageReceived() starts the search.
		fFind = new BTextControl(
			BRect(10, 260, 389, 279), "find", B_TRANSLATE("Find:"), "", new BMessage(kFind));
		fFind->SetViewCursor(B_CURSOR_I_BEAM);
		ground->AddChild(fFind);
		// Focus can only be taken by a view already attached to a window, so this follows
		// AddChild().
		fFind->MakeFocus(true);

		BEntry entry(folder);
		if (entry.GetNodeRef(&fFolder) != B_OK) {
			fTitle->SetText(B_TRANSLATE("No such folder"));
			return;
		}
		// Watch first, then list: a file that comes in between is in both,
		// and added only once.
		watch_node(&fFolder, B_WATCH_DIRECTORY, this);
		// Opened by the same node reference that is watched, so both mean one folder even if its
		// path changes in between.
		BDirectory directory(&fFolder);
		BEntry each;
		while (directory.GetNextEntry(&each) == B_OK) {
			char name[B_FILE_NAME_LENGTH];
			node_ref node;
			each.GetName(name);
			each.GetNodeRef(&node);
			_Add(name, node.node);
		}
	}

	~WatcherWindow()
	{
		// A list view leaves its items to the program.
		for (BListView* list : {fFiles, fFound}) {
			// RemoveItem() moves later items down; going from the end, no index is skipped.
			for (int32 i = list->CountItems() - 1; i >= 0; i--)
				delete list->RemoveItem(i);
		}
	}

	bool QuitRequested()
	{
		stop_watching(this);
		return true;
	}

	void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case B_NODE_MONITOR:
				_NodeChanged(message);
				break;
			case kFind:
				_Find();
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	void _NodeChanged(BMessage* message)
	{
		int32 opcode;
		int64 node;
		const char* name;
		if (message->FindInt32("opcode", &opcode) != B_OK
			|| message->FindInt64("node", &node) != B_OK)
			return;
		switch (opcode) {
			case B_ENTRY_CREATED:
				if (message->FindString("name", &name) == B_OK)
					_Add(name, node);
				break;
			case B_ENTRY_REMOVED:
				_Remove(node);
				break;
			case B_ENTRY_MOVED: {
				int64 from, to;
				message->FindInt64("from directory", &from);
				message->FindInt64("to directory", &to);
				// A rename inside the folder passes both tests: before.txt is removed, then added
				// as renamed.txt. The removal must come first, since _Add() ignores a node it
				// already lists and the old name would stay. A move out passes only this test, a
				// move in only the next.
				if (ino_t(from) == fFolder.node)
					_Remove(node);
				if (ino_t(to) == fFolder.node && message->FindString("name", &name) == B_OK)
					_Add(name, node);
				break;
			}
		}
	}

	void _Add(const char* name, ino_t node)
	{
		for (int32 i = 0; i < fFiles->CountItems(); i++) {
			if (static_cast<FileItem*>(fFiles->ItemAt(i))->Node() == node)
				return;
		}
		fFiles->AddItem(new FileItem(name, node));
		fFiles->SortItems(CompareItems);
	}

	// Stops at the first match, as _Add() keeps nodes unique. RemoveItem() only detaches the item,
	// hence the delete; an unlisted node changes nothing.
	void _Remove(ino_t node)
	{
		for (int32 i = 0; i < fFiles->CountItems(); i++) {
			FileItem* item = static_cast<FileItem*>(fFiles->ItemAt(i));
			if (item->Node() == node) {
				fFiles->RemoveItem(item);
				delete item;
				return;
			}
		}
	}

	void _Find()
	{
		// Old results go before the text is checked, so searching for nothing just empties the
		// list.
		for (int32 i = fFound->CountItems() - 1; i >= 0; i--)
			delete fFound->RemoveItem(i);
		if (fFind->Text()[0] == '\0')
			return;
		BVolume volume;
		BVolumeRoster().GetBootVolume(&volume);
		BQuery query;
		query.SetVolume(&volume);
		// The predicate is pushed in postfix order: attribute, value, operator. The true makes the
		// match ignore case, so "SHOPPING" finds "shopping.md".
		query.PushAttr("name");
		query.PushString(fFind->Text(), true);
		query.PushOp(B_CONTAINS);
		if (query.Fetch() != B_OK)
			return;
		entry_ref ref;
		while (query.GetNextRef(&ref) == B_OK)
			fFound->AddItem(new BStringItem(ref.name));
		fFound->SortItems(CompareItems);
		// This row is an ordinary item, freed by the next search or the destructor like the
		// others.
		if (fFound->CountItems() == 0)
			fFound->AddItem(new BStringItem(B_TRANSLATE("Nothing found")));
	}

	node_ref fFolder;
	BStringView* fTitle;
	BListView* fFiles;
	BListView* fFound;
	BTextControl* fFind;
};

class WatcherApp : public BApplication {
public:
	WatcherApp()
		: BApplication("application/x-vnd.Trellwick-Watcher"),
		  fFolder("/boot/home")
	{
	}

	void ArgvReceived(int32 argc, char** argv)
	{
		if (argc > 1)
			fFolder = argv[1];
	}

	// Called after ArgvReceived(), so fFolder is final by now. A path that cannot be resolved is
	// passed on as given. The window is not deleted here: it deletes itself when it quits.
	void ReadyToRun()
	{
		BPath path(fFolder.String(), NULL, true);
		(new WatcherWindow(path.InitCheck() == B_OK ? path.Path() : fFolder.String()))->Show();
	}

private:
	BString fFolder;
};

}  // namespace

int main()
{
	WatcherApp app;
	app.Run();
	return 0;
}
