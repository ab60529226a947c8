#pragma once
// BMenuBar: a menu whose items are titles in a row, usually along the top
// of a window (added as its child with B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP).
// A click on a title opens its menu under it; F10 opens the window's key
// menu bar from the keyboard, where Left and Right move across the titles.
// (Alt pressed alone does not: a terminal reports no key for it.)
// Added to a window that has none, it becomes the window's key menu bar,
// whose items' shortcuts work in that window.
//
// With resizeToFit it takes the height its font needs when it is made and
// attached, and, when it follows both side edges, the window's width.
#include <Menu.h>

class BMenuBar : public BMenu {
public:
	BMenuBar(BRect frame, const char* name,
		uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
	// Archives add "_rsize_to_fit" for a bar that fits its font's height.
	BMenuBar(BMessage* archive);
	virtual ~BMenuBar();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);

private:
	void _FitSize();

	bool fResizeToFit;
};
