// How long a list of many items takes to answer: a key or a call that
// selects and scrolls, until the display shows the new frame, for lists of
// a thousand and of a hundred thousand items. The times should be the same
// for both, and well under a frame (16 ms): the list keeps its items' tops
// and draws only those in view.
//
// And how long a list takes to fill and to show, on the headless display
// and on the window display in memory (text measured with Pango, drawn
// with cairo): adding the items to a list in a window, and from making the
// window to its first frame, for six items and for a hundred thousand. The
// items' text is measured only when drawn or asked for, so both should be
// close to the six items' figures.
//
//     cmake --build build --target list_view_bench && build/bench/list_view_bench
#include <AppDefs.h>
#include <Application.h>
#include <DisplayHost.h>
#include <HeadlessDisplay.h>
#include <ListView.h>
#include <ScrollView.h>
#include <Window.h>

#ifdef TRELLWICK_WINDOW_DISPLAY
#include <OffscreenDisplay.h>
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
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

// An application on the headless display, or on the window display in
// memory, that opens windows of a list in a scroll view.
class ListApp {
public:
	explicit ListApp(bool pixels)
	{
#ifdef TRELLWICK_WINDOW_DISPLAY
		if (pixels)
			BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
		else
#endif
			BPrivate::SetDisplayFactory(BPrivate::MakeHeadlessDisplay);
		fApp = new BApplication("application/x-vnd.Trellwick-ListBench");
#ifdef TRELLWICK_WINDOW_DISPLAY
		fPixels = pixels ? BPrivate::OffscreenDisplay::Current() : nullptr;
#endif
		if (fPixels == nullptr)
			BPrivate::HeadlessDisplay::Current()->SetSize(80, 24);
		fApp->Unlock();
		fThread = std::thread([this] { fApp->Run(); });
	}

	~ListApp()
	{
		fApp->PostMessage(B_QUIT_REQUESTED);
		fThread.join();
		delete fApp;
	}

	// A window, not shown yet, with an empty list in a scroll view.
	BWindow* MakeWindow(BListView** list)
	{
		auto* window = new BWindow(BRect(100, 100, 500, 500), "List", B_TITLED_WINDOW, 0);
		*list = new BListView(BRect(10, 10, 375, 390), "list");
		window->AddChild(new BScrollView("scroll", *list, B_FOLLOW_ALL, 0, false, true));
		return window;
	}

	// Whether the window's first frame, or its going, shows before the
	// time runs out.
	bool Shown(bool shown)
	{
#ifdef TRELLWICK_WINDOW_DISPLAY
		if (fPixels != nullptr) {
			return fPixels->WaitFor(
				[shown](BPrivate::OffscreenDisplay& display) {
					std::optional<BPrivate::DeskWindow> found = display.Find("List");
					return shown ? found && display.ImageOf(found->id).width > 0 : !found;
				},
				kWait);
		}
#endif
		BPrivate::HeadlessDisplay& cells = *BPrivate::HeadlessDisplay::Current();
		return shown ? cells.WaitForText(" Item 0 ", kWait)
					 : cells.WaitForNoText(" Item 0 ", kWait);
	}

private:
	BApplication* fApp = nullptr;
	std::thread fThread;
#ifdef TRELLWICK_WINDOW_DISPLAY
	BPrivate::OffscreenDisplay* fPixels = nullptr;
#else
	void* fPixels = nullptr;
#endif
};

std::vector<std::unique_ptr<BStringItem>> MakeItems(int32 count)
{
	std::vector<std::unique_ptr<BStringItem>> items;
	items.reserve(count);
	for (int32 i = 0; i < count; i++)
		items.push_back(std::make_unique<BStringItem>(ListScreen::Name(i).c_str()));
	return items;
}

// Adding the items to the list of a window, as a program fills it.
void AddItems(benchmark::State& state, bool pixels)
{
	ListApp app(pixels);
	const std::vector<std::unique_ptr<BStringItem>> items
		= MakeItems(static_cast<int32>(state.range(0)));
	BListView* list = nullptr;
	BWindow* window = app.MakeWindow(&list);
	window->Lock();
	for (auto _ : state) {
		for (const std::unique_ptr<BStringItem>& item : items)
			list->AddItem(item.get());
		state.PauseTiming();
		list->MakeEmpty();
		state.ResumeTiming();
	}
	window->Quit();
}

// From making the window and its items to its first frame.
void FirstFrame(benchmark::State& state, bool pixels)
{
	ListApp app(pixels);
	const int32 count = static_cast<int32>(state.range(0));
	for (auto _ : state) {
		std::vector<std::unique_ptr<BStringItem>> items = MakeItems(count);
		BListView* list = nullptr;
		BWindow* window = app.MakeWindow(&list);
		for (const std::unique_ptr<BStringItem>& item : items)
			list->AddItem(item.get());
		window->Show();
		if (!app.Shown(true)) {
			state.SkipWithError("the list never showed");
			break;
		}
		state.PauseTiming();
		window->Lock();
		window->Quit();
		if (!app.Shown(false))
			state.SkipWithError("the window did not go");
		items.clear();
		state.ResumeTiming();
	}
}

BENCHMARK_CAPTURE(AddItems, cells, false)->Arg(6)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, cells, false)
	->Arg(6)
	->Arg(100000)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();
#ifdef TRELLWICK_WINDOW_DISPLAY
BENCHMARK_CAPTURE(AddItems, pixels, true)->Arg(6)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, pixels, true)
	->Arg(6)
	->Arg(100000)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();
#endif

BENCHMARK(PageDown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SelectFarAway)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
