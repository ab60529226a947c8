#pragma once
// BTabView: a row of tabs over a box, each tab (a BTab) a label and a view.
// Only the selected tab's view is in the window: it is a child of the
// container view, inside the box below the tabs, while the others are out
// of the view tree, as the platform has it. The views keep the frames their
// program gave them, in the container's coordinates.
//
// The tab view is navigable: with the focus, Left and Right move the focus
// tab (the one marked for the keyboard) to the previous or next enabled tab,
// and Enter or Space select it. A click on an enabled tab selects it. The
// first tab added is selected.
//
// The tabs start from the box's left edge, TabLabelInset in, in a row
// TabHeight high: each is as wide as the usual 100 pixels
// (B_WIDTH_AS_USUAL), as the widest label needs (B_WIDTH_FROM_WIDEST), or as
// its own label needs (B_WIDTH_FROM_LABEL), a label needing its width and
// the display's inset on either side.
//
// A tab owns its view, and the tab view its tabs: deleting the tab view
// deletes them. A tab RemoveTab returns is the caller's, with its view.
#include <View.h>

#include <vector>

class BTabView;

// Where a tab stands in the row, for how DrawTab draws it.
enum tab_position {
	B_TAB_FIRST = 999,
	B_TAB_FRONT,
	B_TAB_ANY,
};

class BTab : public BArchivable {
public:
	BTab(BView* contents = nullptr);
	// Archives hold "_disable" for a disabled tab and, archived deep, the
	// view's archive ("_view"), whose name is the label.
	BTab(BMessage* archive);
	virtual ~BTab();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	// The label is the view's name: SetLabel renames the view, and a tab
	// without a view has no label (nullptr).
	const char* Label() const;
	virtual void SetLabel(const char* label);

	bool IsSelected() const;
	// Puts the view into the owner (the container view), or takes it out.
	virtual void Select(BView* owner);
	virtual void Deselect();

	// A disabled tab cannot be selected by a click or the keys.
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// Whether the tab is its tab view's focus tab.
	void MakeFocus(bool inFocus = true);
	bool IsFocus() const;

	// Replaces the view, deleting the one before; a selected tab shows the
	// new one in its place.
	virtual void SetView(BView* view);
	BView* View() const;

	// Drawing, in the owner's Draw with the frame TabFrame gives: the tab
	// and its label, and the mark of the focus tab under its label.
	virtual void DrawFocusMark(BView* owner, BRect frame);
	virtual void DrawLabel(BView* owner, BRect frame);
	virtual void DrawTab(BView* owner, BRect frame, tab_position position, bool full = true);

private:
	friend class BTabView;
	BTab(const BTab&) = delete;
	BTab& operator=(const BTab&) = delete;

	uint32 _LookFlags() const;
	void _Changed();

	BView* fView;
	BView* fOwner;       // the container the view is in while selected
	BTabView* fTabView;  // the tab view the tab is in, or nullptr
	bool fSelected;
	bool fEnabled;
	bool fFocus;
};

class BTabView : public BView {
public:
	BTabView(BRect frame, const char* name, button_width width = B_WIDTH_AS_USUAL,
		uint32 resizingMode = B_FOLLOW_ALL,
		uint32 flags
		= B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
	// Archives add the tab width ("_but_width"), the tab height
	// ("_tab_height"), the selected tab ("_sel") and, archived deep, the tabs'
	// archives under "_tabs"; the container is made anew.
	BTabView(BMessage* archive);
	virtual ~BTabView();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
	virtual void MakeFocus(bool focused = true);

	// Selects the tab (out of range: nothing changes), which becomes the
	// focus tab too.
	virtual void Select(int32 tab);
	// The selected tab, or -1 when there are none.
	int32 Selection() const;

	virtual void SetFocusTab(int32 tab, bool focused);
	// The focus tab, or -1 when there are none.
	int32 FocusTab() const;

	// Draws the tabs, and returns the selected one's frame.
	virtual BRect DrawTabs();
	// Draws the box below the tabs, open to the selected tab's frame.
	virtual void DrawBox(BRect selectedTabRect);
	// In the tab view's coordinates; invalid out of range.
	virtual BRect TabFrame(int32 index) const;

	// Adds a tab for the target at the end: a new BTab when tab is nullptr.
	virtual void AddTab(BView* target, BTab* tab = nullptr);
	// Takes the tab out (its view too) and returns it, or nullptr out of
	// range; when it was selected the one taking its place is selected.
	virtual BTab* RemoveTab(int32 tabIndex);
	virtual BTab* TabAt(int32 index) const;
	int32 CountTabs() const;

	virtual void SetTabWidth(button_width width);
	button_width TabWidth() const;
	// The row of tabs, and so where the box begins; the display's own
	// height until set.
	virtual void SetTabHeight(float height);
	float TabHeight() const;

	// The view the selected tab's view is put in.
	BView* ContainerView() const;
	BView* ViewForTab(int32 tabIndex) const;

private:
	float _TabWidth(int32 index) const;
	void _PlaceContainer();
	// The next enabled tab from the focus tab on in the direction (+1, -1),
	// or -1.
	int32 _NextEnabled(int32 direction) const;

	std::vector<BTab*> fTabs;
	BView* fContainer;
	button_width fTabWidthSetting;
	float fTabHeight;
	int32 fSelection;
	int32 fFocus;
};
