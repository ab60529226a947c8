/*
 * Checks BSlider both as drawn and driven on a headless text screen and as a plain object with no
 * window. The screen tests put a slider in a window that records the messages it gets, send keys
 * or pointer actions, call Sync, then compare the value, the recorded messages and the drawn
 * cells. The steps in a table run in order on one slider, so each starts from the state the step
 * before it left. A cell is 5 pixels wide and 20 high, which is how the pixel frames turn into the
 * columns and rows used here.
 */
#include <Slider.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"
#include "PointerAction.h"
#include "WindowCells.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

int32 ValueIn(const BMessage& message)
{
	// Starts at -1, outside the 0 to 100 of the sliders that post here, so a result left unfilled
	// cannot pass for a slider's value.
	int32 value = -1;
	message.FindInt32("be:value", &value);
	return value;
}

enum { kChanged = 'slCh', kMoving = 'slMv' };

// Shows its value after the label, as applications do with UpdateText.
class PercentSlider : public BSlider {
public:
	using BSlider::BSlider;
	const char* UpdateText() const override
	{
		std::snprintf(fText, sizeof(fText), "%d%%", static_cast<int>(Value()));
		return fText;
	}

private:
	// UpdateText returns a pointer into this buffer, so it has to outlive the call, and it is
	// mutable because the method is const. The longest int32, -2147483648, takes 13 of the 16
	// bytes with the percent sign and the ending zero.
	mutable char fText[16];
};

// A slider 20 columns wide from column 2, from 0 to 100 at 50.
struct Sliders {
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 200), "Sliders");
	PercentSlider* slider = new PercentSlider(
		BRect(10, 0, 109, 99), "volume", "Volume", new BMessage(kChanged), 0, 100);

	// The slider is set up before Show, while the window's thread is not yet running. Afterwards
	// the tests touch it through HeadlessApp::Locked.
	Sliders()
	{
		slider->SetModificationMessage(new BMessage(kMoving));
		slider->SetValue(50);
		window->AddChild(slider);
		window->Show();
	}

	// Reads under the window's lock, since the window's own thread changes the value when keys and
	// clicks arrive.
	int32 Value()
	{
		int32 value = -1;
		HeadlessApp::Locked(window, [&] { value = slider->Value(); });
		return value;
	}
};

// A vertical slider 8 columns wide from column 2 and the window's ten
// content rows high, from 0 to 100 at 50: its label on row 0, the bar from
// row 2 (the maximum) to row 8 (the minimum) down column 5.
struct VerticalSliders {
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 199), "Upright");
	BSlider* slider = new BSlider(
		BRect(10, 0, 49, 199), "level", "Level", new BMessage(kChanged), 0, 100, B_VERTICAL);

	VerticalSliders()
	{
		slider->SetModificationMessage(new BMessage(kMoving));
		// The limit labels take rows 1 and 9, which leaves rows 2 to 8 for the bar: six steps
		// between 0 and 100.
		slider->SetLimitLabels("Lo", "Hi");
		slider->SetValue(50);
		window->AddChild(slider);
		window->Show();
	}

	int32 Value()
	{
		int32 value = -1;
		HeadlessApp::Locked(window, [&] { value = slider->Value(); });
		return value;
	}
};

}  // namespace

TEST(Slider, KeysMoveTheValueWithinTheLimitsAndInvokeOnEachChange)
{
	HeadlessApp app;
	Sliders sliders;
	HeadlessApp::Locked(sliders.window, [&] {
		sliders.slider->SetKeyIncrementValue(30);
		// Keys go to the view that has the focus, so the slider needs it before the first Press.
		sliders.slider->MakeFocus();
	});
	struct Case {
		char key;
		int32 value;
		bool invoked;
	};
	// From 50 in steps of 30, Left gives 20, Down would give -10 and stops at 0, and the next Left
	// changes nothing. Right and Up then give 30 and 60, End jumps to 100 and Home to 0.
	const Case cases[] = {
		{B_LEFT_ARROW, 20, true},
		{B_DOWN_ARROW, 0, true},  // stops at the minimum
		{B_LEFT_ARROW, 0, false},
		{B_RIGHT_ARROW, 30, true},
		{B_UP_ARROW, 60, true},
		{B_END, 100, true},
		{B_UP_ARROW, 100, false},
		{B_HOME, 0, true},
		{B_HOME, 0, false},
	};
	// Messages expected so far. The window's list keeps growing, so comparing the exact count also
	// shows that a key without a change posts nothing and that a key posts no kMoving message.
	size_t posted = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(static_cast<int>(c.key));
		app.Screen().Press(c.key);
		ASSERT_TRUE(sliders.window->Sync());
		EXPECT_EQ(sliders.Value(), c.value);
		const std::vector<BMessage> received = sliders.window->Received();
		posted += c.invoked ? 1 : 0;
		ASSERT_EQ(received.size(), posted);
		if (c.invoked) {
			EXPECT_EQ(received.back().what, static_cast<uint32>(kChanged));
			EXPECT_EQ(ValueIn(received.back()), c.value);
		}
	}
}

