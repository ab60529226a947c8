#pragma once
// BBox: a frame around a group of views, with an optional label set into
// its top edge, drawn by the display's look: fancy borders heavier than
// plain ones; B_NO_BORDER draws only the label.
#include <View.h>

#include <string>

class BBox : public BView {
public:
	BBox(BRect frame, const char* name = nullptr,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
		border_style border = B_FANCY_BORDER);
	// Archives add the label ("_label") and the border style ("_style").
	BBox(BMessage* archive);
	virtual ~BBox();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetBorder(border_style border);
	border_style Border() const;

	// The frame goes over the children (the box draws on them), so that
	// one whose frame reaches the box's edge does not cover it.
	virtual void DrawAfterChildren(BRect updateRect);

private:
	std::string fLabel;
	bool fHasLabel;
	border_style fBorder;
};
