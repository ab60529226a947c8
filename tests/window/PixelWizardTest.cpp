// The wizard in a window, rendered into memory: every page's controls stand
// at the frames the pages give them, fields show their text, the focus mark
// follows Tab, clicks press and toggle, and the close box asks to quit.
#include "ExternalPrograms.h"
#include "FilePanelWindow.h"
#include "FolderListView.h"
#include "OcrText.h"
#include "PixelWizardFixture.h"
#include "WizardPageLooks.h"

#include <InterfaceDefs.h>

#include <cmath>
#include <filesystem>

#include <string>
#include <vector>

namespace pixeltest {
namespace {

struct PageCase {
	const char* page;
	std::vector<const char*> fields;
};

// In the order Next reaches them with the defaults.
const std::vector<PageCase> kPages = {
	{"mfirstview", {}},
	{"mSelectViewFrame",
		{"mPathControl@selectview", "mExecNameControl@selectview", "mProjNameControl@selectview"}},
	{"mMainViewFrame",
		{"mClassNameControl@mainview", "mFileNameControl@mainview", "mAppSigControl@mainview"}},
	{"mWindowViewFrame",
		{"mClassNameControl@windowview", "mWindowTitleControl@windowview",
			"mFileNameControl@windowview"}},
	{"mViewViewFrame", {"mClassNameControl@windowview", "mFileNameControl@windowview"}},
};

struct ButtonCase {
	const char* name;
	BRect frame;  // in the window, as the pages lay it out
};

const ButtonCase kButtons[] = {
	{"mNextButton", BRect(330, 370, 390, 390)},
	{"mBackButton", BRect(260, 370, 320, 390)},
	{"mCancelButton", BRect(190, 370, 250, 390)},
};

class WizardPagesInAWindow : public PixelWizardTest {
protected:
	// Clicks the shown page's Next and waits for the next page.
	void Next(const PageCase& from, const PageCase& to)
	{
		const BRect next = FrameOf("mNextButton", Page(from.page));
		Click(BPoint((next.left + next.right) / 2, (next.top + next.bottom) / 2));
		bool shown = false;
		Locked([&] { shown = !Page(to.page)->IsHidden() && Page(from.page)->IsHidden(); });
		ASSERT_TRUE(shown) << "Next on " << from.page << " did not show " << to.page;
	}
};

TEST_F(WizardPagesInAWindow, TheWindowIsItsFramesSizeWhereItsFrameSays)
{
	const std::optional<BPrivate::DeskWindow> window = fDisplay->Find("Trellwick");
	ASSERT_TRUE(window.has_value());
	EXPECT_EQ(window->frame, BRect(100, 100, 500, 500));
	const BPrivate::PixelImage image = Image();
	EXPECT_EQ(image.width, 401);
	EXPECT_EQ(image.height, 401);
	EXPECT_EQ(ColourOf(image.At(200, 300)), kPanel);
}

// On every page each navigation button's edge is drawn on its frame's
// pixels and nothing outside, and its label is inside.
TEST_F(WizardPagesInAWindow, NavigationButtonsStandAtTheirFramesOnEveryPage)
{
	for (size_t p = 0; p < kPages.size(); p++) {
		const PageCase& page = kPages[p];
		const BPrivate::PixelImage image = Image();
		for (const ButtonCase& button : kButtons) {
			SCOPED_TRACE(std::string(page.page) + " " + button.name);
			const BRect frame = FrameOf(button.name, Page(page.page));
			ASSERT_EQ(frame, button.frame);
			const int middleY = int((frame.top + frame.bottom) / 2);
			const int middleX = int((frame.left + frame.right) / 2);
			// Each edge's pixel is the frame's, the one beyond it the panel.
			EXPECT_NE(ColourOf(image.At(int(frame.left), middleY)), kPanel);
			EXPECT_EQ(ColourOf(image.At(int(frame.left) - 1, middleY)), kPanel);
			EXPECT_NE(ColourOf(image.At(int(frame.right), middleY)), kPanel);
			EXPECT_EQ(ColourOf(image.At(int(frame.right) + 1, middleY)), kPanel);
			EXPECT_NE(ColourOf(image.At(middleX, int(frame.top))), kPanel);
			EXPECT_EQ(ColourOf(image.At(middleX, int(frame.top) - 1)), kPanel);
			EXPECT_NE(ColourOf(image.At(middleX, int(frame.bottom))), kPanel);
			EXPECT_EQ(ColourOf(image.At(middleX, int(frame.bottom) + 1)), kPanel);
			// The label, inside the bevel.
			EXPECT_GT(Count(image, frame.InsetByCopy(3, 3),
						  [](Colour c) { return c.red < 200 && c.red == c.blue; }),
				5);
		}
		if (p + 1 < kPages.size()) {
			ASSERT_NO_FATAL_FAILURE(Next(page, kPages[p + 1]));
		}
	}
}

// Each page shows its own look, the few areas the tests on an X server
// tell the pages apart by, and no other page's.
TEST_F(WizardPagesInAWindow, EveryPageShowsItsOwnLookAndNoOther)
{
	const PageLook* looks[] = {&kWelcome, &kProject, &kApplication, &kWindow, &kView};
	ASSERT_EQ(std::size(looks), kPages.size());
	for (size_t p = 0; p < kPages.size(); p++) {
		const BPrivate::PixelImage image = Image();
		for (size_t l = 0; l < std::size(looks); l++) {
			SCOPED_TRACE(std::string(kPages[p].page) + " against the " + looks[l]->page + " look");
			EXPECT_EQ(Shows(image, *looks[l]), l == p) << Differences(image, *looks[l]);
		}
		if (p + 1 < kPages.size()) {
			ASSERT_NO_FATAL_FAILURE(Next(kPages[p], kPages[p + 1]));
		}
	}
}

// Each field shows its default text in ink, and an emptied field shows
// none: the ink is the text's.
TEST_F(WizardPagesInAWindow, EveryTextFieldShowsItsText)
{
	for (size_t p = 0; p < kPages.size(); p++) {
		const PageCase& page = kPages[p];
		BView* pageView = Page(page.page);
		for (const char* name : page.fields) {
			SCOPED_TRACE(std::string(page.page) + " " + name);
			BRect field = FrameOf(name, pageView);
			float divider = 0;
			Locked([&] {
				divider = dynamic_cast<BTextControl*>(pageView->FindView(name))->Divider();
			});
			field.left += divider;
			const BRect inside = field.InsetByCopy(3, 3);
			EXPECT_GT(Count(Image(), inside, IsInk), 10);
			std::string text;
			Locked([&] {
				auto* control = dynamic_cast<BTextControl*>(pageView->FindView(name));
				text = control->Text();
				control->SetText("");
			});
			ASSERT_TRUE(Settle());
			EXPECT_EQ(Count(Image(), inside, IsInk), 0);
			Locked([&] {
				dynamic_cast<BTextControl*>(pageView->FindView(name))->SetText(text.c_str());
			});
			ASSERT_TRUE(Settle());
		}
		if (p + 1 < kPages.size()) {
			ASSERT_NO_FATAL_FAILURE(Next(page, kPages[p + 1]));
		}
	}
}

// Read back from the pixels as a person reads them, the welcome page's
// greeting is whole, and the default project path ends inside its field,
// with ground between its last glyph and the field's edge.
TEST_F(WizardPagesInAWindow, TheGreetingAndTheDefaultPathShowWhole)
{
	NEED_PROGRAMS("tesseract");
	const BRect greeting = FrameOf("mfirstview");
	EXPECT_EQ(OcrText(Image(), BRect(greeting.left, greeting.top, greeting.right, 300)),
		"Welcome to Trellwick This wizard will guide you through the generation of a generic "
		"BeOS c++ window code");

	ASSERT_NO_FATAL_FAILURE(Next(kPages[0], kPages[1]));
	BView* page = Page("mSelectViewFrame");
	BRect field = FrameOf("mPathControl@selectview", page);
	Locked([&] {
		field.left
			+= dynamic_cast<BTextControl*>(page->FindView("mPathControl@selectview"))->Divider();
	});
	const BRect inside = field.InsetByCopy(3, 3);
	// The ink ends where the text's measured width ends, short of the
	// field's edge (slashes and ones are too much alike for OCR here).
	const BPrivate::PixelImage image = Image();
	int rightmost = -1;
	for (int x = int(inside.left); x <= int(inside.right); x++) {
		if (Count(image, BRect(x, inside.top, x, inside.bottom), IsInk) > 0)
			rightmost = x;
	}
	const float width = be_plain_font->StringWidth("/boot/home/develop/Project1");
	EXPECT_NEAR(rightmost, field.left + 3 + width - 1, 2);
	EXPECT_LT(rightmost, inside.right - 1);
}

// The blue focus mark is on the control that has the focus, and on no
// other, as Tab moves it round the project page.
TEST_F(WizardPagesInAWindow, TheFocusMarkFollowsTab)
{
	ASSERT_NO_FATAL_FAILURE(Next(kPages[0], kPages[1]));
	const std::vector<const char*> order = {"mPathControl@selectview",
		"mExecNameControl@selectview", "mProjNameControl@selectview", "mBrowseButton",
		"mWindowCheckBox", "mViewCheckBox", "mNextButton", "mBackButton", "mCancelButton"};
	std::vector<BRect> frames;
	for (const char* name : order)
		frames.push_back(FrameOf(name, Page("mSelectViewFrame")));
	EXPECT_EQ(Count(Image(), BRect(0, 0, 400, 400), IsFocusBlue), 0);
	for (size_t step = 0; step < order.size() + 1; step++) {
		Press(B_TAB);
		const size_t focused = step % order.size();
		const BPrivate::PixelImage image = Image();
		for (size_t i = 0; i < order.size(); i++) {
			SCOPED_TRACE(std::string("focus on ") + order[focused] + ", looking at " + order[i]);
			const int blue = Count(image, frames[i], IsFocusBlue);
			if (i == focused)
				EXPECT_GT(blue, 10);
			else
				EXPECT_EQ(blue, 0);
		}
	}
}

// A click on a check box toggles it and shows it; a click on Back presses
// it.
TEST_F(WizardPagesInAWindow, ClicksToggleAndPress)
{
	ASSERT_NO_FATAL_FAILURE(Next(kPages[0], kPages[1]));
	BView* page = Page("mSelectViewFrame");
	const BRect box = FrameOf("mViewCheckBox", page);
	const BRect mark(box.left + 1, box.top, box.left + 14, box.bottom);
	const int inkBefore = Count(Image(), mark, IsInk);
	Click(BPoint(box.left + 6, (box.top + box.bottom) / 2));
	int32 value = -1;
	Locked([&] { value = dynamic_cast<BCheckBox*>(page->FindView("mViewCheckBox"))->Value(); });
	EXPECT_EQ(value, 0);
	EXPECT_LT(Count(Image(), mark, IsInk), inkBefore);

	const BRect back = FrameOf("mBackButton", page);
	Click(BPoint((back.left + back.right) / 2, (back.top + back.bottom) / 2));
	bool welcome = false;
	Locked([&] { welcome = !Page("mfirstview")->IsHidden(); });
	EXPECT_TRUE(welcome);
}

// The close box asks the window to quit, and the program with it.
TEST_F(WizardPagesInAWindow, TheCloseBoxQuits)
{
	fDisplay->CloseBox(fId);
	EXPECT_TRUE(fApp->WaitForQuit());
	EXPECT_TRUE(fDisplay->WaitFor(
		[](BPrivate::OffscreenDisplay& d) { return !d.Find("Trellwick").has_value(); }, kWait));
}

// An emptied field raises the alert: a modal window centred over the
// wizard, above it, with its mark; clicks behind it go nowhere, Enter
// dismisses it.
TEST_F(WizardPagesInAWindow, TheAlertStandsOverTheWizard)
{
	ASSERT_NO_FATAL_FAILURE(Next(kPages[0], kPages[1]));
	BView* page = Page("mSelectViewFrame");
	Locked([&] {
		dynamic_cast<BTextControl*>(page->FindView("mExecNameControl@selectview"))->SetText("");
	});
	// The window is busy in the alert until it is dismissed: nothing can
	// lock it meanwhile.
	const BRect next = FrameOf("mNextButton", page);
	const BRect back = FrameOf("mBackButton", page);
	fDisplay->Click(fId, BPoint(next.left + 5, next.top + 5));
	std::optional<BPrivate::DeskWindow> alert;
	ASSERT_TRUE(fDisplay->WaitFor(
		[&](BPrivate::OffscreenDisplay& d) {
			alert = d.Front();
			return alert && alert->id != fId && d.ImageOf(alert->id).width > 0;
		},
		kWait));
	EXPECT_TRUE(alert->modal);
	const float middleX = (alert->frame.left + alert->frame.right) / 2;
	const float middleY = (alert->frame.top + alert->frame.bottom) / 2;
	EXPECT_NEAR(middleX, 300, 1);
	EXPECT_NEAR(middleY, 300, 1);
	// The mark's stripe is not the panel, and runs down the alert's whole
	// left side.
	const BPrivate::PixelImage image = fDisplay->ImageOf(alert->id);
	auto notPanel = [](Colour c) { return !(c == kPanel); };
	EXPECT_GT(Count(image, BRect(10, 20, 25, 40), notPanel), 50);
	const float bottom = float(image.height - 3);
	EXPECT_EQ(Count(image, BRect(3, bottom - 9, 8, bottom), notPanel), 60);

	// A click on the wizard behind it changes nothing.
	fDisplay->Click(fId, BPoint(back.left + 5, back.top + 5));
	EXPECT_EQ(fDisplay->Front()->id, alert->id);

	fDisplay->Press(B_ENTER);
	ASSERT_TRUE(fDisplay->WaitFor(
		[&](BPrivate::OffscreenDisplay& d) { return d.Front() && d.Front()->id == fId; }, kWait));
	ASSERT_TRUE(Settle());
	bool project = false;
	Locked([&] { project = !page->IsHidden(); });
	EXPECT_TRUE(project);
}

}  // namespace
}  // namespace pixeltest