TEST(Slider, AClickMovesTheThumbThereThenSendsTheModificationAndTheMessage)
{
	HeadlessApp app;
	Sliders sliders;
	ASSERT_TRUE(app.Screen().WaitForText("50%", HeadlessApp::kWait)) << app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Sliders");
	// The bar is on the content's second row, columns 2 to 21.
	struct Case {
		int column;
		int32 value;
		const char* shows;
	};
	// The bar's 20 columns have 19 steps between them. Column 12 is 10 steps from column 2, and 10
	// / 19 of 100 is 52.6, which rounds to 53.
	const Case cases[] = {
		{2, 0, "0%"},
		{21, 100, "100%"},
		{12, 53, "53%"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.column);
		app.Screen().Click(cells.column + c.column, cells.row + 1);
		ASSERT_TRUE(sliders.window->Sync());
		EXPECT_EQ(sliders.Value(), c.value);
		const std::vector<BMessage> received = sliders.window->Received();
		// Guards the index below: size() - 2 is unsigned and would wrap round with fewer than two
		// messages. Earlier clicks leave theirs in the list, so the checks look at the last two.
		ASSERT_GE(received.size(), 2u);
		EXPECT_EQ(received[received.size() - 2].what, static_cast<uint32>(kMoving));
		EXPECT_EQ(ValueIn(received[received.size() - 2]), c.value);
		EXPECT_EQ(received.back().what, static_cast<uint32>(kChanged));
		ASSERT_TRUE(app.Screen().WaitForText(c.shows, HeadlessApp::kWait));
		EXPECT_EQ(cells.Text(app.Screen(), c.column, 1, 1), "\u2588");
	}
}

TEST(Slider, TheThumbFollowsADragSendingModificationsAndInvokesOnTheRelease)
{
	HeadlessApp app;
	Sliders sliders;
	ASSERT_TRUE(app.Screen().WaitForText("50%", HeadlessApp::kWait)) << app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Sliders");
	auto& screen = app.Screen();
	using enum PointerAction;
	struct Step {
		const char* what;
		PointerAction action;
		int column;  // of the content, on the bar's row unless below
		bool below;  // far below the window, out of the slider
		int32 value;
		std::vector<uint32> sent;  // what the step posts, in order
	};
	// Each list of sent messages is exact, so an empty one requires that nothing was posted.
	// Column 40 below the window still counts because the press began on the slider, and the value
	// stops at 100. Back at column 21 the value is 100 again, hence no message, while the release
	// posts kChanged although it moves nothing.
	const Step steps[] = {
		{"the press moves the thumb", kDown, 2, false, 0, {kMoving}},
		{"a move along the bar", kDrag, 12, false, 53, {kMoving}},
		{"a move within the same value", kDrag, 12, false, 53, {}},
		{"out of the slider, past its end", kDrag, 40, true, 100, {kMoving}},
		{"back onto the bar", kDrag, 21, false, 100, {}},
		{"the release invokes", kUp, 21, false, 100, {kChanged}},
		{"a move after it is not followed", kHover, 5, false, 100, {}},
	};
	size_t seen = 0;
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		const int column = cells.column + step.column;
		const int row = cells.row + (step.below ? 15 : 1);
		Point(screen, step.action, column, row);
		ASSERT_TRUE(sliders.window->Sync());
		EXPECT_EQ(sliders.Value(), step.value);
		const std::vector<BMessage> received = sliders.window->Received();
		ASSERT_EQ(received.size(), seen + step.sent.size());
		// This step's messages start at index seen, where those of the step before ended.
		for (size_t i = 0; i < step.sent.size(); i++) {
			EXPECT_EQ(received[seen + i].what, step.sent[i]);
			EXPECT_EQ(ValueIn(received[seen + i]), step.value);
		}
		seen = received.size();
	}
}

