// The interface kit's archives: each class archived and made again by
// instantiate_object keeps its documented state; deep archives carry a
// view's children, shallow ones do not; a window made from an archive
// shows its views.
#include <Archivable.h>
#include <Bitmap.h>
#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <ColorControl.h>
#include <DataIO.h>
#include <ListItem.h>
#include <ListView.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <OutlineListView.h>
#include <Picture.h>
#include <PictureButton.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <SeparatorView.h>
#include <Shape.h>
#include <Slider.h>
#include <StatusBar.h>
#include <StringView.h>
#include <TabView.h>
#include <TextControl.h>
#include <TextView.h>
#include <View.h>
#include <Window.h>

#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Archives the object, checks the class the archive names and makes it
// again through instantiate_object.
template <typename T>
std::unique_ptr<T> RoundTrip(const BArchivable& original, const char* className, bool deep = true)
{
	BMessage archive;
	// Expectations are used here rather than assertions because gtest's ASSERT macros return
	// without a value, and this function has to return one.
	EXPECT_EQ(original.Archive(&archive, deep), B_OK);
	EXPECT_STREQ(archive.FindString("class"), className);
	// instantiate_object chooses the class from the archive's "class" field, which is why that
	// name is checked first.
	BArchivable* made = instantiate_object(&archive);
	T* typed = dynamic_cast<T*>(made);
	EXPECT_NE(typed, nullptr) << className << " was not made again";
	// An object of the wrong class is still owned here and would leak, as the returned pointer is
	// then null. Deleting a null made does nothing.
	if (typed == nullptr)
		delete made;
	// The caller owns the result and must be ready for null, which means that the failure has
	// already been reported.
	return std::unique_ptr<T>(typed);
}

// Compares what any view archives. Children, pen, drawing mode, origin and hidden state are not
// covered, so cases that care about those check them separately.
void ExpectSameView(const BView& original, const BView& made)
{
	// EXPECT_STREQ accepts two null pointers as equal, so views without a name can be compared
	// too.
	EXPECT_STREQ(made.Name(), original.Name());
	EXPECT_EQ(made.Frame(), original.Frame());
	EXPECT_EQ(made.ResizingMode(), original.ResizingMode());
	EXPECT_EQ(made.Flags(), original.Flags());
	EXPECT_EQ(made.ViewColor(), original.ViewColor());
	EXPECT_EQ(made.HighColor(), original.HighColor());
	EXPECT_EQ(made.LowColor(), original.LowColor());
	BFont originalFont;
	BFont madeFont;
	original.GetFont(&originalFont);
	made.GetFont(&madeFont);
	EXPECT_EQ(madeFont, originalFont);
}

// Both controls need a message: the original's is used without a check, so a control made with a
// null message does not belong here.
void ExpectSameControl(const BControl& original, const BControl& made)
{
	ExpectSameView(original, made);
	EXPECT_STREQ(made.Label(), original.Label());
	EXPECT_EQ(made.Value(), original.Value());
	EXPECT_EQ(made.IsEnabled(), original.IsEnabled());
	// Leaves this helper alone when it fails; the calling check goes on with its own expectations.
	ASSERT_NE(made.Message(), nullptr);
	EXPECT_EQ(made.Message()->what, original.Message()->what);
	// The "extra" field put in by Command shows that the message's data came along, and not just
	// its what. Its default of 0 stands in when the field is missing.
	EXPECT_EQ(made.Message()->GetInt32("extra", 0), original.Message()->GetInt32("extra", 0));
}

// One row of the table below. make returns a new object that the caller must delete, and same is
// called with both objects still alive.
struct RoundTripCase {
	const char* className;
	std::function<BArchivable*()> make;
	// Compares the original with the object made from its archive.
	std::function<void(BArchivable& original, BArchivable& made)> same;
};

// Lets a case write its check for the concrete class T while the table holds one function type for
// all of them. T cannot be deduced from a lambda, so each case names it.
template <typename T>
std::function<void(BArchivable&, BArchivable&)> As(std::function<void(T&, T&)> check)
{
	return [check](BArchivable& original, BArchivable& made) {
		// The class of the made object is what is being tested, so a failed cast ends the check
		// before anything is dereferenced.
		T* typedMade = dynamic_cast<T*>(&made);
		ASSERT_NE(typedMade, nullptr);
		// The original comes from the same case's make, so its class is known and the cast is not
		// checked.
		check(*dynamic_cast<T*>(&original), *typedMade);
	};
}

// A picture recorded by a view in no window.
BPicture* Drawing(const char* word)
{
	// The recorder lives only for this call; the picture outlives it and belongs to the caller.
	BView recorder(BRect(0, 0, 39, 19), "recorder", B_FOLLOW_NONE, 0);
	auto* picture = new BPicture;
	// What is drawn between BeginPicture and EndPicture goes into the picture, so both drawing
	// calls must stay between them.
	recorder.BeginPicture(picture);
	recorder.FillRect(BRect(1, 2, 30, 10));
	recorder.DrawString(word, BPoint(0, 15));
	recorder.EndPicture();
	return picture;
}

// The picture's flattened bytes: the same for pictures that draw the same.
std::string Bytes(const BPicture* picture)
{
	// A missing picture becomes a readable word, so that comparing it fails with a message instead
	// of dereferencing null.
	if (picture == nullptr)
		return "(none)";
	BMallocIO stream;
	// Flatten is not a const method, hence the cast.
	const_cast<BPicture*>(picture)->Flatten(&stream);
	// The length is passed explicitly because flattened data can contain zero bytes, at which a
	// plain C string would end.
	return std::string(static_cast<const char*>(stream.Buffer()), stream.BufferLength());
}

