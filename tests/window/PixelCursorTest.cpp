// The pointer's cursor in a window: the application's, a view's over that
// view and the children that have none, the application's again where no
// view has one or once the pointer left.
#include <AppDefs.h>
#include <Application.h>
#include <Cursor.h>
#include <TextView.h>
#include <View.h>
#include <Window.h>

#include <LooperSync.h>

#include "CursorPicture.h"
#include "OffscreenDisplay.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using BPrivate::CursorPicture;
using BPrivate::OffscreenDisplay;

// Moves a simulated pointer over a window on an offscreen display and compares the cursor picture
// the display holds with the one expected there. The application's loop runs on a thread of its
// own, so the checks poll the display through showsSoon instead of reading the cursor once. Later
// steps change cursors and text flags under the window's lock. At the end the window quits first,
// then the application is asked to, and its loop is joined before it is deleted.
TEST(PixelCursor, TheViewUnderThePointerChoosesItsCursor)
{
	Watchdog dog(std::chrono::seconds(60), "cursors");
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new BApplication("application/x-vnd.Trellwick-cursor");
	OffscreenDisplay* display = OffscreenDisplay::Current();
	ASSERT_NE(display, nullptr);
	// Set before any window shows: the display takes it once one does.
	app->SetCursor(B_HAND_CURSOR);
	// A looper starts out locked by the thread that made it; Run on the other thread needs that
	// lock.
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	auto* window = new BWindow(BRect(50, 40, 249, 139), "Cursors", B_TITLED_WINDOW, 0);
	auto* field = new BView(BRect(10, 10, 109, 49), "field", B_FOLLOW_NONE, 0);
	auto* inner = new BView(BRect(5, 5, 24, 24), "inner", B_FOLLOW_NONE, 0);
	field->AddChild(inner);
	window->AddChild(field);
	auto* text = new BTextView(
		BRect(120, 10, 189, 49), "text", BRect(0, 0, 69, 39), B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(text);
	field->SetViewCursor(B_CURSOR_I_BEAM);
	window->Show();
	std::optional<BPrivate::DeskWindow> shown;
	ASSERT_TRUE(display->WaitFor(
		[&](OffscreenDisplay& d) {
			shown = d.Find("Cursors");
			return shown.has_value();
		},
		std::chrono::seconds(10)));

	const BCursor handCursor(B_HAND_CURSOR);
	const CursorPicture hand = CursorPicture::Of(&handCursor);
	const CursorPicture beam = CursorPicture::Of(B_CURSOR_I_BEAM);
	auto showsSoon = [&](const CursorPicture& wanted) {
		return display->WaitFor(
			[&](OffscreenDisplay& d) { return d.Cursor() == wanted; }, std::chrono::seconds(10));
	};
	EXPECT_TRUE(showsSoon(hand)) << "the application's, once a window shows";

	// In window coordinates the field covers (10, 10) to (109, 49), its child (15, 15) to (34, 34)
	// and the text view (120, 10) to (189, 49), so (150, 80) is on neither.
	const struct {
		const char* where;
		BPoint point;
		const CursorPicture& expected;
	} moves[] = {
		{"over the field", BPoint(60, 40), beam},
		{"over its child, which has none", BPoint(20, 20), beam},
		{"over the window's ground", BPoint(150, 80), hand},
		{"over the field again", BPoint(100, 20), beam},
		{"over a text view, which has the I-beam of its own", BPoint(150, 20), beam},
		{"away from it", BPoint(150, 80), hand},
	};
	for (const auto& move : moves) {
		display->MouseMoved(shown->id, move.point, 0);
		EXPECT_TRUE(showsSoon(move.expected)) << move.where;
	}

	display->MouseLeft(shown->id, BPoint(300, 300));
	EXPECT_TRUE(showsSoon(hand)) << "the pointer left the window";

	// Changed while the pointer is over it.
	display->MouseMoved(shown->id, BPoint(60, 40), 0);
	EXPECT_TRUE(showsSoon(beam));
	ASSERT_TRUE(window->Lock());
	// The pointer stays where it is, so the change itself must reach the display without another
	// move.
	field->SetViewCursor(nullptr);
	window->Unlock();
	EXPECT_TRUE(showsSoon(hand)) << "a view that gives its cursor back";
	// Text that cannot be selected has no I-beam.
	ASSERT_TRUE(window->Lock());
	text->MakeEditable(false);
	text->MakeSelectable(false);
	window->Unlock();
	display->MouseMoved(shown->id, BPoint(150, 20), 0);
	// The hand was showing before this move, so the wait below could succeed at once; the sync
	// lets the window handle the move first.
	ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000));
	EXPECT_TRUE(showsSoon(hand)) << "over text that cannot be selected";
	app->SetCursor(B_CURSOR_SYSTEM_DEFAULT);
	EXPECT_TRUE(showsSoon(CursorPicture::Of(B_CURSOR_SYSTEM_DEFAULT)));

	ASSERT_TRUE(window->Lock());
	window->Quit();
	app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

}  // namespace
