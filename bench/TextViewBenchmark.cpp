// How fast a text view of a mebibyte is in a window of the wizard's size,
// on the window display in memory (text measured with Pango, drawn with
// cairo), each until the window has drawn what changed:
//
// - Open: the mebibyte set into the view, laid out and its start drawn
//   (at most 100 ms wanted);
// - KeyAtEnd: a key typed at the text's end, scrolled there (at most 16 ms,
//   a frame);
// - Resize: the window resized, its views laid out, the whole text wrapped
//   at the new width and drawn again; a resize drag wants at least 30 of
//   them a second (at most 33 ms each).
//
//     cmake --build build --target text_view_bench && build/bench/text_view_bench
#include <AppDefs.h>
#include <Application.h>
#include <DisplayHost.h>
#include <ScrollView.h>
#include <TextView.h>
#include <Window.h>

#include <LooperSync.h>
#include <OffscreenDisplay.h>

#include <benchmark/benchmark.h>

#include <string>
#include <thread>

namespace {

// A mebibyte of prose: lines of words, a paragraph every few lines.
std::string Mebibyte()
{
	const char* words[] = {"the", "window", "text", "of", "a", "mebibyte", "scrolls", "to", "its",
		"caret", "while", "typing", "goes", "on", "at", "end"};
	std::string text;
	for (int i = 0; text.size() < (1u << 20); i++) {
		text += words[i % 16];
		text += (i % 97 == 96) ? "\n" : " ";
	}
	return text;
}

// A text view whose text keeps to its bounds as it is resized, as an
// editor's does: a new width wraps the whole text again.
class EditorView : public BTextView {
public:
	explicit EditorView(BRect frame)
		: BTextView(frame, "text", frame.OffsetToCopy(0, 0).InsetByCopy(4, 4), B_FOLLOW_ALL,
			B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS)
	{
	}

	void FrameResized(float width, float height) override
	{
		SetTextRect(BRect(0, 0, width, height).InsetByCopy(4, 4));
		BTextView::FrameResized(width, height);
	}
};

// The wizard's window, 401 by 401, with a text view filling a scroll view.
class TextWindow {
public:
	TextWindow()
	{
		BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
		fApp = new BApplication("application/x-vnd.Trellwick-TextBench");
		fApp->Unlock();
		fThread = std::thread([this] { fApp->Run(); });
		fWindow = new BWindow(BRect(100, 100, 500, 500), "Text", B_TITLED_WINDOW, 0);
		fView = new EditorView(BRect(0, 0, 385, 400));
		fWindow->AddChild(new BScrollView("scroll", fView, B_FOLLOW_ALL, 0, false, true));
		fView->MakeFocus();
		fWindow->Show();
		Drawn();
	}

	~TextWindow()
	{
		fApp->PostMessage(B_QUIT_REQUESTED);
		fThread.join();
		delete fApp;
		BPrivate::SetDisplayFactory(nullptr);
	}

	// Everything sent to the window has been handled and drawn.
	bool Drawn()
	{
		for (int i = 0; i < 2; i++) {
			if (!BPrivate::SyncLooper(fWindow, 10000000))
				return false;
		}
		return true;
	}

	BWindow* Window() { return fWindow; }
	BTextView* View() { return fView; }

private:
	BApplication* fApp = nullptr;
	std::thread fThread;
	BWindow* fWindow = nullptr;
	BTextView* fView = nullptr;
};

void Open(benchmark::State& state)
{
	TextWindow window;
	const std::string text = Mebibyte();
	for (auto _ : state) {
		window.Window()->Lock();
		window.View()->SetText(text.c_str());
		window.View()->Select(0, 0);
		window.View()->ScrollToOffset(0);
		window.Window()->Unlock();
		if (!window.Drawn())
			state.SkipWithError("the window never drew");
	}
}
BENCHMARK(Open)->Unit(benchmark::kMillisecond);

void KeyAtEnd(benchmark::State& state)
{
	TextWindow window;
	const std::string text = Mebibyte();
	window.Window()->Lock();
	window.View()->SetText(text.c_str());
	window.View()->ScrollToOffset(window.View()->TextLength());
	window.Window()->Unlock();
	window.Drawn();
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	int typed = 0;
	for (auto _ : state) {
		// Typing and taking it back, so that the text stays as long.
		display->Type(typed++ % 2 == 0 ? "x" : "\b");
		if (!window.Drawn())
			state.SkipWithError("the window never drew");
	}
}
BENCHMARK(KeyAtEnd)->Unit(benchmark::kMillisecond);

void Resize(benchmark::State& state)
{
	TextWindow window;
	const std::string text = Mebibyte();
	window.Window()->Lock();
	window.View()->SetText(text.c_str());
	window.Window()->Unlock();
	window.Drawn();
	int step = 0;
	for (auto _ : state) {
		// A drag's steps: a few pixels at a time, out and back.
		const float grow = float(step++ % 20);
		window.Window()->Lock();
		window.Window()->ResizeTo(400 + grow * 3, 400 + grow * 2);
		window.Window()->Unlock();
		if (!window.Drawn())
			state.SkipWithError("the window never drew");
	}
}
BENCHMARK(Resize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
