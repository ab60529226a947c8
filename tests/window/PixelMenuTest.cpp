// Menus as the window display draws them: a trigger's line under its
// character, an item that draws its own content, and a menu taller than its window between its
// scroll marks, scrolled by the wheel.
#include <Application.h>
#include <LooperSync.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <Window.h>

#include "MenuTracker.h"
#include "OffscreenDisplay.h"
#include "PixelColour.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace pixeltest {
namespace {

constexpr std::chrono::milliseconds kWait{10000};
constexpr Colour kDimmed{128, 128, 128};

// A window of 200 by 100 pixels on the offscreen display, and a pop-up
// menu opened in it.
class PixelMenu : public ::testing::Test {
protected:
	void SetUp() override
	{
		BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
		fApp = new BApplication("application/x-vnd.Trellwick-pixel-menu");
		fDisplay = BPrivate::OffscreenDisplay::Current();
		ASSERT_NE(fDisplay, nullptr);
		fApp->Unlock();
		fLoop = std::thread([this] { fApp->Run(); });
		fWindow = new BWindow(BRect(50, 50, 249, 149), "pixel menu", B_TITLED_WINDOW, 0);
		fWindow->Show();
		ASSERT_TRUE(fDisplay->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) {
				fShown = d.Find("pixel menu");
				return fShown && d.ImageOf(fShown->id).width == 200;
			},
			kWait));
	}

	void TearDown() override
	{
		if (fMenu != nullptr) {
			fDisplay->Press(B_ESCAPE);
			EXPECT_TRUE(BPrivate::SyncLooper(fWindow, 10000000));
		}
		if (fWindow != nullptr && fWindow->Lock())
			fWindow->Quit();
		delete fMenu;
		fApp->PostMessage(B_QUIT_REQUESTED);
		fLoop.join();
		delete fApp;
		BPrivate::SetDisplayFactory(nullptr);
	}

	template <typename Function>
	auto Locked(Function function)
	{
		EXPECT_TRUE(fWindow->Lock());
		auto result = function();
		fWindow->Unlock();
		return result;
	}

	// Opens the menu at the window's top left corner, and waits until the
	// image shows it.
	void Open(BPopUpMenu* menu)
	{
		fMenu = menu;
		// From this thread, which is no window's: the menu opens in the
		// front window, at the point of the screen given (the window's
		// left top).
		EXPECT_EQ(fMenu->Go(BPoint(50, 50), false, false, true), nullptr);
		ASSERT_TRUE(BPrivate::SyncLooper(fWindow, 10000000));
		fImage = WaitForChange(BPrivate::PixelImage{});
	}

	// The image once it differs from the one given.
	BPrivate::PixelImage WaitForChange(const BPrivate::PixelImage& before)
	{
		BPrivate::PixelImage image;
		EXPECT_TRUE(fDisplay->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) {
				image = d.ImageOf(fShown->id);
				return image.pixels != before.pixels;
			},
			kWait));
		return image;
	}

	Watchdog fDog{std::chrono::seconds(60), "pixel menu"};
	BApplication* fApp = nullptr;
	BPrivate::OffscreenDisplay* fDisplay = nullptr;
	std::thread fLoop;
	BWindow* fWindow = nullptr;
	BPopUpMenu* fMenu = nullptr;
	std::optional<BPrivate::DeskWindow> fShown;
	BPrivate::PixelImage fImage;
};

