// listdemo: a list on the kit, for the terminal tests. One window, "List
// demo", with a multiple selection list of 100 items ("Item 0" to "Item 99")
// in a scroll view, and under it a line that tells the selection after each
// change ("Selected: 1 2.") and what Enter or a double click invoked
// ("Invoked: 1 2."). The close box (Alt-W) ends the program.
#include <Application.h>
#include <ListView.h>
#include <Message.h>
#include <ScrollView.h>
#include <StringView.h>
#include <Window.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum { kSelected = 'lsel', kInvoked = 'linv' };

class ListWindow : public BWindow {
public:
	ListWindow()
		: BWindow(BRect(100, 100, 399, 359), "List demo", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
		fList = new BListView(BRect(5, 20, 194, 219), "list", B_MULTIPLE_SELECTION_LIST);
		for (int i = 0; i < 100; i++) {
			fItems.push_back(std::make_unique<BStringItem>(("Item " + std::to_string(i)).c_str()));
			fList->AddItem(fItems.back().get());
		}
		fList->SetSelectionMessage(new BMessage(kSelected));
		fList->SetInvocationMessage(new BMessage(kInvoked));
		AddChild(new BScrollView("scroll", fList, B_FOLLOW_ALL, 0, false, true, B_PLAIN_BORDER));
		fStatus = new BStringView(BRect(0, 240, 299, 259), "status", "Selected: none.");
		AddChild(fStatus);
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kSelected && message->what != kInvoked) {
			BWindow::MessageReceived(message);
			return;
		}
		std::string text = message->what == kSelected ? "Selected:" : "Invoked:";
		int32 index;
		for (int32 i = 0; message->FindInt32("index", i, &index) == B_OK; i++)
			text += " " + std::to_string(index);
		fStatus->SetText((text + ".").c_str());
	}

	bool QuitRequested() override
	{
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	// The list does not own its items; deleting the list touches none.
	std::vector<std::unique_ptr<BStringItem>> fItems;
	BListView* fList;
	BStringView* fStatus;
};

class ListApp : public BApplication {
public:
	ListApp()
		: BApplication("application/x-vnd.Trellwick-ListDemo")
	{
	}

	void ReadyToRun() override { (new ListWindow())->Show(); }
};

}  // namespace

int main()
{
	ListApp app;
	app.Run();
	return 0;
}
