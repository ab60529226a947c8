// How long a list of many items takes to answer: a key or a call that
// selects and scrolls, until the display shows the new frame, for lists of
// a thousand and of a hundred thousand items. The times should be the same
// for both, and well under a frame (16 ms): the list keeps its items' tops
// and draws only those in view.
//
//     cmake --build build --target list_view_bench && build/bench/list_view_bench
#include <AppDefs.h>
#include <Application.h>
#include <DisplayHost.h>
#include <HeadlessDisplay.h>
#include <ListView.h>
#include <ScrollView.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::seconds kWait{10};
constexpr int32 kRowsInView = 10;

// An application on the headless display with one window: a list of the
// given number of items, ten rows of it in view, in a scroll view.
class ListScreen {
public:
	explicit ListScreen(int32 count)
	{
		BPrivate::SetDisplayFactory(BPrivate::MakeHeadlessDisplay);
		fApp = new BApplication("application/x-vnd.Trellwick-ListBench");
		fDisplay = BPrivate::HeadlessDisplay::Current();
		fDisplay->SetSize(80, 24);
		fApp->Unlock();
		fThread = std::thread([this] { fApp->Run(); });

		fItems.reserve(count);
		fWindow = new BWindow(BRect(0, 0, 299, 259), "Bench", B_TITLED_WINDOW, 0);
		fList = new BListView(BRect(5, 20, 194, 20 + 20 * kRowsInView - 1), "list");
		for (int32 i = 0; i < count; i++) {
			fItems.push_back(std::make_unique<BStringItem>(Name(i).c_str()));
			fList->AddItem(fItems.back().get());
		}
		fWindow->AddChild(new BScrollView("scroll", fList, B_FOLLOW_ALL, 0, false, true));
		fList->MakeFocus();
		fList->Select(0);
		fWindow->Show();
	}

	~ListScreen()
	{
		fApp->PostMessage(B_QUIT_REQUESTED);
		fThread.join();
		delete fApp;
	}

	static std::string Name(int32 index) { return "Item " + std::to_string(index); }

	// Whether the item's row shows, before the time runs out.
	bool Shows(int32 index)
	{
		// A space after the name: "Item 1" is in "Item 10" too.
		std::string row = " ";
		row += Name(index);
		row += ' ';
		return fDisplay->WaitForText(row, kWait);
	}

	BPrivate::HeadlessDisplay& Screen() { return *fDisplay; }
	BWindow* Window() { return fWindow; }
	BListView* List() { return fList; }

private:
	BApplication* fApp = nullptr;
	BPrivate::HeadlessDisplay* fDisplay = nullptr;
	std::thread fThread;
	BWindow* fWindow = nullptr;
	BListView* fList = nullptr;
	std::vector<std::unique_ptr<BStringItem>> fItems;
};

// Page Down, from the key to the frame that shows the item a page on.
void PageDown(benchmark::State& state)
{
	const int32 count = static_cast<int32>(state.range(0));
	ListScreen screen(count);
	if (!screen.Shows(0)) {
		state.SkipWithError("the list never showed");
		return;
	}
	int32 selected = 0;
	for (auto _ : state) {
		if (selected + kRowsInView >= count) {
			state.PauseTiming();
			screen.Screen().Press(B_HOME);
			selected = 0;
			if (!screen.Shows(0))
				state.SkipWithError("Home did not show the first item");
			state.ResumeTiming();
		}
		screen.Screen().Press(B_PAGE_DOWN);
		selected += kRowsInView;
		if (!screen.Shows(selected)) {
			state.SkipWithError("Page Down did not show the item");
			break;
		}
	}
}

// Select and ScrollToSelection on an item far away, until it shows.
void SelectFarAway(benchmark::State& state)
{
	const int32 count = static_cast<int32>(state.range(0));
	ListScreen screen(count);
	if (!screen.Shows(0)) {
		state.SkipWithError("the list never showed");
		return;
	}
	int32 index = 0;
	for (auto _ : state) {
		// Steps that land all over the list, never in view.
		index = (index + count / 2 + 7 * kRowsInView + 1) % count;
		if (!screen.Window()->Lock()) {
			state.SkipWithError("the window is gone");
			break;
		}
		screen.List()->Select(index);
		screen.List()->ScrollToSelection();
		screen.Window()->Unlock();
		if (!screen.Shows(index)) {
			state.SkipWithError("the selected item did not show");
			break;
		}
	}
}

BENCHMARK(PageDown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SelectFarAway)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
