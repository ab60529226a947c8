// What a cell display tells the output it owns: that it opens and closes,
// that the screen changed, that the pointer's moves are wanted or not.
#include <InterfaceDefs.h>
#include <Window.h>

#include "CellDisplay.h"
#include "CellOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using BPrivate::CellDisplay;
using BPrivate::CellOutput;
using BPrivate::KeyInput;

namespace {

// What an output was told; it outlives the display that owns the output.
struct Told {
	CellDisplay* openedFor = nullptr;
	int closes = 0;
	int screenChanges = 0;
	int movesChanges = 0;
};

class RecordingOutput : public CellOutput {
public:
	explicit RecordingOutput(Told& told)
		: fTold(told)
	{
	}

	bool Open(CellDisplay& display, std::string&) override
	{
		fTold.openedFor = &display;
		return true;
	}
	void Close() override { fTold.closes++; }
	void ScreenChanged() override { fTold.screenChanges++; }
	void MovesWantedChanged() override { fTold.movesChanges++; }

private:
	Told& fTold;
};

}  // namespace

TEST(CellOutput, IsOpenedForItsDisplayAndClosedWithIt)
{
	Told told;
	{
		CellDisplay display(std::make_unique<RecordingOutput>(told));
		std::string why;
		ASSERT_TRUE(display.Open(why));
		EXPECT_EQ(told.openedFor, &display);
		display.Close();
		EXPECT_EQ(told.closes, 1);
	}
	// A display that goes closes its output first, so that a thread of the
	// output's hands it nothing more.
	EXPECT_EQ(told.closes, 2);
}

TEST(CellOutput, IsToldWhatChanged)
{
	struct Case {
		const char* what;
		std::function<void(CellDisplay&, BWindow*)> change;
		bool screenChanged;
		int movesChanges;
	};
	const Case cases[] = {
		{"the screen's size", [](CellDisplay& d, BWindow*) { d.Resize(40, 10); }, true, 0},
		{"output to show", [](CellDisplay& d, BWindow*) { d.Output("line\n"); }, true, 0},
		{"no output", [](CellDisplay& d, BWindow*) { d.Output(""); }, false, 0},
		{"a key for the front window",
			[](CellDisplay& d, BWindow*) {
				d.Key(KeyInput{"a", 0, 0});
			},
			false, 0},
		{"a window that asks for every move",
			[](CellDisplay& d, BWindow* w) { d.SetMovesWanted(w, true); }, false, 1},
		{"a window that asks for them twice",
			[](CellDisplay& d, BWindow* w) {
				d.SetMovesWanted(w, true);
				d.SetMovesWanted(w, true);
			},
			false, 1},
		{"a window that wanted them leaves",
			[](CellDisplay& d, BWindow* w) {
				d.SetMovesWanted(w, true);
				d.RemoveWindow(w);
			},
			true, 2},
		{"a window hidden", [](CellDisplay& d, BWindow* w) { d.SetVisible(w, false); }, true, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Told told;
		CellDisplay display(std::make_unique<RecordingOutput>(told));
		BWindow* window = new BWindow(BRect(0, 0, 99, 99), "window", B_TITLED_WINDOW, 0);
		window->Run();
		display.AddWindow(window, 20, 5, false);
		EXPECT_GT(told.screenChanges, 0) << "a window came";
		told.screenChanges = 0;
		c.change(display, window);
		EXPECT_EQ(told.screenChanges > 0, c.screenChanged);
		EXPECT_EQ(told.movesChanges, c.movesChanges);
		display.RemoveWindow(window);
		if (window->Lock())
			window->Quit();
	}
}
