#pragma once
// BListItem: a row of a BListView, which the item draws itself in
// DrawItem; BStringItem: one that shows a line of text.
//
// An item knows whether it is selected and enabled, its size (which
// Update sets from the list's font when the item is added, and when the
// list's font changes), and its place in an outline: its level, and
// whether the items under it are shown.
//
// BStringItem's Update sets its height at once and puts off measuring its
// text until Width is first asked for: a list of many items is laid out
// by their heights alone, and shaping every text would cost far more.
#include <Archivable.h>
#include <Font.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <memory>
#include <string>

class BView;

class BListItem : public BArchivable {
public:
	BListItem(uint32 outlineLevel = 0, bool expanded = true);
	// Archives hold "_sel" and "_disable" as set, whether expanded
	// ("_li_expanded") and the outline level ("_li_outline_level").
	BListItem(BMessage* archive);
	virtual ~BListItem();
	status_t Archive(BMessage* into, bool deep = true) const override;

	float Height() const;
	float Width() const;
	void SetHeight(float height);
	void SetWidth(float width);

	bool IsSelected() const;
	void Select();
	void Deselect();
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	bool IsExpanded() const;
	void SetExpanded(bool expanded);
	uint32 OutlineLevel() const;
	void SetOutlineLevel(uint32 level);

	// Draws the item in the frame, with the owner's drawing calls. A
	// complete draw fills the item's ground too, not only a selection's.
	virtual void DrawItem(BView* owner, BRect frame, bool complete = false) = 0;
	// The owner's width and a line of the font high.
	virtual void Update(BView* owner, const BFont* font);

private:
	friend class BStringItem;

	// The width that Update put off measuring (fWidthPending), for Width.
	virtual float _MeasureWidth() const;

	mutable float fWidth;
	float fHeight;
	uint32 fLevel;
	bool fSelected;
	bool fEnabled;
	bool fExpanded;
	mutable bool fWidthPending;
};

class BStringItem : public BListItem {
public:
	BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);
	// Archives add the text ("_label").
	BStringItem(BMessage* archive);
	virtual ~BStringItem();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	// The text one space in from the frame's left edge, on the line
	// through its middle: dimmed when disabled, on the look's highlight
	// when selected.
	virtual void DrawItem(BView* owner, BRect frame, bool complete = false);
	virtual void SetText(const char* text);
	const char* Text() const;
	// As wide as the text and a space either side, a line high.
	virtual void Update(BView* owner, const BFont* font);

private:
	float _MeasureWidth() const override;

	std::string fText;
	bool fHasText;
	// The font Update's width is to be measured in, until it is.
	mutable std::shared_ptr<const BFont> fWidthFont;
};
