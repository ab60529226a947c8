#pragma once
// BScrollView: a target view with scroll bars beside it (vertical on the
// right, horizontal along the bottom) inside an optional border. Made
// around a target, the scroll view takes the target's place: its frame
// is the target's grown by the border and the bars, and the target moves
// inside it (out of the parent it had, if any). The bars scroll the target, and the target sets
// them (a list view sets their range to its items).
//
// How thick the border and the bars are is the display's look's: on the
// terminal the border is a frame of line characters, a cell thick, and a
// vertical bar one column wide. A highlighted border is kept but drawn as
// any other.
#include <ScrollBar.h>
#include <View.h>

class BScrollView : public BView {
public:
	BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = 0, bool horizontal = false, bool vertical = false,
		border_style border = B_FANCY_BORDER);
	// Archives add the border ("_style"); archived deep, the bars and the
	// target are among the children ("_views"), and the scroll view made
	// again finds them there.
	BScrollView(BMessage* archive);
	virtual ~BScrollView();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	// The wheel over the border moves the bars.
	virtual void MessageReceived(BMessage* message);

	// The scroll view's own bar of that orientation, or nullptr.
	BScrollBar* ScrollBar(orientation posture) const;
	virtual void SetBorder(border_style border);
	border_style Border() const;
	virtual status_t SetBorderHighlighted(bool highlighted);
	bool IsBorderHighlighted() const;
	// Puts another view in the target's place (the one before is taken
	// out, not deleted).
	void SetTarget(BView* target);
	BView* Target() const;

private:
	// The target's place: inside the border, beside the bars.
	BRect _TargetFrame() const;
	void _Layout();
	float _BorderWidth() const;
	float _BorderHeight() const;

	BView* fTarget;
	BScrollBar* fHorizontalBar;
	BScrollBar* fVerticalBar;
	border_style fBorder;
	bool fHighlighted;
};
