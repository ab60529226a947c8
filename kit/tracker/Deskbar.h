#pragma once
// BDeskbar: the platform's Deskbar, its place and its replicant items.
// Linux has no Deskbar: no Deskbar runs, it has no frame, and every change
// answers B_UNSUPPORTED.
#include <Rect.h>
#include <SupportDefs.h>

class BView;
struct entry_ref;

enum deskbar_location {
	B_DESKBAR_TOP,
	B_DESKBAR_BOTTOM,
	B_DESKBAR_LEFT_TOP,
	B_DESKBAR_RIGHT_TOP,
	B_DESKBAR_LEFT_BOTTOM,
	B_DESKBAR_RIGHT_BOTTOM,
};

class BDeskbar {
public:
	BDeskbar();
	~BDeskbar();

	bool IsRunning() const;
	// Invalid: there is no Deskbar to have one.
	BRect Frame() const;
	deskbar_location Location(bool* isExpanded = nullptr) const;
	status_t SetLocation(deskbar_location location, bool expanded = false);
	bool IsExpanded() const;
	status_t Expand(bool expand);
	bool IsAlwaysOnTop() const;
	status_t SetAlwaysOnTop(bool alwaysOnTop);
	bool IsAutoRaise() const;
	status_t SetAutoRaise(bool autoRaise);
	bool IsAutoHide() const;
	status_t SetAutoHide(bool autoHide);

	status_t GetItemInfo(int32 id, const char** name) const;
	status_t GetItemInfo(const char* name, int32* id) const;
	bool HasItem(int32 id) const;
	bool HasItem(const char* name) const;
	uint32 CountItems() const;
	status_t AddItem(BView* archivableView, int32* id = nullptr);
	status_t AddItem(entry_ref* addOnRef, int32* id = nullptr);
	status_t RemoveItem(int32 id);
	status_t RemoveItem(const char* name);
};
