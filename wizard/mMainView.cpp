/*
 * Builds the wizard page that asks for the application class's name, its file name and the
 * signature, each in a text field that starts with a default. All the work happens in the
 * constructor, which creates the controls, gives each button and field a message with its command
 * code, and attaches them. After that the page keeps no state of its own: the entered text lives
 * in the controls, which other code reads through the public pointers.
 */
#include "mMainView.h"

#include <Box.h>
#include <Button.h>
#include <Message.h>
#include <TextControl.h>
#include <TextView.h>

#include "CommandCodes.h"

// Layout, filled once when the program starts. Frames of controls inside the
// box are in the box's coordinates.
static BRect mMainViewFrame(0, 0, 400, 400);
static BRect mNextButtonFrame(330, 370, 390, 390);
static BRect mBackButtonFrame(260, 370, 320, 390);
static BRect mCancelButtonFrame(190, 370, 250, 390);
static BRect mBoxFrame(5, 10, 300, 250);
static BRect mClassNameControlFrame(10, 30, 290, 60);
// This field ends at 260 and the extension's view starts at 262, so the name and ".cpp" read as
// one. The pair ends at 290, level with the fields above and below.
static BRect mFileNameControlFrame(10, 70, 260, 100);
static BRect mTextViewFrame(262, 75, 290, 100);
static BRect mAppSigControlFrame(10, 110, 290, 140);
static rgb_color mBack = ui_color(B_PANEL_BACKGROUND_COLOR);
static const rgb_color mBlack = {0, 0, 0, 255};

mMainView::mMainView(BRect, const char*, uint32, uint32)
	: BView(mMainViewFrame, "mMainViewFrame", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(mBack);
	SetHighColor(mBlack);
	SetLowColor(mBlack);
	SetDrawingMode(B_OP_COPY);

	mBox = new BBox(mBoxFrame, "mBox@mainview", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS, B_FANCY_BORDER);
	mBox->SetLabel("Settings and names");

	mClassNameControl = new BTextControl(mClassNameControlFrame, "mClassNameControl@mainview",
		"Application Class-name", "MyApp", new BMessage(kTextField), B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);
	mFileNameControl = new BTextControl(mFileNameControlFrame, "mFileNameControl@mainview",
		"App class filename", "App", new BMessage(kTextField), B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);
	mAppSigControl = new BTextControl(mAppSigControlFrame, "mAppSigControl@mainview",
		"App signature", "application/x-vnd.WizardApp", new BMessage(kTextField),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);

	// The divider is the width kept for the label: of the class name field's 280, 120 goes to the
	// label and about 160 is left for typing.
	mClassNameControl->SetDivider(120);
	mFileNameControl->SetDivider(120);
	mAppSigControl->SetDivider(120);

	// The ".cpp" beside the file name: read-only, but it can be selected.
	mTextView = new BTextView(mTextViewFrame, "mTextView", BRect(0, 0, 28, 30), B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW | B_PULSE_NEEDED);
	mTextView->MakeEditable(false);
	mTextView->SetViewColor(mBack);
	mTextView->SetText(".cpp", nullptr);

	mNextButton = new BButton(mNextButtonFrame, "mNextButton", "Next",
		new BMessage(kApplicationNext), B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	mBackButton = new BButton(mBackButtonFrame, "mBackButton", "Back",
		new BMessage(kApplicationBack), B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	mCancelButton = new BButton(mCancelButtonFrame, "mCancelButton", "Cancel",
		new BMessage(kCancel), B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);

	// The order of AddChild is the Tab order.
	AddChild(mBox);
	mBox->AddChild(mClassNameControl);
	mBox->AddChild(mFileNameControl);
	// Created without B_NAVIGABLE, so Tab goes from the file name straight to the signature.
	mBox->AddChild(mTextView);
	mBox->AddChild(mAppSigControl);
	AddChild(mNextButton);
	AddChild(mBackButton);
	AddChild(mCancelButton);
}

// The attached children are deleted by BView's own destructor, so nothing is freed here.
mMainView::~mMainView() {}

void mMainView::MessageReceived(BMessage*)
{
	// The controls report to the window; whatever reaches the page itself
	// is dropped.
}

void mMainView::Draw(BRect) {}
