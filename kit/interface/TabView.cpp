/*
 * Shows one of several views at a time, picked from a row of tabs. A BTab owns its view and the
 * BTabView owns its tabs; only the selected tab's view is a child of the container, where Select
 * puts it and Deselect takes it out. fSelection is the tab shown and fFocus the one the keys act
 * on, both indices into fTabs or -1, so removing a tab has to correct both. Frames are computed
 * from the labels and the width setting when asked for, which lets drawing and mouse hits agree.
 */
#include <TabView.h>

#include <Message.h>

#include "ArchiveFields.h"
#include "ControlLook.h"

#include <algorithm>

namespace {

constexpr float kUsualTabWidth = 100;

}  // namespace

BTab::BTab(BView* contents)
	: fView(contents),
	  fOwner(nullptr),
	  fTabView(nullptr),
	  fSelected(false),
	  fEnabled(true),
	  fFocus(false)
{
}

// A view deleted leaves its parent, the container of a selected tab.
BTab::~BTab()
{
	delete fView;
}

const char* BTab::Label() const
{
	// The label is the view's name, so a tab without a view has none, and SetLabel renames the
	// view.
	return fView != nullptr ? fView->Name() : nullptr;
}

void BTab::SetLabel(const char* label)
{
	if (fView == nullptr || label == nullptr)
		return;
	fView->SetName(label);
	_Changed();
}

bool BTab::IsSelected() const
{
	return fSelected;
}

void BTab::Select(BView* owner)
{
	fSelected = true;
	fOwner = owner;
	// The parent is checked because a view that already has one must not be added again.
	if (fView != nullptr && owner != nullptr && fView->Parent() != owner)
		owner->AddChild(fView);
}

void BTab::Deselect()
{
	fSelected = false;
	fOwner = nullptr;
	// The view only leaves the container; the tab still owns it and can show it again.
	if (fView != nullptr)
		fView->RemoveSelf();
}

void BTab::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	_Changed();
}

bool BTab::IsEnabled() const
{
	return fEnabled;
}

void BTab::MakeFocus(bool inFocus)
{
	fFocus = inFocus;
}

bool BTab::IsFocus() const
{
	return fFocus;
}

void BTab::SetView(BView* view)
{
	if (view == fView)
		return;
	// The old view is deleted, not handed back. The check for the same view above keeps the tab
	// from deleting the view it is about to keep.
	delete fView;
	fView = view;
	// A selected tab is on show, so its new view must go into the container at once.
	if (fSelected && fView != nullptr && fOwner != nullptr)
		fOwner->AddChild(fView);
	_Changed();
}

BView* BTab::View() const
{
	return fView;
}

void BTab::DrawFocusMark(BView* owner, BRect frame)
{
	BPrivate::CurrentLook().DrawTabFocusMark(owner, frame, Label(), _LookFlags());
}

void BTab::DrawLabel(BView* owner, BRect frame)
{
	BPrivate::CurrentLook().DrawTabLabel(owner, frame, Label(), _LookFlags());
}

void BTab::DrawTab(BView* owner, BRect frame, tab_position position, bool)
{
	// The position given by the caller, not fSelected, decides whether the tab is drawn as the
	// front one.
	uint32 flags = _LookFlags() & ~BPrivate::ControlLook::kSelected;
	if (position == B_TAB_FRONT)
		flags |= BPrivate::ControlLook::kSelected;
	BPrivate::CurrentLook().DrawTab(owner, frame, flags);
	DrawLabel(owner, frame);
}

uint32 BTab::_LookFlags() const
{
	uint32 flags = 0;
	if (fSelected)
		flags |= BPrivate::ControlLook::kSelected;
	if (!fEnabled)
		flags |= BPrivate::ControlLook::kDisabled;
	return flags;
}

// The tab view draws the tab's label and state.
void BTab::_Changed()
{
	if (fTabView != nullptr)
		fTabView->Invalidate();
}

