// BMessage's specifiers, for scripting.
#include <Message.h>

#include <AppDefs.h>

#include "MessageBody.h"

#include <variant>

namespace {

constexpr const char* kSpecifiers = "specifiers";

}  // namespace

status_t BMessage::AddSpecifier(const char* property)
{
	// The results of AddString and AddInt32 are not checked here or in the overloads below; a
	// specifier left without a "property" string is refused by the last overload, which all of
	// them end in.
	BMessage specifier(B_DIRECT_SPECIFIER);
	specifier.AddString("property", property);
	return AddSpecifier(&specifier);
}

status_t BMessage::AddSpecifier(const char* property, int32 index)
{
	BMessage specifier(B_INDEX_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddInt32("index", index);
	return AddSpecifier(&specifier);
}

status_t BMessage::AddSpecifier(const char* property, int32 index, int32 range)
{
	// Only the length of the range is checked; index goes in as given, even when negative.
	if (range < 0)
		return B_BAD_VALUE;
	BMessage specifier(B_RANGE_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddInt32("index", index);
	specifier.AddInt32("range", range);
	return AddSpecifier(&specifier);
}

status_t BMessage::AddSpecifier(const char* property, const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	BMessage specifier(B_NAME_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddString("name", name);
	return AddSpecifier(&specifier);
}

// The specifier becomes one more entry of the "specifiers" field, and on success it is also the
// current one. If AddMessage fails, the current specifier stays where it was.
status_t BMessage::AddSpecifier(const BMessage* specifier)
{
	if (specifier == nullptr || !specifier->HasString("property"))
		return B_BAD_VALUE;
	status_t status = AddMessage(kSpecifiers, specifier);
	if (status == B_OK)
		_ResetSpecifiers();
	return status;
}

// With three specifiers, 0 to 2 are accepted and 3 or -1 gives B_BAD_INDEX. A refused index leaves
// the current one in place.
status_t BMessage::SetCurrentSpecifier(int32 index)
{
	type_code type = 0;
	int32 count = 0;
	if (GetInfo(kSpecifiers, &type, &count) != B_OK || type != B_MESSAGE_TYPE || index < 0
		|| index >= count)
		return B_BAD_INDEX;
	fCurrentSpecifier = index;
	return B_OK;
}

status_t BMessage::GetCurrentSpecifier(
	int32* index, BMessage* specifier, int32* what, const char** property) const
{
	if (index != nullptr)
		*index = fCurrentSpecifier;
	const BPrivate::MessageValue* value = nullptr;
	// Lookup can fail even for an index of 0 or more, if the field has changed since the index was
	// set. Of the outputs, only index is then written, as -1.
	if (fCurrentSpecifier < 0
		|| fBody->Lookup(kSpecifiers, B_MESSAGE_TYPE, fCurrentSpecifier, &value) != B_OK) {
		if (index != nullptr)
			*index = -1;
		return B_BAD_SCRIPT_SYNTAX;
	}
	const BMessage& current = std::get<BMessage>(*value);
	if (specifier != nullptr)
		*specifier = current;
	if (what != nullptr)
		*what = int32(current.what);
	if (property != nullptr)
		*property = current.FindString("property");
	return B_OK;
}

bool BMessage::HasSpecifiers() const
{
	return fCurrentSpecifier >= 0;
}

// Moves the index one back and leaves the specifier in the message, so SetCurrentSpecifier can
// return to it. With two specifiers the index goes 1, 0, -1, and a third call gives B_BAD_VALUE.
status_t BMessage::PopSpecifier()
{
	if (fCurrentSpecifier < 0)
		return B_BAD_VALUE;
	fCurrentSpecifier--;
	return B_OK;
}

// The last specifier added is the first to be resolved: three entries give index 2. Without a
// field of messages the index is -1, which HasSpecifiers reports as none.
void BMessage::_ResetSpecifiers()
{
	type_code type = 0;
	int32 count = 0;
	fCurrentSpecifier
		= GetInfo(kSpecifiers, &type, &count) == B_OK && type == B_MESSAGE_TYPE ? count - 1 : -1;
}
