/*
 * Reads and writes a file's type, preferred application and icons as attributes of a node the
 * caller owns. SetTo decides whether the node can be used, and the getters and setters answer
 * B_NO_INIT until it has succeeded. Texts go through ReadTextAttribute and WriteTextAttribute,
 * icons straight between the attribute and the bitmap's bytes once FitsIcon has passed the bitmap.
 */
#include "NodeInfo.h"

#include <Bitmap.h>
#include <TypeConstants.h>

#include "TypeAttributes.h"

using namespace BPrivate;

namespace {

constexpr char kType[] = "BEOS:TYPE";
constexpr char kPreferredApp[] = "BEOS:PREFERRED_APP";

}  // namespace

BNodeInfo::BNodeInfo()
	: fNode(nullptr),
	  fStatus(B_NO_INIT)
{
}

BNodeInfo::BNodeInfo(BNode* node)
	: BNodeInfo()
{
	SetTo(node);
}

BNodeInfo::~BNodeInfo() = default;

status_t BNodeInfo::SetTo(BNode* node)
{
	// A refused node also drops the one before it, so fNode is null whenever fStatus is not B_OK.
	fNode = nullptr;
	if (node == nullptr || node->InitCheck() != B_OK)
		return fStatus = B_BAD_VALUE;
	fNode = node;
	return fStatus = B_OK;
}

status_t BNodeInfo::InitCheck() const
{
	return fStatus;
}

status_t BNodeInfo::GetType(char* type) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return ReadTextAttribute(fNode, kType, type, B_MIME_TYPE_LENGTH);
}

status_t BNodeInfo::SetType(const char* type)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	// Null and empty go on to WriteTextAttribute, which removes the attribute for them.
	if (type != nullptr && *type != '\0' && !BMimeType::IsValid(type))
		return B_BAD_VALUE;
	return WriteTextAttribute(fNode, kType, type, B_MIME_TYPE_LENGTH);
}

status_t BNodeInfo::GetPreferredApp(char* signature, app_verb) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return ReadTextAttribute(fNode, kPreferredApp, signature, B_MIME_TYPE_LENGTH);
}

status_t BNodeInfo::SetPreferredApp(const char* signature, app_verb)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (signature != nullptr && *signature != '\0' && !BMimeType::IsValid(signature))
		return B_BAD_VALUE;
	return WriteTextAttribute(fNode, kPreferredApp, signature, B_MIME_TYPE_LENGTH);
}

status_t BNodeInfo::GetIcon(BBitmap* icon, icon_size which) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (icon == nullptr || !FitsIcon(icon, which))
		return B_BAD_VALUE;
	attr_info info;
	status_t status = fNode->GetAttrInfo(IconName(which), &info);
	if (status != B_OK)
		return status;
	// One byte a pixel: 1024 for the large icon, 256 for the mini one. Another size would not fill
	// the bitmap, or would run past it.
	if (info.size != off_t(which) * which)
		return B_BAD_DATA;
	ssize_t count
		= fNode->ReadAttr(IconName(which), IconType(which), 0, icon->Bits(), size_t(info.size));
	return count < 0 ? status_t(count) : B_OK;
}

status_t BNodeInfo::SetIcon(const BBitmap* icon, icon_size which)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (icon == nullptr) {
		status_t status = fNode->RemoveAttr(IconName(which));
		// An icon that was not there counts as removed.
		return status == B_ENTRY_NOT_FOUND ? B_OK : status;
	}
	if (!FitsIcon(icon, which))
		return B_BAD_VALUE;
	ssize_t count = fNode->WriteAttr(
		IconName(which), IconType(which), 0, icon->Bits(), size_t(which) * size_t(which));
	return count < 0 ? status_t(count) : B_OK;
}
