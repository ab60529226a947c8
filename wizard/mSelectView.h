#pragma once
// The project page: what to generate (three check boxes) and where, under
// which names (three text fields and Browse).
#include <View.h>

class BBox;
class BButton;
class BCheckBox;
class BTextControl;

class mSelectView : public BView {
public:
	// The arguments are not used: the page lays itself out from its own
	// frame and settings.
	mSelectView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~mSelectView();
	// A kChooseFolder with a "file" string puts that path into the project
	// path field; everything else is dropped.
	virtual void MessageReceived(BMessage* message);
	virtual void Draw(BRect updateRect);

	BCheckBox* mAppCheckBox;
	BCheckBox* mWindowCheckBox;
	BCheckBox* mViewCheckBox;
	BTextControl* mPathControl;
	BTextControl* mExecNameControl;
	BTextControl* mProjNameControl;
	BButton* mNextButton;
	BButton* mBackButton;
	BButton* mCancelButton;
	BButton* mBrowseButton;
	BBox* mCheckBoxBox;
	BBox* mPathBox;
};
