/*
 * Reads and writes an application's signature, flags, versions, supported types and icons, held in
 * its file's resources, its attributes or both. Each getter and setter checks its arguments, picks
 * a type code, resource id and attribute name, and leaves the storage to _Read or _Write. Those
 * two follow fWhere: reading takes the first place that has the value, resources before
 * attributes, while writing goes to every place chosen. SetTo must succeed before either works,
 * and the getters check the length or form of what comes back, since stored data may be malformed.
 */
#include "AppFileInfo.h"

#include <Bitmap.h>
#include <File.h>
#include <Message.h>
#include <Resources.h>
#include <TypeConstants.h>

#include "TypeAttributes.h"

#include <cstring>
#include <vector>

using namespace BPrivate;

namespace {

constexpr char kSignature[] = "BEOS:APP_SIG";
constexpr char kFlags[] = "BEOS:APP_FLAGS";
constexpr char kVersion[] = "BEOS:APP_VERSION";
constexpr char kSystemVersion[] = "BEOS:SYS_VERSION";
constexpr char kTypes[] = "BEOS:FILE_TYPES";
constexpr type_code kFlagsType = 'APPF';
constexpr type_code kVersionType = 'APPV';

}  // namespace

// Only resources are used until SetInfoLocation says otherwise.
BAppFileInfo::BAppFileInfo()
	: fResources(nullptr),
	  fWhere(B_USE_RESOURCES)
{
}

// Delegates first so that fResources is null by the time SetTo deletes it.
BAppFileInfo::BAppFileInfo(BFile* file)
	: BAppFileInfo()
{
	SetTo(file);
}

BAppFileInfo::~BAppFileInfo()
{
	delete fResources;
}

status_t BAppFileInfo::SetTo(BFile* file)
{
	// The old resources go before the new file is tried, so a failed SetTo leaves none of the
	// previous file's behind.
	delete fResources;
	fResources = nullptr;
	status_t status = BNodeInfo::SetTo(file);
	if (status != B_OK)
		return status;
	fResources = new BResources(file);
	// A file whose resources can't be opened is still accepted: reads then pass over resources,
	// and writes that want them get B_NOT_ALLOWED.
	if (fResources->InitCheck() != B_OK) {
		delete fResources;
		fResources = nullptr;
	}
	return B_OK;
}

void BAppFileInfo::SetInfoLocation(info_location location)
{
	fWhere = location;
}

bool BAppFileInfo::IsUsingAttributes() const
{
	return (fWhere & B_USE_ATTRIBUTES) != 0;
}

bool BAppFileInfo::IsUsingResources() const
{
	return (fWhere & B_USE_RESOURCES) != 0;
}

status_t BAppFileInfo::_Read(
	type_code type, int32 id, const char* name, void* buffer, size_t size, size_t* length) const
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (IsUsingResources() && fResources != nullptr) {
		size_t found = 0;
		if (const void* data = fResources->LoadResource(type, id, &found)) {
			// A value too big for the caller's buffer is an error, not cut short, and the
			// attribute is not tried instead.
			if (found > size)
				return B_BAD_DATA;
			memcpy(buffer, data, found);
			*length = found;
			return B_OK;
		}
	}
	if (IsUsingAttributes()) {
		attr_info info;
		if (_Node()->GetAttrInfo(name, &info) == B_OK) {
			if (size_t(info.size) > size)
				return B_BAD_DATA;
			ssize_t count = _Node()->ReadAttr(name, type, 0, buffer, size_t(info.size));
			if (count < 0)
				return status_t(count);
			*length = size_t(count);
			return B_OK;
		}
	}
	return B_ENTRY_NOT_FOUND;
}

status_t BAppFileInfo::_Write(
	type_code type, int32 id, const char* name, const void* data, size_t length)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (IsUsingResources()) {
		if (fResources == nullptr)
			return B_NOT_ALLOWED;
		// The old entry goes first, and having none is no error; with null data this removal is
		// the whole change.
		fResources->RemoveResource(type, id);
		status_t status
			= data != nullptr ? fResources->AddResource(type, id, data, length, name) : B_OK;
		if (status == B_OK)
			status = fResources->Sync();
		// A failure here returns before the attribute is touched.
		if (status != B_OK)
			return status;
	}
	if (IsUsingAttributes()) {
		ssize_t count = data != nullptr ? _Node()->WriteAttr(name, type, 0, data, length)
										: _Node()->RemoveAttr(name);
		// Removing an attribute that isn't there counts as success.
		if (count < 0 && !(data == nullptr && count == B_ENTRY_NOT_FOUND))
			return status_t(count);
	}
	return B_OK;
}

// The caller's buffer must hold B_MIME_TYPE_LENGTH bytes.
status_t BAppFileInfo::GetSignature(char* signature) const
{
	if (signature == nullptr)
		return B_BAD_VALUE;
	size_t length = 0;
	status_t status
		= _Read(B_MIME_STRING_TYPE, 1, kSignature, signature, B_MIME_TYPE_LENGTH, &length);
	// Testing for zero length first keeps the index in range; the stored value must bring its own
	// terminator.
	if (status == B_OK && (length == 0 || signature[length - 1] != '\0'))
		return B_BAD_DATA;
	return status;
}

