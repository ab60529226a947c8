/*
 * Keeps a shelf's flags and the place it would be saved to, and answers the replicant calls with
 * fixed results. The save location is either a stream or an entry_ref, and setting one drops the
 * other. The shelf owns its copy of the ref but only borrows the stream. None of the setters acts
 * on the others' state or triggers a save.
 */
#include <Shelf.h>

#include <Entry.h>

BShelf::BShelf(BView* /*view*/, bool allowDrags, const char* shelfType)
	: BHandler(shelfType),
	  fStream(nullptr),
	  fRef(nullptr),
	  fAllowsDragging(allowDrags)
{
}

BShelf::BShelf(const entry_ref* ref, BView* view, bool allowDrags, const char* shelfType)
	: BShelf(view, allowDrags, shelfType)
{
	// The delegated constructor has already set fRef to null, which SetSaveLocation() needs
	// because it deletes the old ref first.
	SetSaveLocation(ref);
}

BShelf::BShelf(BDataIO* stream, BView* view, bool allowDrags, const char* shelfType)
	: BShelf(view, allowDrags, shelfType)
{
	fStream = stream;
}

BShelf::~BShelf()
{
	// The stream is not deleted here; it stays the caller's.
	delete fRef;
}

status_t BShelf::Save()
{
	return B_UNSUPPORTED;
}

void BShelf::SetDirty(bool state)
{
	fDirty = state;
}

bool BShelf::IsDirty() const
{
	return fDirty;
}

bool BShelf::AllowsDragging() const
{
	return fAllowsDragging;
}

void BShelf::SetAllowsDragging(bool state)
{
	fAllowsDragging = state;
}

bool BShelf::AllowsZombies() const
{
	return fAllowsZombies;
}

void BShelf::SetAllowsZombies(bool state)
{
	fAllowsZombies = state;
}

bool BShelf::DisplaysZombies() const
{
	return fDisplaysZombies;
}

void BShelf::SetDisplaysZombies(bool state)
{
	fDisplaysZombies = state;
}

bool BShelf::IsTypeEnforced() const
{
	return fTypeEnforced;
}

void BShelf::SetTypeEnforced(bool state)
{
	fTypeEnforced = state;
}

status_t BShelf::SetSaveLocation(BDataIO* stream)
{
	delete fRef;
	fRef = nullptr;
	fStream = stream;
	return B_OK;
}

status_t BShelf::SetSaveLocation(const entry_ref* ref)
{
	delete fRef;
	// A copy is kept, so the caller's ref need not outlive the call; null clears the location.
	fRef = ref != nullptr ? new entry_ref(*ref) : nullptr;
	fStream = nullptr;
	return B_OK;
}

BDataIO* BShelf::SaveLocation(entry_ref* ref) const
{
	// When a ref is the location, it is copied out and the result is null. With a stream, or with
	// no location, the caller's ref is left untouched.
	if (ref != nullptr && fRef != nullptr)
		*ref = *fRef;
	return fStream;
}

status_t BShelf::AddReplicant(BMessage*, BPoint)
{
	return B_UNSUPPORTED;
}

status_t BShelf::DeleteReplicant(BView*)
{
	return B_BAD_VALUE;
}

status_t BShelf::DeleteReplicant(BMessage*)
{
	return B_BAD_VALUE;
}

status_t BShelf::DeleteReplicant(int32)
{
	return B_BAD_INDEX;
}

int32 BShelf::CountReplicants() const
{
	return 0;
}

BMessage* BShelf::ReplicantAt(int32, BView** view, uint32* uid, status_t* error) const
{
	// Each result the caller asked for is set, so none is left uninitialised after the null
	// return.
	if (view != nullptr)
		*view = nullptr;
	if (uid != nullptr)
		*uid = 0;
	if (error != nullptr)
		*error = B_BAD_INDEX;
	return nullptr;
}

int32 BShelf::IndexOf(const BView*) const
{
	return -1;
}

int32 BShelf::IndexOf(const BMessage*) const
{
	return -1;
}

int32 BShelf::IndexOf(uint32) const
{
	return -1;
}

bool BShelf::CanAcceptReplicantMessage(BMessage*) const
{
	return true;
}

bool BShelf::CanAcceptReplicantView(BRect, BView*, BMessage*) const
{
	return true;
}

BPoint BShelf::AdjustReplicantBy(BRect, BMessage*) const
{
	return BPoint(0, 0);
}

void BShelf::ReplicantDeleted(int32, const BMessage*, const BView*) {}
