#pragma once
// BBox: a frame around a group of views, with an optional label set into
// its top edge. Fancy borders are drawn with heavier line characters than
// plain ones; B_NO_BORDER draws only the label.
#include <View.h>

#include <string>

class BBox : public BView {
public:
	BBox(BRect frame, const char* name = nullptr,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
		border_style border = B_FANCY_BORDER);
	virtual ~BBox();

	virtual void AttachedToWindow();

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetBorder(border_style border);
	border_style Border() const;

	// The frame goes over the children, so that one whose frame reaches
	// the box's edge cells does not blank them.
	virtual void _DrawAfterChildren(BPrivate::Painter& painter);

private:
	std::string fLabel;
	bool fHasLabel;
	border_style fBorder;
};