// Makes a message whose "extra" is the low byte of its what. With GCC and Clang that is the last
// character, so 'okay' carries 'y', which is 121. The receiver of the pointer takes it over.
BMessage* Command(uint32 what)
{
	auto* message = new BMessage(what);
	message->AddInt32("extra", int32(what & 0xff));
	return message;
}

}  // namespace

TEST(InterfaceArchiving, EachClassIsMadeAgainWithItsState)
{
	// The setters use values unlike the defaults where they can, so that a field lost from the
	// archive shows up as a difference. To add a class, add a row with its name, a maker and a
	// check.
	const RoundTripCase cases[] = {
		{"BView",
			[] {
				auto* view = new BView(BRect(5, 6, 105, 56), "plain", B_FOLLOW_ALL, B_WILL_DRAW);
				view->SetViewColor(10, 20, 30);
				// The alpha of 128 is there so that an archive keeping just red, green and blue
				// would fail the comparison.
				view->SetHighColor(200, 100, 50, 128);
				view->SetLowColor(1, 2, 3);
				// Both the face and the size differ from the plain font, so the font has to be
				// archived as a whole.
				BFont font(be_bold_font);
				font.SetSize(17);
				view->SetFont(&font);
				view->SetPenSize(3);
				view->SetDrawingMode(B_OP_ALPHA);
				view->SetOrigin(4, 5);
				return view;
			},
			As<BView>([](BView& original, BView& made) {
				ExpectSameView(original, made);
				// These are checked against the literals set above because ExpectSameView does not
				// look at them.
				EXPECT_EQ(made.PenSize(), 3);
				EXPECT_EQ(made.DrawingMode(), B_OP_ALPHA);
				EXPECT_EQ(made.Origin(), BPoint(4, 5));
				EXPECT_FALSE(made.IsHidden());
			})},
		{"BView",
			[] {
				// The other extreme for a view: no name, and hidden.
				auto* view = new BView(BRect(0, 0, 9, 9), nullptr, B_FOLLOW_NONE, 0);
				view->Hide();
				return view;
			},
			As<BView>([](BView&, BView& made) {
				// A null name must stay null and not turn into an empty string.
				EXPECT_EQ(made.Name(), nullptr);
				EXPECT_TRUE(made.IsHidden());
			})},
		{"BButton",
			[] {
				auto* button = new BButton(BRect(0, 0, 80, 20), "ok", "OK", Command('okay'));
				// The default state is not part of ExpectSameControl, so the check asks for it
				// separately. The disabled state is covered there.
				button->MakeDefault(true);
				button->SetEnabled(false);
				return button;
			},
			As<BButton>([](BButton& original, BButton& made) {
				ExpectSameControl(original, made);
				EXPECT_TRUE(made.IsDefault());
			})},
		{"BCheckBox",
			[] {
				auto* box = new BCheckBox(BRect(0, 0, 80, 20), "check", "Check", Command('chek'));
				box->SetValue(B_CONTROL_ON);
				return box;
			},
			As<BCheckBox>(
				[](BCheckBox& original, BCheckBox& made) { ExpectSameControl(original, made); })},
		{"BRadioButton",
			[] {
				auto* radio
					= new BRadioButton(BRect(0, 0, 80, 20), "radio", "One", Command('radi'));
				// On is not the value a new button starts with, so an archive without the value
				// would be noticed.
				radio->SetValue(B_CONTROL_ON);
				return radio;
			},
			As<BRadioButton>([](BRadioButton& original, BRadioButton& made) {
				ExpectSameControl(original, made);
			})},
		{"BTextControl",
			[] {
				auto* field = new BTextControl(
					BRect(0, 0, 200, 20), "field", "Name:", "Ada", Command('text'));
				field->SetDivider(60);
				// This is a second message beside the invocation message, and the two have
				// different codes, so swapping them would fail.
				field->SetModificationMessage(new BMessage('modi'));
				return field;
			},
			As<BTextControl>([](BTextControl& original, BTextControl& made) {
				ExpectSameControl(original, made);
				EXPECT_STREQ(made.Text(), "Ada");
				EXPECT_EQ(made.Divider(), 60);
				ASSERT_NE(made.ModificationMessage(), nullptr);
				EXPECT_EQ(made.ModificationMessage()->what, uint32('modi'));
				// One field, made anew, which takes the focus for the control.
				ASSERT_EQ(made.CountChildren(), 1);
				// The control makes its own text field. If the archived child were added as well,
				// there would be two, or TextView() would name a different one than the child.
				EXPECT_EQ(made.ChildAt(0), made.TextView());
				// The field takes the keyboard focus and the control does not. Were both
				// navigable, Tab would stop twice at one control.
				EXPECT_EQ(made.TextView()->Flags() & B_NAVIGABLE, uint32(B_NAVIGABLE));
				EXPECT_EQ(made.Flags() & B_NAVIGABLE, 0u);
			})},
		{"BSlider",
			[] {
				// The limits are not 0 to 100 and the orientation is vertical, so each of them has
				// to come from the archive. The value 42 lies within -10 to 90.
				auto* slider = new BSlider(BRect(0, 0, 200, 40), "slider", "Level", Command('slid'),
					-10, 90, B_VERTICAL, B_BLOCK_THUMB);
				slider->SetValue(42);
				slider->SetHashMarks(B_HASH_MARKS_BOTH);
				slider->SetHashMarkCount(5);
				slider->SetLimitLabels("low", "high");
				slider->SetKeyIncrementValue(7);
				slider->SetBarColor(rgb_color{1, 2, 3, 255});
				// UseFillColor takes a pointer, so the colour needs a named variable that lives
				// through the call.
				const rgb_color fill = rgb_color{9, 8, 7, 255};
				slider->UseFillColor(true, &fill);
				slider->SetModificationMessage(new BMessage('smod'));
				return slider;
			},
			As<BSlider>([](BSlider& original, BSlider& made) {
				ExpectSameControl(original, made);
				// Neither limit is 0, so a call that wrote nothing would be caught.
				int32 minimum = 0;
				int32 maximum = 0;
				made.GetLimits(&minimum, &maximum);
				EXPECT_EQ(minimum, -10);
				EXPECT_EQ(maximum, 90);
				EXPECT_EQ(made.Value(), 42);
				EXPECT_EQ(made.Orientation(), B_VERTICAL);
				EXPECT_EQ(made.Style(), B_BLOCK_THUMB);
				EXPECT_EQ(made.HashMarks(), B_HASH_MARKS_BOTH);
				EXPECT_EQ(made.HashMarkCount(), 5);
				EXPECT_STREQ(made.MinLimitLabel(), "low");
				EXPECT_STREQ(made.MaxLimitLabel(), "high");
				EXPECT_EQ(made.KeyIncrementValue(), 7);
				EXPECT_EQ(made.BarColor(), (rgb_color{1, 2, 3, 255}));
				rgb_color fill;
				// The result tells whether a fill colour is in use, and the colour comes back
				// through the pointer; both have to survive.
				EXPECT_TRUE(made.FillColor(&fill));
				EXPECT_EQ(fill, (rgb_color{9, 8, 7, 255}));
				ASSERT_NE(made.ModificationMessage(), nullptr);
				EXPECT_EQ(made.ModificationMessage()->what, uint32('smod'));
			})},
		{"BStringView",
			[] {
				auto* text = new BStringView(BRect(0, 0, 100, 20), "label", "Some text");
				// ExpectSameView knows nothing of text and alignment, so both are checked by
				// value.
				text->SetAlignment(B_ALIGN_RIGHT);
				return text;
			},
			As<BStringView>([](BStringView& original, BStringView& made) {
				ExpectSameView(original, made);
				EXPECT_STREQ(made.Text(), "Some text");
				EXPECT_EQ(made.Alignment(), B_ALIGN_RIGHT);
			})},
		{"BBox",
			[] {
				auto* box = new BBox(BRect(0, 0, 100, 100), "box");
				box->SetLabel("Group");
				box->SetBorder(B_PLAIN_BORDER);
				return box;
			},
			As<BBox>([](BBox& original, BBox& made) {
				ExpectSameView(original, made);
				EXPECT_STREQ(made.Label(), "Group");
				EXPECT_EQ(made.Border(), B_PLAIN_BORDER);
			})},
		{"BTextView",
			[] {
				auto* text = new BTextView(BRect(0, 0, 200, 100), "editor", BRect(2, 2, 190, 90),
					B_FOLLOW_ALL, B_WILL_DRAW);
				text->SetText("Hello, archive");
				// The text has to be there before the selection is made. Offsets 7 to 14 cover
				// "archive", up to the end of the 14 bytes of "Hello, archive".
				text->Select(7, 14);
				// Editable and selectable are separate states: the check expects the made view to
				// refuse edits and still allow selection.
				text->MakeEditable(false);
				text->SetWordWrap(false);
				text->SetAlignment(B_ALIGN_CENTER);
				// The limit of 50 is above the 14 bytes already in the view, so it does not affect
				// the text itself.
				text->SetMaxBytes(50);
				text->DisallowChar('x');
				text->SetDoesUndo(true);
				return text;
			},
			As<BTextView>([](BTextView& original, BTextView& made) {
				ExpectSameView(original, made);
				EXPECT_STREQ(made.Text(), "Hello, archive");
				int32 start = 0;
				int32 finish = 0;
				made.GetSelection(&start, &finish);
				EXPECT_EQ(start, 7);
				EXPECT_EQ(finish, 14);
				EXPECT_EQ(made.TextRect(), BRect(2, 2, 190, 90));
				EXPECT_FALSE(made.IsEditable());
				EXPECT_TRUE(made.IsSelectable());
				EXPECT_FALSE(made.DoesWordWrap());
				EXPECT_EQ(made.Alignment(), B_ALIGN_CENTER);
				EXPECT_EQ(made.MaxBytes(), 50);
				EXPECT_TRUE(made.DoesUndo());
			})},
		{"BMenuBar",
			[] {
				// The tree is one menu, File, holding Open, a separator, Quit and the submenu
				// Mode, so File counts four items and Mode is at index 3.
				auto* bar = new BMenuBar(BRect(0, 0, 300, 20), "bar");
				auto* file = new BMenu("File");
				// No modifier is given here, yet the check expects B_COMMAND_KEY, which a shortcut
				// always gets.
				file->AddItem(new BMenuItem("Open", Command('open'), 'O'));
				file->AddSeparatorItem();
				// Shift is added to the Command key and does not replace it.
				auto* quit = new BMenuItem("Quit", Command('quit'), 'Q', B_SHIFT_KEY);
				quit->SetEnabled(false);
				file->AddItem(quit);
				auto* modes = new BMenu("Mode");
				modes->SetRadioMode(true);
				modes->AddItem(new BMenuItem("Fast", nullptr));
				auto* slow = new BMenuItem("Slow", nullptr);
				// In radio mode one item is marked at a time. Marking the second one tells a
				// restored mark from one that fell to the first item.
				slow->SetMarked(true);
				slow->SetTrigger('w');
				modes->AddItem(slow);
				file->AddItem(modes);
				bar->AddItem(file);
				return bar;
			},
			As<BMenuBar>([](BMenuBar&, BMenuBar& made) {
				EXPECT_STREQ(made.Name(), "bar");
				ASSERT_EQ(made.CountItems(), 1);
				BMenu* file = made.SubmenuAt(0);
				ASSERT_NE(file, nullptr);
				// The link back from the submenu to its item has to be rebuilt too, not just the
				// way down.
				EXPECT_EQ(file->Superitem(), made.ItemAt(0));
				EXPECT_STREQ(made.ItemAt(0)->Label(), "File");
				ASSERT_EQ(file->CountItems(), 4);
				BMenuItem* open = file->ItemAt(0);
				EXPECT_STREQ(open->Label(), "Open");
				uint32 modifiers = 0;
				EXPECT_EQ(open->Shortcut(&modifiers), 'O');
				EXPECT_EQ(modifiers, uint32(B_COMMAND_KEY));
				ASSERT_NE(open->Message(), nullptr);
				EXPECT_EQ(open->Message()->what, uint32('open'));
				// The separator must come back as its own class; a plain item without a label
				// would not do.
				EXPECT_NE(dynamic_cast<BSeparatorItem*>(file->ItemAt(1)), nullptr);
				EXPECT_FALSE(file->ItemAt(2)->IsEnabled());
				EXPECT_EQ(file->ItemAt(2)->Shortcut(&modifiers), 'Q');
				EXPECT_EQ(modifiers, uint32(B_COMMAND_KEY | B_SHIFT_KEY));
				BMenu* modes = file->SubmenuAt(3);
				ASSERT_NE(modes, nullptr);
				EXPECT_TRUE(modes->IsRadioMode());
				ASSERT_EQ(modes->CountItems(), 2);
				// Compares pointers: the mark must be on the made menu's own second item.
				EXPECT_EQ(modes->FindMarked(), modes->ItemAt(1));
				EXPECT_EQ(modes->ItemAt(1)->Trigger(), 'w');
			})},
		{"BPopUpMenu",
			[] {
				// Neither radio mode nor label-from-marked is set here. A pop-up menu has both on
				// from its constructor, and the check expects them after the round trip.
				auto* menu = new BPopUpMenu("Size");
				menu->AddItem(new BMenuItem("Small", nullptr));
				menu->AddItem(new BMenuItem("Large", nullptr));
				menu->ItemAt(1)->SetMarked(true);
				return menu;
			},
			As<BPopUpMenu>([](BPopUpMenu&, BPopUpMenu& made) {
				EXPECT_STREQ(made.Name(), "Size");
				EXPECT_TRUE(made.IsRadioMode());
				EXPECT_TRUE(made.IsLabelFromMarked());
				ASSERT_EQ(made.CountItems(), 2);
				EXPECT_EQ(made.FindMarked(), made.ItemAt(1));
			})},
		{"BMenuField",
			[] {
				auto* menu = new BPopUpMenu("Colour");
				menu->AddItem(new BMenuItem("Red", Command('red ')));
				menu->AddItem(new BMenuItem("Blue", Command('blue')));
				// The mark decides what the field shows, so the check can look for "Blue" in the
				// bar as well as for the mark in the menu.
				menu->ItemAt(1)->SetMarked(true);
				auto* field = new BMenuField(BRect(0, 0, 200, 20), "field", "Colour:", menu);
				field->SetDivider(70);
				field->SetAlignment(B_ALIGN_RIGHT);
				field->SetEnabled(false);
				return field;
			},
			As<BMenuField>([](BMenuField& original, BMenuField& made) {
				ExpectSameView(original, made);
				EXPECT_STREQ(made.Label(), "Colour:");
				EXPECT_EQ(made.Divider(), 70);
				EXPECT_EQ(made.Alignment(), B_ALIGN_RIGHT);
				EXPECT_FALSE(made.IsEnabled());
				// A plain BMenu would lose the label that follows the marked item, so the class is
				// checked before the items.
				ASSERT_NE(dynamic_cast<BPopUpMenu*>(made.Menu()), nullptr);
				ASSERT_EQ(made.Menu()->CountItems(), 2);
				EXPECT_EQ(made.Menu()->FindMarked(), made.Menu()->ItemAt(1));
				// One bar, made anew, shows the marked item.
				ASSERT_EQ(made.CountChildren(), 1);
				// The bar is the field's own part and not an extra child brought in from the
				// archive.
				EXPECT_EQ(made.ChildAt(0), made.MenuBar());
				ASSERT_NE(made.MenuItem(), nullptr);
				EXPECT_STREQ(made.MenuItem()->Label(), "Blue");
				// The bar begins where the label's part ends, so its left edge shows that the
				// divider was applied to the layout and not merely stored.
				EXPECT_EQ(made.MenuBar()->Frame().left, 70);
			})},
		{"BTabView",
			[] {
				auto* tabs = new BTabView(BRect(0, 0, 300, 200), "tabs", B_WIDTH_FROM_LABEL);
				auto* general = new BView(BRect(0, 0, 100, 100), "General", B_FOLLOW_ALL, 0);
				// A view inside a tab's view, to show that the archive goes down more than one
				// level.
				general->AddChild(new BCheckBox(BRect(5, 5, 90, 20), "auto", "Auto", nullptr));
				tabs->AddTab(general);
				tabs->AddTab(new BView(BRect(0, 0, 100, 100), "Advanced", B_FOLLOW_ALL, 0));
				tabs->TabAt(0)->SetEnabled(false);
				// The second tab is selected, so an archive without the selection would not pass
				// by falling back to the first.
				tabs->Select(1);
				return tabs;
			},
			As<BTabView>([](BTabView& original, BTabView& made) {
				ExpectSameView(original, made);
				EXPECT_EQ(made.TabWidth(), B_WIDTH_FROM_LABEL);
				EXPECT_EQ(made.TabHeight(), original.TabHeight());
				ASSERT_EQ(made.CountTabs(), 2);
				EXPECT_STREQ(made.TabAt(0)->Label(), "General");
				EXPECT_FALSE(made.TabAt(0)->IsEnabled());
				EXPECT_STREQ(made.TabAt(1)->Label(), "Advanced");
				EXPECT_EQ(made.Selection(), 1);
				EXPECT_TRUE(made.TabAt(1)->IsSelected());
				// The selected tab's view has to be in the container, since that is where it is
				// shown.
				EXPECT_EQ(made.TabAt(1)->View()->Parent(), made.ContainerView());
				// The first tab is not selected, yet its view and the check box inside it must
				// have been made again as well.
				ASSERT_NE(made.TabAt(0)->View(), nullptr);
				EXPECT_NE(made.TabAt(0)->View()->FindView("auto"), nullptr);
				// One container, made anew.
				EXPECT_EQ(made.CountChildren(), 1);
			})},
		{"BStatusBar",
			[] {
				auto* bar = new BStatusBar(BRect(0, 0, 200, 40), "progress", "Copying", "files");
				bar->SetMaxValue(40);
				// Update adds to the current value, which starts at 0, so this leaves 10 of the
				// maximum of 40. It also sets the two texts, which are separate from the labels
				// given above.
				bar->Update(10, "a.txt", "1 of 4");
				bar->SetBarHeight(12);
				bar->SetBarColor(rgb_color{5, 6, 7, 255});
				return bar;
			},
			As<BStatusBar>([](BStatusBar& original, BStatusBar& made) {
				ExpectSameView(original, made);
				EXPECT_STREQ(made.Label(), "Copying");
				EXPECT_STREQ(made.TrailingLabel(), "files");
				EXPECT_STREQ(made.Text(), "a.txt");
				EXPECT_STREQ(made.TrailingText(), "1 of 4");
				EXPECT_EQ(made.MaxValue(), 40);
				EXPECT_EQ(made.CurrentValue(), 10);
				EXPECT_EQ(made.BarHeight(), 12);
				EXPECT_EQ(made.BarColor(), (rgb_color{5, 6, 7, 255}));
			})},
		{"BSeparatorView",
			[] {
				// Vertical and with a plain border, and both are read back from the made view.
				auto* line = new BSeparatorView(
					BRect(0, 0, 10, 100), "line", "Part", B_VERTICAL, B_PLAIN_BORDER);
				line->SetAlignment(B_ALIGN_CENTER);
				return line;
			},
			As<BSeparatorView>([](BSeparatorView& original, BSeparatorView& made) {
				ExpectSameView(original, made);
				EXPECT_STREQ(made.Label(), "Part");
				EXPECT_EQ(made.Orientation(), B_VERTICAL);
				EXPECT_EQ(made.BorderStyle(), B_PLAIN_BORDER);
				EXPECT_EQ(made.Alignment(), B_ALIGN_CENTER);
			})},
		{"BColorControl",
			[] {
				// The constructor takes a point and no size: the frame follows from the layout and
				// the cell size. The frame comparison in ExpectSameControl therefore depends on
				// these two as well.
				auto* colors
					= new BColorControl(BPoint(3, 4), B_CELLS_16x16, 6, "colors", Command('colr'));
				colors->SetValue(rgb_color{255, 0, 0, 255});
				return colors;
			},
			As<BColorControl>([](BColorControl& original, BColorControl& made) {
				ExpectSameControl(original, made);
				EXPECT_EQ(made.Layout(), B_CELLS_16x16);
				EXPECT_EQ(made.CellSize(), 6);
				// Compared as a colour in addition to the integer value that ExpectSameControl has
				// already compared.
				EXPECT_EQ(made.ValueAsColor(), original.ValueAsColor());
			})},
		{"BListView",
			[] {
				auto* list
					= new BListView(BRect(0, 0, 100, 100), "list", B_MULTIPLE_SELECTION_LIST);
				list->SetInvocationMessage(Command('invk'));
				list->SetSelectionMessage(Command('selc'));
				for (const char* text : {"one", "two", "three"})
					list->AddItem(new BStringItem(text));
				list->Select(0);
				// The second argument extends the selection. Without it, selecting item 2 would
				// drop item 0.
				list->Select(2, true);
				// The disabled item is the one left out of the selection, so the two states cannot
				// be mistaken for each other.
				static_cast<BListItem*>(list->ItemAt(1))->SetEnabled(false);
				return list;
			},
			As<BListView>([](BListView& original, BListView& made) {
				ExpectSameView(original, made);
				EXPECT_EQ(made.ListType(), B_MULTIPLE_SELECTION_LIST);
				ASSERT_NE(made.InvocationMessage(), nullptr);
				EXPECT_EQ(made.InvocationMessage()->what, uint32('invk'));
				ASSERT_NE(made.SelectionMessage(), nullptr);
				EXPECT_EQ(made.SelectionMessage()->what, uint32('selc'));
				ASSERT_EQ(made.CountItems(), 3);
				EXPECT_STREQ(static_cast<BStringItem*>(made.ItemAt(2))->Text(), "three");
				EXPECT_FALSE(made.ItemAt(1)->IsEnabled());
				// CurrentSelection(n) gives the index of the n-th selected item: 0, then 2, and -1
				// once there are no more.
				EXPECT_EQ(made.CurrentSelection(0), 0);
				EXPECT_EQ(made.CurrentSelection(1), 2);
				EXPECT_EQ(made.CurrentSelection(2), -1);
				// The items are the program's to delete, as any list's.
				for (BListView* list : {&original, &made}) {
					// Goes from the end, so that removing an item does not shift the indices still
					// to come. Both lists have items of their own, and a list does not delete its
					// items.
					for (int32 i = list->CountItems() - 1; i >= 0; i--)
						delete list->RemoveItem(i);
				}
			})},
		{"BOutlineListView",
			[] {
				auto* outline = new BOutlineListView(BRect(0, 0, 100, 100), "outline");
				auto* fruit = new BStringItem("Fruit");
				outline->AddItem(fruit);
				outline->AddUnder(new BStringItem("Apple"), fruit);
				outline->AddUnder(new BStringItem("Pear"), fruit);
				auto* roots = new BStringItem("Roots");
				outline->AddItem(roots);
				outline->AddUnder(new BStringItem("Carrot"), roots);
				// Collapsing Fruit hides its two children from the shown list, while the full list
				// keeps all five items.
				outline->Collapse(fruit);
				// IndexOf counts shown items, so it has to be asked after the collapse: Roots is
				// then at 1, where in the full list it is at 3.
				outline->Select(outline->IndexOf(roots));
				return outline;
			},
			As<BOutlineListView>([](BOutlineListView& original, BOutlineListView& made) {
				ExpectSameView(original, made);
				ASSERT_EQ(made.FullListCountItems(), 5);
				// Shown: Fruit (collapsed), Roots, Carrot.
				ASSERT_EQ(made.CountItems(), 3);
				auto* fruit = static_cast<BStringItem*>(made.FullListItemAt(0));
				EXPECT_STREQ(fruit->Text(), "Fruit");
				EXPECT_FALSE(fruit->IsExpanded());
				// Full index 2 is the second child under Fruit and is hidden. Its level and its
				// superitem must be right even though it is not shown.
				EXPECT_EQ(made.FullListItemAt(2)->OutlineLevel(), 1u);
				EXPECT_EQ(made.Superitem(made.FullListItemAt(2)), fruit);
				// This is the shown index: after Fruit at 0 and Roots at 1 comes Carrot at 2.
				EXPECT_STREQ(static_cast<BStringItem*>(made.ItemAt(2))->Text(), "Carrot");
				EXPECT_EQ(made.CurrentSelection(), 1);
				for (BOutlineListView* list : {&original, &made}) {
					// The items are gathered first because MakeEmpty takes them out of the list
					// without deleting them; afterwards there would be no way to reach them.
					std::vector<BListItem*> items;
					for (int32 i = 0; i < list->FullListCountItems(); i++)
						items.push_back(list->FullListItemAt(i));
					// Emptied before the items are deleted, so that the list never holds a pointer
					// to a deleted item.
					list->MakeEmpty();
					for (BListItem* item : items)
						delete item;
				}
			})},
		{"BScrollView",
			[] {
				// The scroll view takes the target in as its child, so the target is not deleted
				// separately.
				auto* target = new BView(BRect(0, 0, 99, 99), "content", B_FOLLOW_ALL, 0);
				auto* scroll = new BScrollView(
					"scroller", target, B_FOLLOW_ALL, 0, true, true, B_PLAIN_BORDER);
				// The range comes before the value because a scroll bar keeps its value within its
				// range; 120 fits in 0 to 300.
				scroll->ScrollBar(B_VERTICAL)->SetRange(0, 300);
				scroll->ScrollBar(B_VERTICAL)->SetValue(120);
				scroll->ScrollBar(B_VERTICAL)->SetSteps(3, 30);
				return scroll;
			},
			As<BScrollView>([](BScrollView& original, BScrollView& made) {
				EXPECT_EQ(made.Frame(), original.Frame());
				EXPECT_EQ(made.Border(), B_PLAIN_BORDER);
				ASSERT_NE(made.Target(), nullptr);
				EXPECT_STREQ(made.Target()->Name(), "content");
				BScrollBar* bar = made.ScrollBar(B_VERTICAL);
				ASSERT_NE(bar, nullptr);
				ASSERT_NE(made.ScrollBar(B_HORIZONTAL), nullptr);
				// The link has to work from both sides: the scroll view knows its bar, and the
				// target finds the same one.
				EXPECT_EQ(made.Target()->ScrollBar(B_VERTICAL), bar);
				// Starts outside the expected range, so that the minimum of 0 cannot pass
				// unwritten.
				float minimum = -1;
				float maximum = -1;
				bar->GetRange(&minimum, &maximum);
				EXPECT_EQ(minimum, 0);
				EXPECT_EQ(maximum, 300);
				EXPECT_EQ(bar->Value(), 120);
				float small = 0;
				float large = 0;
				bar->GetSteps(&small, &large);
				EXPECT_EQ(small, 3);
				EXPECT_EQ(large, 30);
			})},
		{"BPicture", [] { return Drawing("Hi"); },
			As<BPicture>([](BPicture& original, BPicture& made) {
				// Keeps two pictures with next to nothing in them from passing as equal.
				EXPECT_GT(Bytes(&original).size(), 16u);
				EXPECT_EQ(Bytes(&made), Bytes(&original));
			})},
		{"BPictureButton",
			[] {
				// These pictures are deleted when the maker returns, while the button is archived
				// and compared later. This works because the button keeps copies of its own.
				std::unique_ptr<BPicture> off(Drawing("off"));
				std::unique_ptr<BPicture> on(Drawing("on"));
				auto* button = new BPictureButton(BRect(0, 0, 39, 19), "picture", off.get(),
					on.get(), Command('pict'), B_TWO_STATE_BUTTON);
				std::unique_ptr<BPicture> disabled(Drawing("--"));
				// Just one of the two disabled pictures is set, so that the check can also see
				// that a missing one stays missing.
				button->SetDisabledOff(disabled.get());
				return button;
			},
			As<BPictureButton>([](BPictureButton& original, BPictureButton& made) {
				ExpectSameControl(original, made);
				EXPECT_EQ(made.Behavior(), uint32(B_TWO_STATE_BUTTON));
				EXPECT_EQ(Bytes(made.EnabledOff()), Bytes(original.EnabledOff()));
				EXPECT_EQ(Bytes(made.EnabledOn()), Bytes(original.EnabledOn()));
				// The two words drawn differ, so this fails if one picture has been put in both
				// places.
				EXPECT_NE(Bytes(made.EnabledOn()), Bytes(made.EnabledOff()));
				EXPECT_EQ(Bytes(made.DisabledOff()), Bytes(original.DisabledOff()));
				// A picture that was never set has to come back as null and not as an empty
				// picture.
				EXPECT_EQ(made.DisabledOn(), nullptr);
			})},
		{"BShape",
			[] {
				// Two outlines, one closed and one open, using all of the move, line, curve and
				// close operations.
				auto* shape = new BShape;
				shape->MoveTo(BPoint(1, 2));
				shape->LineTo(BPoint(10, 2));
				shape->BezierTo(BPoint(12, 4), BPoint(12, 8), BPoint(10, 10));
				shape->Close();
				shape->MoveTo(BPoint(20, 20));
				shape->LineTo(BPoint(25, 30));
				return shape;
			},
			As<BShape>([](BShape& original, BShape& made) {
				EXPECT_TRUE(made == original);
				EXPECT_EQ(made.Bounds(), original.Bounds());
				// The current position is the last point drawn to, the end of the open outline.
				EXPECT_EQ(made.CurrentPosition(), BPoint(25, 30));
			})},
		{"BBitmap",
			[] {
				// Edges are included, so this is 3 by 2 pixels, not 2 by 1. At 4 bytes a pixel
				// that makes 24 bytes.
				auto* bitmap = new BBitmap(BRect(0, 0, 2, 1), B_RGB32);
				uint8* bits = static_cast<uint8*>(bitmap->Bits());
				// A step of 7 gives every byte its own value here, from 0 to 23 * 7 = 161, so
				// bytes out of order would be noticed.
				for (int32 i = 0; i < bitmap->BitsLength(); i++)
					bits[i] = uint8(i * 7);
				return bitmap;
			},
			As<BBitmap>([](BBitmap& original, BBitmap& made) {
				EXPECT_EQ(made.Bounds(), original.Bounds());
				EXPECT_EQ(made.ColorSpace(), B_RGB32);
				// Must stop the check when the sizes differ, because memcmp below reads this many
				// bytes from both bitmaps.
				ASSERT_EQ(made.BitsLength(), original.BitsLength());
				EXPECT_EQ(std::memcmp(made.Bits(), original.Bits(), made.BitsLength()), 0);
			})},
	};
	for (const RoundTripCase& c : cases) {
		// Several cases share the helpers above, so the class name is added to any failure inside
		// them.
		SCOPED_TRACE(c.className);
		std::unique_ptr<BArchivable> original(c.make());
		// Asks for BArchivable, so the cast in RoundTrip cannot fail for a made object. The
		// concrete class is tested by the name in the archive and by the cast in As.
		std::unique_ptr<BArchivable> made = RoundTrip<BArchivable>(*original, c.className);
		// Null has already been reported by RoundTrip, and the other cases still run.
		if (made != nullptr)
			c.same(*original, *made);
	}
}

