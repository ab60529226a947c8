// Drag and drop inside a window: a view that starts DragMessage while the
// button is down drags a copy of the message; views the pointer crosses see
// it in MouseMoved, and the view where the button is let go gets it,
// dropped, with where it was dropped on the screen and where the pointer
// held it.
#include <Application.h>
#include <Message.h>
#include <MessageFilter.h>
#include <View.h>
#include <Window.h>

#include <LooperSync.h>

#include "OffscreenDisplay.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

enum { kDragged = 'drag' };

class Source : public BView {
public:
	Source()
		: BView(BRect(10, 10, 59, 59), "source", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}
	void MouseDown(BPoint) override
	{
		BMessage message(kDragged);
		message.AddString("what", "a dragged thing");
		// The pointer holds the rectangle 5 and 6 pixels in from its left top.
		BPoint where;
		GetMouse(&where, nullptr);
		DragMessage(&message, BRect(where.x - 5, where.y - 6, where.x + 20, where.y + 20));
	}
};

// Counts the messages of one delivery that reach its handler.
class DeliveryCount : public BMessageFilter {
public:
	explicit DeliveryCount(message_delivery delivery)
		: BMessageFilter(delivery, B_ANY_SOURCE)
	{
	}
	filter_result Filter(BMessage*, BHandler**) override
	{
		count++;
		return B_DISPATCH_MESSAGE;
	}
	int count = 0;
};

class Target : public BView {
public:
	Target()
		: BView(BRect(100, 10, 149, 59), "target", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override
	{
		if (dragMessage != nullptr && dragMessage->what == kDragged)
			draggedOver = true;
		BView::MouseMoved(where, transit, dragMessage);
	}
	void MessageReceived(BMessage* message) override
	{
		if (message->what != kDragged) {
			BView::MessageReceived(message);
			return;
		}
		dropped.push_back(*message);
	}

	bool draggedOver = false;
	std::vector<BMessage> dropped;
};

TEST(PixelDrag, TheViewWhereTheButtonIsLetGoGetsTheMessageDropped)
{
	Watchdog dog(std::chrono::seconds(60), "drag and drop");
	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new BApplication("application/x-vnd.Trellwick-drag");
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	ASSERT_NE(display, nullptr);
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	auto* window = new BWindow(BRect(50, 40, 249, 139), "Drag", B_TITLED_WINDOW, 0);
	auto* source = new Source();
	auto* target = new Target();
	auto* droppedOnes = new DeliveryCount(B_DROPPED_DELIVERY);
	auto* programmedOnes = new DeliveryCount(B_PROGRAMMED_DELIVERY);
	target->AddFilter(droppedOnes);
	target->AddFilter(programmedOnes);
	window->AddChild(source);
	window->AddChild(target);
	window->Show();
	std::optional<BPrivate::DeskWindow> shown;
	ASSERT_TRUE(display->WaitFor(
		[&](BPrivate::OffscreenDisplay& d) {
			shown = d.Find("Drag");
			return shown && d.ImageOf(shown->id).width > 0;
		},
		std::chrono::seconds(10)));

	display->Click(shown->id, BPoint(30, 30));
	display->MouseMoved(shown->id, BPoint(80, 30), 1);
	display->MouseMoved(shown->id, BPoint(120, 35), 1);
	display->MouseUp(shown->id, BPoint(120, 35));
	for (int i = 0; i < 4; i++)
		ASSERT_TRUE(BPrivate::SyncLooper(window, 10000000));

	ASSERT_TRUE(window->Lock());
	EXPECT_TRUE(target->draggedOver);
	ASSERT_EQ(target->dropped.size(), 1u);
	const BMessage& dropped = target->dropped.front();
	EXPECT_TRUE(dropped.WasDropped());
	BPoint offset;
	EXPECT_EQ(dropped.DropPoint(&offset), BPoint(50 + 120, 40 + 35));
	EXPECT_EQ(offset, BPoint(5, 6));
	const char* what = nullptr;
	EXPECT_EQ(dropped.FindString("what", &what), B_OK);
	EXPECT_STREQ(what, "a dragged thing");
	EXPECT_EQ(droppedOnes->count, 1) << "a dropped message is a dropped delivery";
	EXPECT_EQ(programmedOnes->count, 0);
	window->Quit();

	// A message that was only posted was not dropped.
	EXPECT_FALSE(BMessage(kDragged).WasDropped());
	app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
	BPrivate::SetDisplayFactory(nullptr);
}

}  // namespace