TEST(Slider, ShowsItsLabelHashMarksBarAndLimitLabelsInRows)
{
	HeadlessApp app;
	Sliders sliders;
	HeadlessApp::Locked(sliders.window, [&] {
		sliders.slider->SetHashMarks(B_HASH_MARKS_BOTH);
		sliders.slider->SetHashMarkCount(3);
		sliders.slider->SetLimitLabels("Quiet", "Loud");
		sliders.slider->SetValue(100);
		const rgb_color fill = {0, 200, 0, 255};
		sliders.slider->UseFillColor(true, &fill);
	});
	ASSERT_TRUE(app.Screen().WaitForText("Loud", HeadlessApp::kWait)) << app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Sliders");
	// Three hash marks over 20 columns fall in cells 0, 9 and 19: the middle is 9.5, and its mark
	// goes in the cell to the left. At 100 the thumb covers the last cell and the 19 heavy cells
	// before it are the filled part.
	const char* rows[] = {
		"Volume          100%",
		"╷        ╷         ╷",
		"━━━━━━━━━━━━━━━━━━━█",
		"╵        ╵         ╵",
		"Quiet           Loud",
	};
	for (int row = 0; row < 5; row++)
		EXPECT_EQ(cells.Text(app.Screen(), 2, row, 20), rows[row]) << app.Screen().Text();
}

TEST(Slider, KeepsTheValueWithinTheLimitsWithoutPosting)
{
	BSlider slider(BRect(0, 0, 99, 39), "slider", nullptr, nullptr, 10, 20);
	struct Case {
		const char* what;
		std::function<void()> act;
		int32 value;
		float position;
	};
	// The cases build on each other. With limits 10 and 20, position 0.5 is 10 + 0.5 * 10 = 15.
	// Limits 0 and 12 pull 15 down to 12, position 1. Limits 40 and 30 are swapped, so 12 comes up
	// to 30, position 0.
	const Case cases[] = {
		{"starts at the minimum", [] {}, 10, 0},
		{"SetValue below", [&] { slider.SetValue(-5); }, 10, 0},
		{"SetValue above", [&] { slider.SetValue(99); }, 20, 1},
		{"SetPosition", [&] { slider.SetPosition(0.5f); }, 15, 0.5f},
		{"narrower limits", [&] { slider.SetLimits(0, 12); }, 12, 1},
		{"limits given the wrong way round", [&] { slider.SetLimits(40, 30); }, 30, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		c.act();
		EXPECT_EQ(slider.Value(), c.value);
		EXPECT_FLOAT_EQ(slider.Position(), c.position);
	}
	int32 minimum = 0;
	int32 maximum = 0;
	slider.GetLimits(&minimum, &maximum);
	EXPECT_EQ(minimum, 30);
	EXPECT_EQ(maximum, 40);
}

TEST(VerticalSlider, ShowsItsLabelsAboveAndBelowAndTheBarDownTheMiddle)
{
	HeadlessApp app;
	VerticalSliders sliders;
	HeadlessApp::Locked(sliders.window, [&] {
		sliders.slider->SetHashMarks(B_HASH_MARKS_BOTH);
		sliders.slider->SetHashMarkCount(3);
		const rgb_color fill = {0, 200, 0, 255};
		sliders.slider->UseFillColor(true, &fill);
	});
	ASSERT_TRUE(app.Screen().WaitForText("Level", HeadlessApp::kWait)) << app.Screen().Text();
	// Row 5 is midway between rows 2 and 8, so the value 50 puts the thumb there, on the middle
	// hash mark. The strings below start at column 2, which makes their fourth cell the bar's
	// column 5.
	const WindowCells cells = WindowCells::Of(app.Screen(), "Upright");
	// The maximum at the top; the triangle thumb half way, the part below
	// it filled.
	const char* rows[] = {
		" Level  ",
		"   Hi   ",
		"  ╶│╴   ",
		"   │    ",
		"   │    ",
		"  ╶◀╴   ",
		"   ┃    ",
		"   ┃    ",
		"  ╶┃╴   ",
		"   Lo   ",
	};
	for (int row = 0; row < 10; row++)
		EXPECT_EQ(cells.Text(app.Screen(), 2, row, 8), rows[row]) << app.Screen().Text();
	HeadlessApp::Locked(sliders.window, [&] {
		const BRect bar = sliders.slider->BarFrame();
		EXPECT_GT(bar.Height(), bar.Width());
		EXPECT_TRUE(sliders.slider->HashMarksFrame().Contains(bar));
		// The triangle thumb's left edge lies on the bar; the point tested is one pixel below the
		// thumb's top left corner.
		EXPECT_TRUE(bar.Contains(sliders.slider->ThumbFrame().LeftTop() + BPoint(0, 1)));
	});
}

TEST(VerticalSlider, KeysClicksAndDragsGoUpForMore)
{
	HeadlessApp app;
	VerticalSliders sliders;
	ASSERT_TRUE(app.Screen().WaitForText("Level", HeadlessApp::kWait)) << app.Screen().Text();
	const WindowCells cells = WindowCells::Of(app.Screen(), "Upright");
	HeadlessApp::Locked(sliders.window, [&] { sliders.slider->SetKeyIncrementValue(10); });
	using enum PointerAction;
	struct Step {
		const char* what;
		std::function<void()> act;
		int32 value;
		std::vector<uint32> sent;
	};
	// Makes a step's action on the bar's column. The action and the row are captured by copy, as
	// the parameters are gone by the time the step runs; app and cells are locals that outlive the
	// table.
	auto point = [&](PointerAction action, int row) {
		return [&app, &cells, action, row] {
			Point(app.Screen(), action, cells.column + 5, cells.row + row);
		};
	};
	// Row 5 is 3 of the 6 rows up from the minimum on row 8, hence 50. Row 0 is above the bar and
	// stops at 100. A click posts both messages, a key just kChanged, and a drag posts kMoving
	// until the release posts kChanged.
	const Step steps[] = {
		{"a click at the top", [&] { app.Screen().Click(cells.column + 5, cells.row + 2); }, 100,
			{kMoving, kChanged}},
		{"Down", [&] { app.Screen().Press(B_DOWN_ARROW); }, 90, {kChanged}},
		{"Up", [&] { app.Screen().Press(B_UP_ARROW); }, 100, {kChanged}},
		{"a press at the bottom", point(kDown, 8), 0, {kMoving}},
		{"dragged half way up", point(kDrag, 5), 50, {kMoving}},
		{"above the bar", point(kDrag, 0), 100, {kMoving}},
		{"let go", point(kUp, 0), 100, {kChanged}},
	};
	size_t seen = 0;
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		step.act();
		ASSERT_TRUE(sliders.window->Sync());
		EXPECT_EQ(sliders.Value(), step.value);
		const std::vector<BMessage> received = sliders.window->Received();
		ASSERT_EQ(received.size(), seen + step.sent.size());
		for (size_t i = 0; i < step.sent.size(); i++) {
			EXPECT_EQ(received[seen + i].what, step.sent[i]);
			EXPECT_EQ(ValueIn(received[seen + i]), step.value);
		}
		seen = received.size();
	}
}

