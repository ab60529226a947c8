// list_window COUNT: a window with a list of COUNT items ("Item 0", ...) in
// a scroll view, for the window benchmark to time its first frame beside
// the same window with a few items. The close box ends the program.
#include <Application.h>
#include <ListView.h>
#include <ScrollView.h>
#include <Window.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class ListWindow : public BWindow {
public:
	explicit ListWindow(const std::vector<std::unique_ptr<BStringItem>>& items)
		: BWindow(BRect(100, 100, 500, 500), "List", B_TITLED_WINDOW, 0)
	{
		auto* list = new BListView(BRect(10, 10, 375, 390), "list");
		for (const std::unique_ptr<BStringItem>& item : items)
			list->AddItem(item.get());
		AddChild(new BScrollView("scroll", list, B_FOLLOW_ALL, 0, false, true));
	}

	bool QuitRequested() override
	{
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}
};

}  // namespace

int main(int argc, char** argv)
{
	const int count = argc > 1 ? std::atoi(argv[1]) : 6;
	BApplication app("application/x-vnd.Trellwick-ListWindow");
	// The list does not own its items: they outlive it.
	std::vector<std::unique_ptr<BStringItem>> items;
	items.reserve(count);
	for (int i = 0; i < count; i++)
		items.push_back(std::make_unique<BStringItem>(("Item " + std::to_string(i)).c_str()));
	(new ListWindow(items))->Show();
	app.Run();
	return 0;
}
