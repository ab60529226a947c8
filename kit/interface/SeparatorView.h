#pragma once
// BSeparatorView: a line that parts groups of views, across the middle of
// the view (horizontal) or down it (vertical), heavier for B_FANCY_BORDER
// and not drawn for B_NO_BORDER, with an optional label set into a
// horizontal line, at its left, centre or right.
//
// The platform added this class with its layout system, whose views have
// no frame; the kit has no layouts, so its separator takes a frame as the
// kit's other views do, and a plain alignment for the label.
#include <View.h>

#include <string>

class BSeparatorView : public BView {
public:
	BSeparatorView(BRect frame, const char* name, const char* label = nullptr,
		orientation direction = B_HORIZONTAL, border_style border = B_FANCY_BORDER,
		uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	// Archives add the label ("_label"), the orientation ("_orient"),
	// the border ("_style") and the alignment ("_align").
	BSeparatorView(BMessage* archive);
	virtual ~BSeparatorView();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void GetPreferredSize(float* width, float* height);

	void SetLabel(const char* label);
	const char* Label() const;
	void SetOrientation(orientation direction);
	orientation Orientation() const;
	void SetBorderStyle(border_style border);
	border_style BorderStyle() const;
	// Where the label sits on the line.
	void SetAlignment(alignment align);
	alignment Alignment() const;

private:
	std::string fLabel;
	bool fHasLabel;
	orientation fOrientation;
	border_style fBorder;
	alignment fAlignment;
};
