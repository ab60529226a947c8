#pragma once
// The window page: the window class's name, the window's title and the
// class's file name.
#include <View.h>

class BBox;
class BButton;
class BTextControl;
class BTextView;

class mWindowView : public BView {
public:
	// The arguments are not used: the page lays itself out from its own
	// frame and settings.
	mWindowView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~mWindowView();
	virtual void MessageReceived(BMessage* message);
	virtual void Draw(BRect updateRect);

	BTextControl* mClassNameControl;
	BTextControl* mWindowTitleControl;
	BTextControl* mFileNameControl;
	BButton* mNextButton;
	BButton* mBackButton;
	BButton* mCancelButton;
	BBox* mBox;
	BTextView* mTextView;
};