TEST(InterfaceArchiving, ADeepArchiveCarriesTheViewTreeAndAShallowOneDoesNot)
{
	// The root is on the stack and deletes its children when it goes, so the views made with new
	// below need no delete once they are added.
	BView root(BRect(0, 0, 199, 199), "root", B_FOLLOW_ALL, B_WILL_DRAW);
	auto* box = new BBox(BRect(10, 10, 150, 150), "box");
	box->SetLabel("Options");
	box->AddChild(new BCheckBox(BRect(5, 20, 100, 40), "first", "First", Command('frst')));
	box->AddChild(new BStringView(BRect(5, 50, 100, 70), "note", "A note"));
	root.AddChild(box);
	auto* hidden = new BButton(BRect(10, 160, 90, 180), "later", "Later", Command('latr'));
	// Hidden by itself, not through its parent, so the state has to be in the button's own
	// archive.
	hidden->Hide();
	root.AddChild(hidden);

	std::unique_ptr<BView> deep = RoundTrip<BView>(root, "BView");
	ASSERT_NE(deep, nullptr);
	ASSERT_EQ(deep->CountChildren(), 2);
	// Children must come back in the order they were added: the box first, the button second.
	auto* madeBox = dynamic_cast<BBox*>(deep->ChildAt(0));
	ASSERT_NE(madeBox, nullptr);
	EXPECT_STREQ(madeBox->Label(), "Options");
	EXPECT_EQ(madeBox->Frame(), BRect(10, 10, 150, 150));
	ASSERT_EQ(madeBox->CountChildren(), 2);
	// Looked up from the top, so finding it shows that the name search reaches views below the
	// first level. The next check makes sure it is under the box and not directly under the root.
	auto* first = dynamic_cast<BCheckBox*>(deep->FindView("first"));
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->Parent(), madeBox);
	EXPECT_STREQ(first->Label(), "First");
	auto* note = dynamic_cast<BStringView*>(madeBox->ChildAt(1));
	ASSERT_NE(note, nullptr);
	EXPECT_STREQ(note->Text(), "A note");
	auto* later = dynamic_cast<BButton*>(deep->ChildAt(1));
	ASSERT_NE(later, nullptr);
	EXPECT_TRUE(later->IsHidden());

	// False for deep leaves the children out, but the view's own state, such as its frame, is
	// still there.
	std::unique_ptr<BView> shallow = RoundTrip<BView>(root, "BView", false);
	ASSERT_NE(shallow, nullptr);
	EXPECT_EQ(shallow->CountChildren(), 0);
	EXPECT_EQ(shallow->Frame(), root.Frame());
}