BTabView::BTabView(
	BRect frame, const char* name, button_width width, uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  fContainer(new BView(BRect(0, 0, 0, 0), "view container", B_FOLLOW_ALL, B_FRAME_EVENTS)),
	  fTabWidthSetting(width),
	  fTabHeight(BPrivate::CurrentLook().TabHeight(this)),
	  fSelection(-1),
	  fFocus(-1)
{
	// Needs fTabHeight, which the initializers have already set.
	_PlaceContainer();
	AddChild(fContainer);
}

BTabView::~BTabView()
{
	// This runs before the base class deletes the children. Each tab deletes its view, which takes
	// the shown one out of the container, so it is not deleted a second time with it.
	for (BTab* tab : fTabs)
		delete tab;
}

void BTabView::AttachedToWindow()
{
	// The tabs stand on the parent's ground, as a box's frame does.
	const rgb_color back
		= Parent() != nullptr ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(back);
	SetLowColor(back != B_TRANSPARENT_COLOR ? back : ui_color(B_PANEL_BACKGROUND_COLOR));
	fContainer->SetViewColor(ViewColor());
	BView::AttachedToWindow();
}

void BTabView::Draw(BRect)
{
	// The tabs come first, as DrawTabs returns the selected tab's frame that DrawBox needs.
	DrawBox(DrawTabs());
	if (IsFocus() && fFocus >= 0)
		fTabs[size_t(fFocus)]->DrawFocusMark(this, TabFrame(fFocus));
}

void BTabView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1) {
		switch (bytes[0]) {
			case B_LEFT_ARROW:
			case B_RIGHT_ARROW: {
				// Arrows only move the focus; Enter or Space selects. There is no wrapping round:
				// at the last enabled tab the key is used up without effect.
				const int32 next = _NextEnabled(bytes[0] == B_LEFT_ARROW ? -1 : 1);
				if (next >= 0)
					SetFocusTab(next, true);
				return;
			}
			case B_ENTER:
			case B_SPACE:
				if (fFocus >= 0 && fTabs[size_t(fFocus)]->IsEnabled())
					Select(fFocus);
				return;
			default:
				break;
		}
	}
	BView::KeyDown(bytes, numBytes);
}

void BTabView::MouseDown(BPoint where)
{
	for (int32 i = 0; i < CountTabs(); i++) {
		if (TabFrame(i).Contains(where)) {
			// A press on a disabled tab does nothing.
			if (fTabs[size_t(i)]->IsEnabled())
				Select(i);
			return;
		}
	}
}

void BTabView::MakeFocus(bool focused)
{
	BView::MakeFocus(focused);
	// The keys start from the selected tab when no tab is marked for them.
	if (focused && fFocus < 0)
		SetFocusTab(fSelection, true);
}

void BTabView::Select(int32 tab)
{
	if (tab < 0 || tab >= CountTabs())
		return;
	// Selecting the current tab again leaves its view alone and only brings the focus back to it.
	// Otherwise the old view leaves the container before the new one enters. Whether the tab is
	// enabled is for the callers to check.
	if (tab != fSelection) {
		if (fSelection >= 0)
			fTabs[size_t(fSelection)]->Deselect();
		fSelection = tab;
		fTabs[size_t(tab)]->Select(fContainer);
	}
	SetFocusTab(tab, true);
	Invalidate();
}

int32 BTabView::Selection() const
{
	return fSelection;
}

void BTabView::SetFocusTab(int32 tab, bool focused)
{
	if (tab < 0 || tab >= CountTabs())
		return;
	if (focused) {
		// The old mark is cleared first, so that one tab at most has the focus.
		if (fFocus >= 0)
			fTabs[size_t(fFocus)]->MakeFocus(false);
		fFocus = tab;
		fTabs[size_t(tab)]->MakeFocus(true);
	} else if (tab == fFocus) {
		fTabs[size_t(tab)]->MakeFocus(false);
		fFocus = -1;
	}
	Invalidate();
}

int32 BTabView::FocusTab() const
{
	return fFocus;
}

BRect BTabView::DrawTabs()
{
	for (int32 i = 0; i < CountTabs(); i++) {
		tab_position position = i == 0 ? B_TAB_FIRST : B_TAB_ANY;
		if (i == fSelection)
			position = B_TAB_FRONT;
		// Tabs do not overlap: each is drawn in full.
		fTabs[size_t(i)]->DrawTab(this, TabFrame(i), position, true);
	}
	// With no selection this is the empty BRect that TabFrame returns for an index out of range.
	return TabFrame(fSelection);
}