TEST_F(PixelMenu, ATriggerIsALineUnderItsCharacterInTheTextColour)
{
	BPopUpMenu* menu = new BPopUpMenu("Menu", false, false);
	menu->AddItem(new BMenuItem("Open", nullptr));
	menu->AddItem(new BMenuItem("Offer", nullptr));  // its trigger is the f
	Open(menu);
	const BPrivate::PixelImage underlined = fImage;

	// Where each trigger's character is, from the menu's layout and font.
	struct Span {
		float left, right, baseline, bottom;
	};
	const auto spans = Locked([&] {
		std::vector<Span> found;
		font_height height;
		menu->GetFontHeight(&height);
		const float space = menu->StringWidth(" ");
		for (const char* before : {"", "O"}) {
			const int32 index = int32(found.size());
			const BRect frame
				= menu->ItemAt(index)->Frame().OffsetByCopy(menu->Frame().left, menu->Frame().top);
			const float left
				= frame.left + space + menu->StringWidth("✓") + space + menu->StringWidth(before);
			const char* glyph = index == 0 ? "O" : "f";
			const float baseline = std::floor(frame.top
				+ (frame.Height() + 1 - height.ascent - height.descent) / 2 + height.ascent);
			found.push_back({left, left + menu->StringWidth(glyph), baseline, frame.bottom});
		}
		menu->SetTriggersEnabled(false);
		return found;
	});
	const BPrivate::PixelImage plain = WaitForChange(underlined);

	// What differs is the lines: under each character, below its baseline,
	// in the colour of the item's text.
	std::vector<int> changed(spans.size(), 0);
	for (int y = 0; y < plain.height; y++) {
		for (int x = 0; x < plain.width; x++) {
			if (underlined.At(x, y) == plain.At(x, y))
				continue;
			bool under = false;
			for (size_t i = 0; i < spans.size(); i++) {
				const Span& span = spans[i];
				if (x >= std::floor(span.left) && x <= std::ceil(span.right) && y > span.baseline
					&& y <= span.bottom) {
					under = true;
					changed[i]++;
				}
			}
			EXPECT_TRUE(under) << "at " << x << ", " << y;
			// The first item is highlighted, as the keyboard opened it.
			const rgb_color ink = ui_color(
				y <= spans[0].bottom ? B_MENU_SELECTED_ITEM_TEXT_COLOR : B_MENU_ITEM_TEXT_COLOR);
			EXPECT_EQ(ColourOf(underlined.At(x, y)), (Colour{ink.red, ink.green, ink.blue}))
				<< "at " << x << ", " << y;
		}
	}
	for (size_t i = 0; i < spans.size(); i++) {
		EXPECT_GE(changed[i], int(std::floor(spans[i].right - spans[i].left)) - 1) << "item " << i;
	}
}

// Fills a swatch instead of drawing its label, and remembers where the pen
// was and each call of Highlight; the menu's own thread draws it.
class SwatchItem : public BMenuItem {
public:
	static constexpr Colour kSwatch{0, 160, 0};
	static constexpr float kWidth = 12;

	SwatchItem()
		: BMenuItem("Swatch", nullptr, 'W')
	{
	}
	bool PenWasAtTheContent()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fPen == fLocation;
	}
	std::vector<bool> Highlights()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fHighlights;
	}
	// The swatch, in the menu's coordinates.
	BRect Swatch()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return BRect(fLocation.x, fLocation.y + 2, fLocation.x + kWidth - 1,
			fLocation.y + Frame().Height() - 2);
	}

protected:
	void DrawContent() override
	{
		{
			std::lock_guard<std::mutex> lock(fMutex);
			fPen = Menu()->PenLocation();
			fLocation = ContentLocation();
		}
		Menu()->SetHighColor(kSwatch.red, kSwatch.green, kSwatch.blue);
		Menu()->FillRect(Swatch());
	}
	void Highlight(bool on) override
	{
		{
			std::lock_guard<std::mutex> lock(fMutex);
			fHighlights.push_back(on);
		}
		BMenuItem::Highlight(on);
	}

private:
	std::mutex fMutex;
	BPoint fPen{-1, -1};
	BPoint fLocation{-2, -2};
	std::vector<bool> fHighlights;
};