TEST(InterfaceArchiving, AnArchiveOfAnotherClassMakesNothing)
{
	BCheckBox box(BRect(0, 0, 50, 20), "box", "Box", nullptr);
	BMessage archive;
	ASSERT_EQ(box.Archive(&archive), B_OK);
	// Each class takes only archives of its own.
	EXPECT_EQ(BButton::Instantiate(&archive), nullptr);
	// BView is a base class of BCheckBox and still refuses: the class must match exactly, not
	// merely be related.
	EXPECT_EQ(BView::Instantiate(&archive), nullptr);
	EXPECT_EQ(BWindow::Instantiate(&archive), nullptr);
	// A child's archive that makes no view is left out of the tree.
	BMessage parent;
	BView root(BRect(0, 0, 10, 10), "root", B_FOLLOW_NONE, 0);
	// The root has no children yet, so the "_views" entries added below are the only ones in the
	// archive.
	ASSERT_EQ(root.Archive(&parent), B_OK);
	BMessage notAView;
	BMenuItem("item", nullptr).Archive(&notAView);
	// A menu item can be archived and made again, but it is not a view. It comes before the check
	// box to show that skipping it does not end the reading of the children.
	parent.AddMessage("_views", &notAView);
	parent.AddMessage("_views", &archive);
	std::unique_ptr<BView> made(dynamic_cast<BView*>(instantiate_object(&parent)));
	ASSERT_NE(made, nullptr);
	ASSERT_EQ(made->CountChildren(), 1);
	EXPECT_NE(dynamic_cast<BCheckBox*>(made->ChildAt(0)), nullptr);
	// A shape whose points do not match its operations is empty.
	BMessage shapeArchive;
	BShape triangle;
	triangle.MoveTo(BPoint(0, 0));
	triangle.LineTo(BPoint(5, 0));
	triangle.LineTo(BPoint(0, 5));
	ASSERT_EQ(triangle.Archive(&shapeArchive), B_OK);
	// Index 2 is the last of the three points, which leaves two points for one move and two lines.
	shapeArchive.RemoveData("pts", 2);
	EXPECT_TRUE(BShape(&shapeArchive) == BShape());
	// The archive constructors take nullptr: the defaults.
	BButton empty(static_cast<BMessage*>(nullptr));
	// The cast above picks the constructor that takes an archive, since a bare nullptr does not
	// say which pointer type is meant.
	EXPECT_EQ(empty.Label(), nullptr);
	EXPECT_EQ(empty.Message(), nullptr);
	EXPECT_TRUE(empty.IsEnabled());
}