void BTabView::DrawBox(BRect selectedTabRect)
{
	const BRect bounds = Bounds();
	BPrivate::CurrentLook().DrawTabViewBox(this,
		BRect(bounds.left, bounds.top + fTabHeight, bounds.right, bounds.bottom), selectedTabRect,
		0);
}

BRect BTabView::TabFrame(int32 index) const
{
	if (index < 0 || index >= CountTabs())
		return BRect();
	// Tabs stand side by side after an inset. With an inset of 10 and tabs 100 wide, tab 2 covers
	// 210 to 309.
	float left = Bounds().left + BPrivate::CurrentLook().TabLabelInset(this);
	for (int32 i = 0; i < index; i++)
		left += _TabWidth(i);
	const float top = Bounds().top;
	return BRect(left, top, left + _TabWidth(index) - 1, top + fTabHeight - 1);
}

void BTabView::AddTab(BView* target, BTab* tab)
{
	if (tab == nullptr)
		tab = new BTab(target);
	else
		tab->SetView(target);
	// Set after SetView, so that a change of view does not invalidate a tab view that does not
	// hold the tab yet.
	tab->fTabView = this;
	fTabs.push_back(tab);
	// The first tab is selected at once, so a tab view with tabs has something to show.
	if (fSelection < 0)
		Select(0);
	Invalidate();
}

BTab* BTabView::RemoveTab(int32 tabIndex)
{
	if (tabIndex < 0 || tabIndex >= CountTabs())
		return nullptr;
	BTab* tab = fTabs[size_t(tabIndex)];
	const bool wasSelected = tabIndex == fSelection;
	// Deselecting while the tab is still in the list takes its view out of the container. The
	// caller then owns the tab and, through it, the view.
	if (wasSelected)
		tab->Deselect();
	tab->MakeFocus(false);
	tab->fTabView = nullptr;
	fTabs.erase(fTabs.begin() + tabIndex);

	// Indices past the removed tab move down by one: with the focus on 3, removing tab 1 leaves it
	// on 2.
	if (fFocus > tabIndex)
		fFocus--;
	else if (fFocus == tabIndex)
		fFocus = -1;
	if (wasSelected) {
		// fSelection no longer names a tab in the list, so it is reset before Select could
		// deselect through it. The next tab takes over, or the previous one at the end: removing
		// tab 3 of 0 to 3 selects 2. With no tabs left the index is -1, which Select ignores.
		fSelection = -1;
		Select(std::min(tabIndex, CountTabs() - 1));
	} else if (fSelection > tabIndex) {
		fSelection--;
	}
	// When the focused tab went but the selected one stayed, the focus returns to the selection.
	if (fFocus < 0)
		SetFocusTab(fSelection, true);
	Invalidate();
	return tab;
}

BTab* BTabView::TabAt(int32 index) const
{
	if (index < 0 || index >= CountTabs())
		return nullptr;
	return fTabs[size_t(index)];
}

int32 BTabView::CountTabs() const
{
	return static_cast<int32>(fTabs.size());
}

void BTabView::SetTabWidth(button_width width)
{
	fTabWidthSetting = width;
	Invalidate();
}

button_width BTabView::TabWidth() const
{
	return fTabWidthSetting;
}

void BTabView::SetTabHeight(float height)
{
	if (height == fTabHeight)
		return;
	fTabHeight = height;
	_PlaceContainer();
	Invalidate();
}

float BTabView::TabHeight() const
{
	return fTabHeight;
}

BView* BTabView::ContainerView() const
{
	return fContainer;
}

BView* BTabView::ViewForTab(int32 tabIndex) const
{
	const BTab* tab = TabAt(tabIndex);
	return tab != nullptr ? tab->View() : nullptr;
}

float BTabView::_TabWidth(int32 index) const
{
	const float inset = BPrivate::CurrentLook().TabLabelInset(this);
	// The label with an inset on either side: 40 wide with insets of 8 needs 56.
	auto needs = [&](const BTab* tab) {
		const char* label = tab->Label();
		return StringWidth(label != nullptr ? label : "") + 2 * inset;
	};
	switch (fTabWidthSetting) {
		case B_WIDTH_FROM_LABEL:
			return needs(fTabs[size_t(index)]);
		case B_WIDTH_FROM_WIDEST: {
			float widest = 0;
			for (const BTab* tab : fTabs)
				widest = std::max(widest, needs(tab));
			return widest;
		}
		default:
			return kUsualTabWidth;
	}
}

