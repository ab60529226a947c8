/*
 * Builds the wizard page where the user picks which classes to generate and sets the project's
 * path, executable name and project name. The constructor creates two boxes of controls and the
 * navigation buttons, and gives each control that can be pressed or typed in a message with its
 * command code. Browse only posts kBrowse; the chosen folder arrives later as a separate
 * kChooseFolder message, which MessageReceived copies into the path field. The controls themselves
 * hold the user's choices, and other code reads them through the public pointers.
 */
#include "mSelectView.h"

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <Message.h>
#include <String.h>
#include <TextControl.h>

#include "CommandCodes.h"
#include "OutputLine.h"

// Layout, filled once when the program starts. Frames of controls inside a
// box are in the box's coordinates.
static BRect mSelectViewFrame(0, 0, 400, 400);
// The three buttons are 60 wide with gaps of 10, laid out from the right edge: 330 to 390, 260 to
// 320, 190 to 250. Changing one width means moving its neighbours too.
static BRect mNextButtonFrame(330, 370, 390, 390);
static BRect mBackButtonFrame(260, 370, 320, 390);
static BRect mCancelButtonFrame(190, 370, 250, 390);
static BRect mCheckBoxBoxFrame(5, 10, 250, 160);
static BRect mAppCheckBoxFrame(10, 30, 110, 60);
static BRect mWindowCheckBoxFrame(10, 70, 110, 100);
static BRect mViewCheckBoxFrame(10, 110, 110, 140);
static BRect mPathBoxFrame(5, 170, 250, 330);
// The fields stand 35 apart, at 10, 45 and 80, with Browse below them at 120; its right edge is at
// 240 like theirs.
static BRect mProjNameControlFrame(10, 10, 240, 40);
static BRect mExecNameControlFrame(10, 45, 240, 75);
static BRect mPathControlFrame(10, 80, 240, 110);
static BRect mBrowseButtonFrame(130, 120, 240, 150);
static rgb_color mBack = ui_color(B_PANEL_BACKGROUND_COLOR);
static const rgb_color mBlack = {0, 0, 0, 255};

mSelectView::mSelectView(BRect, const char*, uint32, uint32)
	: BView(mSelectViewFrame, "mSelectViewFrame", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(mBack);
	SetHighColor(mBlack);
	SetLowColor(mBlack);
	SetDrawingMode(B_OP_COPY);

	mCheckBoxBox = new BBox(mCheckBoxBoxFrame, "mCheckBoxBox", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS, B_FANCY_BORDER);
	mAppCheckBox = new BCheckBox(mAppCheckBoxFrame, "mAppCheckBox", "Application",
		new BMessage(kApplicationBox), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	mWindowCheckBox = new BCheckBox(mWindowCheckBoxFrame, "mWindowCheckBox", "Window",
		new BMessage(kWindowBox), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	mViewCheckBox = new BCheckBox(mViewCheckBoxFrame, "mViewCheckBox", "View",
		new BMessage(kViewBox), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	mCheckBoxBox->SetLabel("What do you want to generate code to?");

	// The application class is always generated: its box is on for good.
	mAppCheckBox->SetValue(1);
	// Disabling blocks clicks and takes the box out of the Tab order, but its value stays 1, so
	// code that reads it still finds it checked.
	mAppCheckBox->SetEnabled(false);
	mWindowCheckBox->SetValue(1);
	mViewCheckBox->SetValue(1);

	mPathBox = new BBox(mPathBoxFrame, "mPathBox", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS, B_FANCY_BORDER);
	mPathBox->SetLabel("Path");

	// The three fields share kTextField, so the code alone does not tell a receiver which one was
	// entered; the check boxes have a code each.
	mPathControl = new BTextControl(mPathControlFrame, "mPathControl@selectview", "Project path",
		"/boot/home/develop/Project1", new BMessage(kTextField), B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);
	mExecNameControl = new BTextControl(mExecNameControlFrame, "mExecNameControl@selectview",
		"Executable name", "BeApp", new BMessage(kTextField), B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);
	mProjNameControl = new BTextControl(mProjNameControlFrame, "mProjNameControl@selectview",
		"Project name", "Project1", new BMessage(kTextField), B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);

	mBrowseButton = new BButton(mBrowseButtonFrame, "mBrowseButton", "Browse",
		new BMessage(kBrowse), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);

	mPathControl->SetDivider(90);
	mExecNameControl->SetDivider(90);
	mProjNameControl->SetDivider(90);

	mNextButton = new BButton(mNextButtonFrame, "mNextButton", "Next", new BMessage(kProjectNext),
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	mBackButton = new BButton(mBackButtonFrame, "mBackButton", "Back", new BMessage(kProjectBack),
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	mCancelButton = new BButton(mCancelButtonFrame, "mCancelButton", "Cancel",
		new BMessage(kCancel), B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);

	// The order of AddChild is the Tab order: the path field comes first
	// although it stands lowest in its box, and the "Path" box before the
	// check boxes although it stands below them.
	AddChild(mPathBox);
	mPathBox->AddChild(mPathControl);
	mPathBox->AddChild(mExecNameControl);
	mPathBox->AddChild(mProjNameControl);
	mPathBox->AddChild(mBrowseButton);
	AddChild(mCheckBoxBox);
	// Being disabled, this box is skipped: Tab goes from Browse to "Window", then "View", then
	// "Next".
	mCheckBoxBox->AddChild(mAppCheckBox);
	mCheckBoxBox->AddChild(mWindowCheckBox);
	mCheckBoxBox->AddChild(mViewCheckBox);
	AddChild(mNextButton);
	AddChild(mBackButton);
	AddChild(mCancelButton);
}

// Both boxes and the buttons are attached to the page, and the other controls to the boxes, so
// BView's destructor deletes them all.
mSelectView::~mSelectView() {}

void mSelectView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kChooseFolder: {
			// Only the first "file" string is read. With "/boot/home/demo" in it, that text
			// replaces the whole path field, while the executable and project names stay as they
			// were.
			BString path;
			PrintLine("Here");
			// A message without "file" leaves the buffer empty, and so the
			// field.
			message->FindString("file", &path);
			mPathControl->SetText(path.String());
			PrintLine(path);
			break;
		}
		default:
			// Not passed on: the page handles nothing else.
			break;
	}
}

void mSelectView::Draw(BRect) {}