status_t BAppFileInfo::SetSignature(const char* signature)
{
	if (signature != nullptr && !BMimeType::IsValid(signature))
		return B_BAD_VALUE;
	// The terminator is stored too: "text/plain" takes 11 bytes. Null removes the signature.
	return _Write(B_MIME_STRING_TYPE, 1, kSignature, signature,
		signature != nullptr ? strlen(signature) + 1 : 0);
}

status_t BAppFileInfo::GetAppFlags(uint32* flags) const
{
	if (flags == nullptr)
		return B_BAD_VALUE;
	size_t length = 0;
	status_t status = _Read(kFlagsType, 1, kFlags, flags, sizeof *flags, &length);
	// _Read only refuses values that are too long; a 2-byte one would fill half the flags, so it
	// is refused here.
	return status == B_OK && length != sizeof *flags ? B_BAD_DATA : status;
}

status_t BAppFileInfo::SetAppFlags(uint32 flags)
{
	return _Write(kFlagsType, 1, kFlags, &flags, sizeof flags);
}

status_t BAppFileInfo::GetVersionInfo(version_info* info, version_kind kind) const
{
	if (info == nullptr)
		return B_BAD_VALUE;
	bool app = kind == B_APP_VERSION_KIND;
	size_t length = 0;
	// Both kinds share a type code, so ids 1 and 2 keep them apart in resources and the names do
	// in attributes.
	status_t status = _Read(
		kVersionType, app ? 1 : 2, app ? kVersion : kSystemVersion, info, sizeof *info, &length);
	if (status == B_OK && length != sizeof *info)
		return B_BAD_DATA;
	if (status == B_OK) {
		// Stored strings may fill their arrays, so both are terminated before the caller sees
		// them.
		info->short_info[sizeof info->short_info - 1] = '\0';
		info->long_info[sizeof info->long_info - 1] = '\0';
	}
	return status;
}

status_t BAppFileInfo::SetVersionInfo(const version_info* info, version_kind kind)
{
	bool app = kind == B_APP_VERSION_KIND;
	return _Write(kVersionType, app ? 1 : 2, app ? kVersion : kSystemVersion, info,
		info != nullptr ? sizeof *info : 0);
}

status_t BAppFileInfo::GetSupportedTypes(BMessage* types) const
{
	if (types == nullptr)
		return B_BAD_VALUE;
	// Big enough for any message of types that fits an attribute.
	std::vector<char> buffer(64 * 1024);
	size_t length = 0;
	status_t status = _Read(B_MESSAGE_TYPE, 1, kTypes, buffer.data(), buffer.size(), &length);
	if (status != B_OK)
		return status;
	return types->Unflatten(buffer.data()) == B_OK ? B_OK : B_BAD_DATA;
}

status_t BAppFileInfo::SetSupportedTypes(const BMessage* types)
{
	if (types == nullptr)
		return _Write(B_MESSAGE_TYPE, 1, kTypes, nullptr, 0);
	const char* type = nullptr;
	// Every name is checked before anything is written, so one invalid type leaves the stored list
	// as it was.
	for (int32 i = 0; types->FindString("types", i, &type) == B_OK; i++) {
		if (!BMimeType::IsValid(type))
			return B_BAD_VALUE;
	}
	std::vector<char> flat(size_t(types->FlattenedSize()));
	status_t status = types->Flatten(flat.data(), ssize_t(flat.size()));
	if (status != B_OK)
		return status;
	return _Write(B_MESSAGE_TYPE, 1, kTypes, flat.data(), flat.size());
}

bool BAppFileInfo::IsSupportedType(const char* type) const
{
	BMessage types;
	if (type == nullptr || GetSupportedTypes(&types) != B_OK)
		return false;
	BMimeType wanted(type);
	const char* supported = nullptr;
	for (int32 i = 0; types.FindString("types", i, &supported) == B_OK; i++) {
		BMimeType each(supported);
		// A supertype such as "text" covers "text/plain"; "application/octet-stream" is taken to
		// accept any type.
		if (each.Contains(&wanted) || each == "application/octet-stream")
			return true;
	}
	return false;
}

status_t BAppFileInfo::GetIcon(BBitmap* icon, icon_size which) const
{
	if (icon == nullptr || !FitsIcon(icon, which))
		return B_BAD_VALUE;
	size_t length = 0;
	// One byte a pixel: a 32 by 32 icon must be exactly 1024 bytes.
	status_t status = _Read(IconType(which), 101, IconName(which), icon->Bits(),
		size_t(which) * size_t(which), &length);
	return status == B_OK && length != size_t(which) * size_t(which) ? B_BAD_DATA : status;
}

status_t BAppFileInfo::SetIcon(const BBitmap* icon, icon_size which)
{
	if (icon != nullptr && !FitsIcon(icon, which))
		return B_BAD_VALUE;
	return _Write(IconType(which), 101, IconName(which), icon != nullptr ? icon->Bits() : nullptr,
		size_t(which) * size_t(which));
}