TEST(InterfaceArchiving, AWindowMadeFromAnArchiveShowsItsViews)
{
	// Windows need the application, so it is made before the first of them and outlives both.
	HeadlessApp app;
	BMessage archive;
	{
		auto* window = new BWindow(BRect(20, 40, 219, 139), "Archived", B_FLOATING_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE);
		// The order is minimum and maximum width, then minimum and maximum height. The check
		// further down reads back one of each pair.
		window->SetSizeLimits(50, 400, 40, 300);
		window->SetPulseRate(250000);
		window->AddChild(new BButton(BRect(10, 20, 109, 39), "go", "Go on", Command('goon')));
		auto* check = new BCheckBox(BRect(10, 40, 109, 59), "mark", "Marked", nullptr);
		// Gives the check box a state to archive, though the test looks for its label on the
		// screen and not for the mark.
		check->SetValue(B_CONTROL_ON);
		window->AddChild(check);
		// Archived without ever being shown, so neither the archive nor the window made from it
		// depends on a running window.
		ASSERT_EQ(window->Archive(&archive), B_OK);
		// Quit deletes the window, so the pointer must not be used after this. What follows rests
		// on the message alone.
		window->Quit();
	}
	EXPECT_STREQ(archive.FindString("class"), "BWindow");
	EXPECT_STREQ(archive.FindString("_title"), "Archived");

	auto* window = dynamic_cast<BWindow*>(instantiate_object(&archive));
	ASSERT_NE(window, nullptr);
	EXPECT_STREQ(window->Title(), "Archived");
	EXPECT_EQ(window->Frame(), BRect(20, 40, 219, 139));
	EXPECT_EQ(window->Look(), B_FLOATING_WINDOW_LOOK);
	EXPECT_EQ(window->Feel(), B_NORMAL_WINDOW_FEEL);
	EXPECT_EQ(window->Flags(), uint32(B_NOT_RESIZABLE));
	EXPECT_EQ(window->PulseRate(), 250000);
	float minWidth = 0;
	float maxHeight = 0;
	// Null may be passed for limits that are not wanted.
	window->GetSizeLimits(&minWidth, nullptr, nullptr, &maxHeight);
	EXPECT_EQ(minWidth, 50);
	EXPECT_EQ(maxHeight, 300);
	ASSERT_EQ(window->CountChildren(), 2);
	// The window has not been shown yet, so its views can be looked up from this thread without
	// locking it.
	EXPECT_NE(dynamic_cast<BButton*>(window->FindView("go")), nullptr);
	window->Show();
	// Drawing happens in the window's own thread, so the test waits for each text instead of
	// looking once. On failure the whole screen is printed.
	EXPECT_TRUE(app.Screen().WaitForText("Archived", HeadlessApp::kWait)) << app.Screen().Text();
	EXPECT_TRUE(app.Screen().WaitForText("Go on", HeadlessApp::kWait)) << app.Screen().Text();
	EXPECT_TRUE(app.Screen().WaitForText("Marked", HeadlessApp::kWait)) << app.Screen().Text();
}
