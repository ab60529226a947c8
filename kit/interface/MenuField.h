#pragma once
// BMenuField: a label and, right of the divider, a box that shows the
// label of its menu's marked item (a pop-up menu's, which takes its label
// from the marked item) and opens the menu under it when clicked, or, with
// the focus, on Space, Enter or Down. The menu sits in a menu bar of one
// item, MenuBar(), as on the platform. The field owns the menu. The box
// reaches the field's right edge, fixedSize or not.
#include <View.h>

#include <string>

class BMenu;
class BMenuBar;
class BMenuItem;

class BMenuField : public BView {
public:
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu, bool fixedSize,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Archives add the label ("_label"), the alignment ("_align"), the
	// divider ("_divide"), "_disable" for a disabled field and, archived deep,
	// the menu's archive ("_menu"); the bar that shows it is made anew.
	BMenuField(BMessage* archive);
	virtual ~BMenuField();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void GetPreferredSize(float* width, float* height);

	BMenu* Menu() const;
	BMenuBar* MenuBar() const;
	// The item of the bar that opens the menu and shows the choice.
	BMenuItem* MenuItem() const;

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	virtual void SetAlignment(alignment label);
	alignment Alignment() const;
	// Where the box starts, from the field's left edge: left of it is the
	// label. It starts after the label and a space.
	virtual void SetDivider(float dividingLine);
	float Divider() const;

	virtual bool _IsNavigableNow() const;

private:
	void _Init(const char* label, BMenu* menu);
	void _PlaceBar();

	std::string fLabel;
	BMenuBar* fMenuBar;
	BMenu* fMenu;
	float fDivider;
	alignment fAlignment;
	bool fEnabled;
};
