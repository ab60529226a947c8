#pragma once
// The welcome page: a greeting and the navigation buttons. Its Back button
// is disabled from the start, as there is no page before it.
#include <View.h>

class BButton;
class BFont;
class BTextView;

// The greeting: two lines, no newline at the end.
extern const char* mTextViewText;

class mFirstView : public BView {
public:
	// The arguments are not used: the page lays itself out from its own
	// frame and settings.
	mFirstView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~mFirstView();
	virtual void MessageReceived(BMessage* message);
	virtual void Draw(BRect updateRect);

	BButton* mNextButton;
	BButton* mBackButton;
	BButton* mCancelButton;
	BTextView* mTextView;
	BFont* mFont;
};
