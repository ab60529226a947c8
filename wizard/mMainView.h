#pragma once
// The application page: the application class's name, file name and
// signature.
#include <View.h>

class BBox;
class BButton;
class BTextControl;
class BTextView;

class mMainView : public BView {
public:
	// The arguments are not used: the page lays itself out from its own
	// frame and settings.
	mMainView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~mMainView();
	virtual void MessageReceived(BMessage* message);
	virtual void Draw(BRect updateRect);

	BTextControl* mClassNameControl;
	BTextControl* mFileNameControl;
	BTextControl* mAppSigControl;
	BButton* mNextButton;
	BButton* mBackButton;
	BButton* mCancelButton;
	BBox* mBox;
	BTextView* mTextView;
};
