#pragma once
// The view page: the view class's name and file name. Its fields are never
// checked: the run may start with them empty.
#include <View.h>

class BBox;
class BButton;
class BTextControl;
class BTextView;

class mViewView : public BView {
public:
	// The arguments are not used: the page lays itself out from its own
	// frame and settings.
	mViewView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~mViewView();
	virtual void MessageReceived(BMessage* message);
	virtual void Draw(BRect updateRect);

	BTextControl* mClassNameControl;
	BTextControl* mFileNameControl;
	BButton* mNextButton;
	BButton* mBackButton;
	BButton* mCancelButton;
	BBox* mBox;
	BTextView* mTextView;
};
