// modifiers(), get_key_info and get_click_speed: what the display saw of the
// keyboard with the latest key or click, asked from inside the handlers as
// programs do, and the interval of a double click.
#include <HeadlessApp.h>
#include <MarkerView.h>

#include <InterfaceDefs.h>
#include <LooperSync.h>
#include <Message.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr bigtime_t kSyncTimeout = 10 * 1000 * 1000;

// Keeps what modifiers() and get_key_info said in each KeyDown and
// MouseDown.
class ModifiersView : public MarkerView {
public:
	using MarkerView::MarkerView;

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		Note();
		MarkerView::KeyDown(bytes, numBytes);
	}

	void MouseDown(BPoint where) override
	{
		Note();
		MarkerView::MouseDown(where);
	}

	std::vector<uint32> seen;
	std::vector<uint32> fromKeyInfo;
	bool keysHeld = false;

private:
	void Note()
	{
		seen.push_back(modifiers());
		key_info info;
		std::memset(&info, 0xff, sizeof info);
		EXPECT_EQ(get_key_info(&info), B_OK);
		fromKeyInfo.push_back(info.modifiers);
		for (uint8 state : info.key_states)
			keysHeld |= state != 0;
	}
};

}  // namespace

TEST(KeyboardStateTest, ModifiersAreThoseOfTheLatestKeyOrClick)
{
	HeadlessApp app;
	auto* window = new BWindow(BRect(100, 100, 500, 500), "Keys", B_TITLED_WINDOW, 0);
	auto* view = new ModifiersView(BRect(0, 0, 395, 395), "view");
	window->AddChild(view);
	view->MakeFocus();
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText(">view", HeadlessApp::kWait));

	// modifiers() is the keyboard now, not as a message found it: each
	// event is handled before the next one comes.
	const std::vector<uint32> pressed = {B_SHIFT_KEY, B_CONTROL_KEY | B_SHIFT_KEY, 0, B_OPTION_KEY};
	for (uint32 modifiers : pressed) {
		app.Screen().Press('a', int32(modifiers));
		ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));
	}
	// A click carries none here: the headless display's clicks are plain.
	app.Screen().Click(5, 3);
	ASSERT_TRUE(BPrivate::SyncLooper(window, kSyncTimeout));

	std::vector<uint32> expected = pressed;
	expected.push_back(0);
	HeadlessApp::Locked(window, [&] {
		EXPECT_EQ(view->seen, expected);
		EXPECT_EQ(view->fromKeyInfo, expected);
		EXPECT_FALSE(view->keysHeld);
	});
	EXPECT_EQ(get_key_info(nullptr), B_BAD_VALUE);

	// The headless display has no interval of its own: half a second.
	bigtime_t interval = 0;
	ASSERT_EQ(get_click_speed(&interval), B_OK);
	EXPECT_EQ(interval, 500 * 1000);
	EXPECT_EQ(get_click_speed(nullptr), B_BAD_VALUE);
}
