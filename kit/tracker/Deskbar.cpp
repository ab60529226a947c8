/*
 * Gives each BDeskbar call a fixed answer without keeping state or contacting another program, so
 * calls can come in any order and the queries agree with one another.
 */
#include <Deskbar.h>

#include <Errors.h>

BDeskbar::BDeskbar() = default;

BDeskbar::~BDeskbar() = default;

bool BDeskbar::IsRunning() const
{
	return false;
}

BRect BDeskbar::Frame() const
{
	return BRect();
}

deskbar_location BDeskbar::Location(bool* isExpanded) const
{
	if (isExpanded != nullptr)
		*isExpanded = false;
	// The enum has no value for "nowhere", so a real corner is returned even though Frame() is
	// invalid.
	return B_DESKBAR_RIGHT_TOP;
}

status_t BDeskbar::SetLocation(deskbar_location, bool)
{
	return B_UNSUPPORTED;
}

bool BDeskbar::IsExpanded() const
{
	return false;
}

status_t BDeskbar::Expand(bool)
{
	return B_UNSUPPORTED;
}

bool BDeskbar::IsAlwaysOnTop() const
{
	return false;
}

status_t BDeskbar::SetAlwaysOnTop(bool)
{
	return B_UNSUPPORTED;
}

bool BDeskbar::IsAutoRaise() const
{
	return false;
}

status_t BDeskbar::SetAutoRaise(bool)
{
	return B_UNSUPPORTED;
}

bool BDeskbar::IsAutoHide() const
{
	return false;
}

status_t BDeskbar::SetAutoHide(bool)
{
	return B_UNSUPPORTED;
}

status_t BDeskbar::GetItemInfo(int32, const char** name) const
{
	// Cleared before failing, so a caller that ignores the status finds nullptr rather than an
	// uninitialised pointer.
	if (name != nullptr)
		*name = nullptr;
	return B_NAME_NOT_FOUND;
}

status_t BDeskbar::GetItemInfo(const char*, int32* id) const
{
	if (id != nullptr)
		*id = -1;
	return B_NAME_NOT_FOUND;
}

bool BDeskbar::HasItem(int32) const
{
	return false;
}

bool BDeskbar::HasItem(const char*) const
{
	return false;
}

uint32 BDeskbar::CountItems() const
{
	// Agrees with HasItem: a loop bounded by this count runs zero times.
	return 0;
}

status_t BDeskbar::AddItem(BView*, int32* id)
{
	if (id != nullptr)
		*id = -1;
	// The view is neither kept nor deleted, so it remains the caller's after this failure.
	return B_UNSUPPORTED;
}

status_t BDeskbar::AddItem(entry_ref*, int32* id)
{
	if (id != nullptr)
		*id = -1;
	return B_UNSUPPORTED;
}

status_t BDeskbar::RemoveItem(int32)
{
	return B_UNSUPPORTED;
}

status_t BDeskbar::RemoveItem(const char*)
{
	return B_UNSUPPORTED;
}
