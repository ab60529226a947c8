#pragma once
// BShelf: where a view takes in replicants, views dragged out of other
// programs by their BDragger. The kit has no replicants (see Dragger.h),
// so a shelf holds none: it keeps its settings, AddReplicant and Save
// answer B_UNSUPPORTED, and there is nothing to count, find or delete. It
// handles no messages of its own and is added to no looper.
#include <Handler.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

class BDataIO;
class BMessage;
class BView;
struct entry_ref;

class BShelf : public BHandler {
public:
	BShelf(BView* view, bool allowDrags = true, const char* shelfType = nullptr);
	BShelf(
		const entry_ref* ref, BView* view, bool allowDrags = true, const char* shelfType = nullptr);
	BShelf(BDataIO* stream, BView* view, bool allowDrags = true, const char* shelfType = nullptr);
	~BShelf() override;

	status_t Save();
	virtual void SetDirty(bool state);
	bool IsDirty() const;

	bool AllowsDragging() const;
	void SetAllowsDragging(bool state);
	bool AllowsZombies() const;
	void SetAllowsZombies(bool state);
	bool DisplaysZombies() const;
	void SetDisplaysZombies(bool state);
	bool IsTypeEnforced() const;
	void SetTypeEnforced(bool state);

	status_t SetSaveLocation(BDataIO* stream);
	status_t SetSaveLocation(const entry_ref* ref);
	BDataIO* SaveLocation(entry_ref* ref) const;

	status_t AddReplicant(BMessage* archive, BPoint location);
	status_t DeleteReplicant(BView* replicant);
	status_t DeleteReplicant(BMessage* archive);
	status_t DeleteReplicant(int32 index);
	int32 CountReplicants() const;
	BMessage* ReplicantAt(int32 index, BView** view = nullptr, uint32* uid = nullptr,
		status_t* error = nullptr) const;
	int32 IndexOf(const BView* replicantView) const;
	int32 IndexOf(const BMessage* archive) const;
	int32 IndexOf(uint32 id) const;

protected:
	virtual bool CanAcceptReplicantMessage(BMessage* archive) const;
	virtual bool CanAcceptReplicantView(BRect frame, BView* view, BMessage* archive) const;
	virtual BPoint AdjustReplicantBy(BRect frame, BMessage* archive) const;
	virtual void ReplicantDeleted(int32 index, const BMessage* archive, const BView* replicant);

private:
	BDataIO* fStream;
	entry_ref* fRef;
	bool fAllowsDragging;
	bool fAllowsZombies = false;
	bool fDisplaysZombies = false;
	bool fTypeEnforced = false;
	bool fDirty = false;
};