TEST(VerticalSlider, SetOrientationTurnsTheBar)
{
	BSlider slider(BRect(0, 0, 99, 199), "slider", "Label", nullptr, 0, 10);
	EXPECT_EQ(slider.Orientation(), B_HORIZONTAL);
	EXPECT_EQ(slider.Style(), B_BLOCK_THUMB);
	const BRect across = slider.BarFrame();
	EXPECT_GT(across.Width(), across.Height());
	slider.SetOrientation(B_VERTICAL);
	EXPECT_EQ(slider.Orientation(), B_VERTICAL);
	const BRect down = slider.BarFrame();
	EXPECT_GT(down.Height(), down.Width());
	// The minimum at the bottom, the maximum at the top.
	slider.SetValue(0);
	// y grows downwards, so the higher value must give the smaller top.
	const float bottom = slider.ThumbFrame().top;
	slider.SetValue(10);
	EXPECT_LT(slider.ThumbFrame().top, bottom);
	// At the maximum the thumb is centred on the bar's end, so half of it reaches above the bar.
	EXPECT_FLOAT_EQ((slider.ThumbFrame().top + slider.ThumbFrame().bottom) / 2, down.top);
	// Made vertical, a slider takes the triangle thumb unless told.
	BSlider upright(BRect(0, 0, 99, 199), "upright", nullptr, nullptr, 0, 10, B_VERTICAL);
	EXPECT_EQ(upright.Style(), B_TRIANGLE_THUMB);
}
