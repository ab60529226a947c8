#include "mFirstView.h"

#include <Button.h>
#include <Font.h>
#include <Message.h>
#include <TextView.h>

#include "CommandCodes.h"

const char* mTextViewText = "Welcome to Trellwick\nThis wizard will guide you through the "
							"generation of a generic BeOS c++ window code";

// Layout, filled once when the program starts.
static BRect mFirstViewFrame(0, 0, 400, 400);
static BRect mNextButtonFrame(330, 370, 390, 390);
static BRect mBackButtonFrame(260, 370, 320, 390);
static BRect mCancelButtonFrame(190, 370, 250, 390);
static rgb_color mBack = ui_color(B_PANEL_BACKGROUND_COLOR);
static const rgb_color mBlack = {0, 0, 0, 255};

mFirstView::mFirstView(BRect, const char*, uint32, uint32)
	: BView(mFirstViewFrame, "mfirstview", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(mBack);
	SetHighColor(mBlack);
	SetLowColor(mBack);
	SetDrawingMode(B_OP_OVER);

	mNextButton = new BButton(mNextButtonFrame, "mNextButton", "Next", new BMessage(kWelcomeNext),
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	mBackButton = new BButton(mBackButtonFrame, "mBackButton", "Back", new BMessage(kWelcomeBack),
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	mCancelButton = new BButton(mCancelButtonFrame, "mCancelButton", "Cancel",
		new BMessage(kCancel), B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	mBackButton->SetEnabled(false);

	// The greeting fills the page above the buttons; its text rectangle is
	// taken from the page's bounds the same way, so the text starts 10 in
	// from the text view's own corner.
	BRect bounds = Bounds();
	BRect textFrame(bounds.left + 10, bounds.top + 10, bounds.right - 10, bounds.bottom - 100);
	BRect textRect(bounds.left + 10, bounds.top + 10, bounds.right - 10, bounds.bottom - 100);
	mTextView = new BTextView(textFrame, "", textRect, B_FOLLOW_ALL_SIDES, B_WILL_DRAW);

	mFont = new BFont();
	mFont->SetSize(14);

	mTextView->SetStylable(true);
	mTextView->SetFontAndColor(0, 10, mFont, B_FONT_ALL, nullptr);
	mTextView->MakeEditable(false);
	mTextView->MakeSelectable(false);
	mTextView->SetWordWrap(true);
	mTextView->SetHighColor(mBlack);
	mTextView->SetLowColor(mBlack);
	mTextView->SetViewColor(mBack);
	mTextView->SetFont(be_bold_font, B_FONT_ALL);
	mTextView->ForceFontAliasing(true);
	mTextView->SetDrawingMode(B_OP_COPY);
	mTextView->SetText(mTextViewText, nullptr);

	AddChild(mTextView);
	AddChild(mNextButton);
	AddChild(mBackButton);
	AddChild(mCancelButton);
}

mFirstView::~mFirstView()
{
	// The text view copied the font when it was applied; nothing else
	// refers to it.
	delete mFont;
}

void mFirstView::MessageReceived(BMessage*)
{
	// The buttons report to the window; whatever reaches the page itself is
	// dropped.
}

void mFirstView::Draw(BRect) {}