TEST_F(PixelMenu, AnItemDrawsItsContentWhereTheLookLeavesRoomForIt)
{
	BPopUpMenu* menu = new BPopUpMenu("Swatches", false, false);
	auto* swatch = new SwatchItem;
	swatch->SetMarked(true);
	menu->AddItem(swatch);
	menu->AddItem(new BMenuItem("Other", nullptr));
	Open(menu);
	EXPECT_TRUE(swatch->PenWasAtTheContent());
	const auto [item, fill] = Locked([&] {
		const BPoint corner = menu->Frame().LeftTop();
		return std::pair(
			swatch->Frame().OffsetByCopy(corner), swatch->Swatch().OffsetByCopy(corner));
	});
	EXPECT_GT(fill.left, item.left);
	EXPECT_EQ(swatch->Highlights(), std::vector<bool>{true});

	// The swatch is where the content goes, and nowhere else; the mark is
	// drawn before it and the shortcut after it, on the highlight.
	const rgb_color selected = ui_color(B_MENU_SELECTION_BACKGROUND_COLOR);
	const Colour highlight{selected.red, selected.green, selected.blue};
	int marked = 0;
	int shortcut = 0;
	for (int y = 0; y < fImage.height; y++) {
		for (int x = 0; x < fImage.width; x++) {
			const Colour colour = ColourOf(fImage.At(x, y));
			const bool inSwatch = fill.Contains(BPoint(x, y));
			EXPECT_EQ(colour == SwatchItem::kSwatch, inSwatch) << "at " << x << ", " << y;
			if (colour != highlight && item.Contains(BPoint(x, y))) {
				if (x < fill.left)
					marked++;
				else if (x > fill.right)
					shortcut++;
			}
		}
	}
	EXPECT_GT(marked, 0);
	EXPECT_GT(shortcut, 0);

	// Down to Other: the swatch's item is no longer highlighted.
	const rgb_color ground = ui_color(B_MENU_BACKGROUND_COLOR);
	const BPoint corner(item.left + 1, item.top + 1);
	EXPECT_EQ(ColourOf(fImage.At(int(corner.x), int(corner.y))), highlight);
	fDisplay->Press(B_DOWN_ARROW);
	BPrivate::PixelImage image;
	ASSERT_TRUE(fDisplay->WaitFor(
		[&](BPrivate::OffscreenDisplay& d) {
			image = d.ImageOf(fShown->id);
			return ColourOf(image.At(int(corner.x), int(corner.y)))
				== Colour{ground.red, ground.green, ground.blue};
		},
		kWait));
	EXPECT_EQ(swatch->Highlights(), (std::vector<bool>{true, false}));
	EXPECT_EQ(ColourOf(image.At(int(fill.left) + 2, int(fill.top) + 2)), SwatchItem::kSwatch);
}

TEST_F(PixelMenu, AMenuTallerThanItsWindowScrollsByTheWheel)
{
	BPopUpMenu* menu = new BPopUpMenu("Long", false, false);
	for (int i = 0; i < 40; i++)
		menu->AddItem(new BMenuItem(("Item " + std::to_string(i)).c_str(), nullptr));
	Open(menu);
	const auto [frame, firstShown, lastShown]
		= Locked([&] { return std::tuple(menu->Frame(), menu->_IsShown(0), menu->_IsShown(39)); });
	EXPECT_EQ(frame.Height(), 99.0f);  // the window's height
	EXPECT_TRUE(firstShown);
	EXPECT_FALSE(lastShown);
	// The marks: the top one dimmed, as nothing is above; the bottom one in
	// ink.
	const BRect insets(1, 1, 1, 1);
	const auto countIn = [&](const BPrivate::PixelImage& image, float top, float bottom,
							 const std::function<bool(Colour)>& test) {
		int count = 0;
		for (int y = int(top); y <= int(bottom); y++) {
			for (int x = int(frame.left + insets.left); x < int(frame.right); x++)
				count += test(ColourOf(image.At(x, y))) ? 1 : 0;
		}
		return count;
	};
	const auto dimmed = [](Colour c) { return c == kDimmed; };
	const float markBottom = Locked([&] { return menu->ItemAt(0)->Frame().top - 1; });
	EXPECT_GT(countIn(fImage, insets.top, markBottom, dimmed), 0);
	EXPECT_EQ(countIn(fImage, insets.top, markBottom, IsInk), 0);
	EXPECT_GT(
		countIn(fImage, frame.bottom - (markBottom - insets.top) - 1, frame.bottom - 1, IsInk), 0);

	// A turn towards the user scrolls it three items down.
	fDisplay->Wheel(fShown->id, BPoint(10, 50), 1);
	ASSERT_TRUE(BPrivate::SyncLooper(fWindow, 10000000));
	const BPrivate::PixelImage scrolled = WaitForChange(fImage);
	Locked([&] {
		EXPECT_FALSE(menu->_IsShown(2));
		EXPECT_TRUE(menu->_IsShown(3));
		return 0;
	});
	// Now something is above: the top mark is in ink.
	EXPECT_GT(countIn(scrolled, insets.top, markBottom, IsInk), 0);
}

}  // namespace
}  // namespace pixeltest