namespace pixeltest {
namespace {

// The folder chooser in a window of its own: Up and Down, Enter and
// Backspace, a double click opens, Open hands the folder to the wizard,
// Escape cancels.
TEST_F(WizardPagesInAWindow, TheFolderChooserWorksInAWindow)
{
	const std::filesystem::path home = fHome.Path();
	std::filesystem::create_directories(home / "chosen" / "inner");
	ASSERT_NO_FATAL_FAILURE(Next(kPages[0], kPages[1]));
	BView* page = Page("mSelectViewFrame");
	const BRect browse = FrameOf("mBrowseButton", page);
	const BPoint browseMiddle((browse.left + browse.right) / 2, (browse.top + browse.bottom) / 2);
	Click(browseMiddle);

	std::optional<BPrivate::DeskWindow> shown;
	ASSERT_TRUE(fDisplay->WaitFor(
		[&](BPrivate::OffscreenDisplay& d) {
			shown = d.Find("Select a folder");
			return shown && shown->front && d.ImageOf(shown->id).width > 0;
		},
		kWait));
	// It opens over the wizard's window.
	std::optional<BPrivate::DeskWindow> wizard = fDisplay->Find("Trellwick");
	ASSERT_TRUE(wizard.has_value());
	EXPECT_NEAR(shown->frame.left + shown->frame.Width() / 2,
		wizard->frame.left + wizard->frame.Width() / 2, 1);
	EXPECT_NEAR(shown->frame.top + shown->frame.Height() / 2,
		wizard->frame.top + wizard->frame.Height() / 2, 1);
	BPrivate::FilePanelWindow* chooser = nullptr;
	for (int32 i = 0; i < fApp->CountWindows(); i++) {
		if (auto* panel = dynamic_cast<BPrivate::FilePanelWindow*>(fApp->WindowAt(i)))
			chooser = panel;
	}
	ASSERT_NE(chooser, nullptr);
	auto settle = [chooser] {
		for (int i = 0; i < 4; i++)
			ASSERT_TRUE(BPrivate::SyncLooper(chooser, 10000000));
	};
	auto folder = [chooser] {
		std::string path;
		EXPECT_TRUE(chooser->Lock());
		path = chooser->List()->FolderPath();
		chooser->Unlock();
		return path;
	};
	const std::string start = folder();

	fDisplay->Press(B_DOWN_ARROW);
	fDisplay->Press(B_ENTER);
	settle();
	EXPECT_EQ(folder(), start + "/chosen");
	fDisplay->Press(B_BACKSPACE);
	settle();
	EXPECT_EQ(folder(), start);
	// The first entry's row, under the path's, twice. A row is a line of
	// the list's font.
	BRect list;
	float row = 0;
	ASSERT_TRUE(chooser->Lock());
	list = chooser->List()->Frame();
	font_height height;
	chooser->List()->GetFontHeight(&height);
	row = std::ceil(height.ascent + height.descent + height.leading);
	chooser->Unlock();
	const BPoint firstRow(list.left + 40, list.top + row * 1.5f);
	fDisplay->Click(shown->id, firstRow, 1);
	fDisplay->Click(shown->id, firstRow, 2);
	settle();
	EXPECT_EQ(folder(), start + "/chosen");

	// Open, with "inner" highlighted.
	fDisplay->Press(B_DOWN_ARROW);
	settle();
	const BPrivate::PixelImage image = fDisplay->ImageOf(shown->id);
	EXPECT_GT(Count(image,
				  BRect(list.left + 2, list.top + row + 1, list.right - 2, list.top + 2 * row - 1),
				  [](Colour c) {
					  return !(c == Colour{255, 255, 255}) && !IsInk(c);
				  }),
		100)
		<< "no highlight on the first entry";
	BRect select;
	ASSERT_TRUE(chooser->Lock());
	BView* selectButton = chooser->FindView("default button");
	ASSERT_NE(selectButton, nullptr);
	select = selectButton->Frame();
	chooser->Unlock();
	fDisplay->Click(shown->id, BPoint((select.left + select.right) / 2, select.top + 5));
	ASSERT_TRUE(fApp->WaitForRefs(1));
	ASSERT_TRUE(Settle());
	std::string path;
	Locked([&] {
		path = dynamic_cast<BTextControl*>(page->FindView("mPathControl@selectview"))->Text();
	});
	EXPECT_EQ(path, start + "/chosen/inner");

	// Escape cancels a chooser opened again.
	Click(browseMiddle);
	ASSERT_TRUE(fDisplay->WaitFor(
		[](BPrivate::OffscreenDisplay& d) {
			auto open = d.Find("Select a folder");
			return open && open->front;
		},
		kWait));
	fDisplay->Press(B_ESCAPE);
	EXPECT_TRUE(fDisplay->WaitFor(
		[](BPrivate::OffscreenDisplay& d) { return !d.Find("Select a folder").has_value(); },
		kWait));
}

}  // namespace
}  // namespace pixeltest