void BTabView::_PlaceContainer()
{
	const BRect insets = BPrivate::CurrentLook().TabViewBoxInsets(this);
	const BRect bounds = Bounds();
	fContainer->MoveTo(bounds.left + insets.left, bounds.top + fTabHeight + insets.top);
	// A view smaller than its tabs and insets gives a size of 0, not a negative one. A width of
	// 299 with insets of 3 on both sides leaves 293.
	fContainer->ResizeTo(std::max(0.0f, bounds.Width() - insets.left - insets.right),
		std::max(0.0f, bounds.Height() - fTabHeight - insets.top - insets.bottom));
}

int32 BTabView::_NextEnabled(int32 direction) const
{
	// Starting at fFocus of -1, going right begins at tab 0 and going left finds nothing. From tab
	// 1, with tab 2 disabled, going right gives 3.
	for (int32 i = fFocus + direction; i >= 0 && i < CountTabs(); i += direction) {
		if (fTabs[size_t(i)]->IsEnabled())
			return i;
	}
	return -1;
}

BTab::BTab(BMessage* archive)
	: BArchivable(archive),
	  fView(BPrivate::InstantiateField<BView>(archive, "_view", 0)),
	  fOwner(nullptr),
	  fTabView(nullptr),
	  fSelected(false),
	  fEnabled(!BPrivate::ArchiveFields(archive).GetBool("_disable", false)),
	  fFocus(false)
{
}

status_t BTab::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	// Only a disabled tab writes the field; its absence is read back as enabled.
	if (status == B_OK && !fEnabled)
		status = into->AddBool("_disable", true);
	if (status == B_OK && deep && fView != nullptr)
		status = BPrivate::AddArchive(into, "_view", *fView, deep);
	return status;
}

BArchivable* BTab::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BTab") ? new BTab(archive) : nullptr;
}

BTabView::BTabView(BMessage* archive)
	: BView(archive),
	  fContainer(new BView(BRect(0, 0, 0, 0), "view container", B_FOLLOW_ALL, B_FRAME_EVENTS)),
	  fTabWidthSetting(
		  button_width(BPrivate::ArchiveFields(archive).GetInt32("_but_width", B_WIDTH_AS_USUAL))),
	  fTabHeight(BPrivate::ArchiveFields(archive).GetFloat(
		  "_tab_height", BPrivate::CurrentLook().TabHeight(this))),
	  fSelection(-1),
	  fFocus(-1)
{
	_PlaceContainer();
	AddChild(fContainer);
	const int32 tabs = BPrivate::CountField(archive, "_tabs");
	for (int32 i = 0; i < tabs; i++) {
		// A tab that cannot be rebuilt is skipped. Passing the tab its own view makes SetView
		// return early, so the view is kept.
		if (BTab* tab = BPrivate::InstantiateField<BTab>(archive, "_tabs", i))
			AddTab(tab->View(), tab);
	}
	// AddTab has already selected the first tab, which stays selected if the archived index is out
	// of range.
	Select(BPrivate::ArchiveFields(archive).GetInt32("_sel", 0));
}

status_t BTabView::Archive(BMessage* into, bool deep) const
{
	// The container is the tab view's own part, holding the selected
	// tab's view: the views go with their tabs, the other children as
	// any view's.
	status_t status = BView::Archive(into, false);
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddInt32("_but_width", fTabWidthSetting));
	add(into->AddFloat("_tab_height", fTabHeight));
	add(into->AddInt32("_sel", fSelection));
	// A shallow archive holds the settings alone, without tabs or other children.
	for (size_t i = 0; deep && i < fTabs.size(); i++)
		add(BPrivate::AddArchive(into, "_tabs", *fTabs[i], deep));
	for (int32 i = 0; deep && i < CountChildren(); i++) {
		// The archive constructor makes its own container, so archiving this one would give the
		// copy a second.
		if (ChildAt(i) != fContainer)
			add(BPrivate::AddArchive(into, "_views", *ChildAt(i), deep));
	}
	return status;
}

BArchivable* BTabView::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BTabView") ? new BTabView(archive) : nullptr;
}
