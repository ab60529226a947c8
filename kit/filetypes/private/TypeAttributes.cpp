/*
 * Reads and writes texts as node attributes, and says what name, type and bitmap shape an icon
 * has. Both text functions count the null in their sizes, so a text written under a limit fits a
 * buffer of that size when read back.
 */
#include "TypeAttributes.h"

#include <Bitmap.h>
#include <TypeConstants.h>

#include <cstring>

namespace BPrivate {

status_t ReadTextAttribute(const BNode* node, const char* name, char* text, size_t size)
{
	if (text == nullptr)
		return B_BAD_VALUE;
	attr_info info;
	status_t status = node->GetAttrInfo(name, &info);
	if (status != B_OK)
		return status;
	// Checked before reading, so that the read cannot pass the end of the caller's buffer;
	// "text/plain" takes 11 bytes.
	if (info.size <= 0 || size_t(info.size) > size)
		return B_BAD_DATA;
	ssize_t count = node->ReadAttr(name, B_MIME_STRING_TYPE, 0, text, size_t(info.size));
	if (count < 0)
		return status_t(count);
	text[count - 1] = '\0';
	return B_OK;
}

status_t WriteTextAttribute(BNode* node, const char* name, const char* text, size_t limit)
{
	if (text == nullptr || *text == '\0') {
		status_t status = node->RemoveAttr(name);
		return status == B_ENTRY_NOT_FOUND ? B_OK : status;
	}
	size_t length = strlen(text) + 1;
	if (length > limit)
		return B_BAD_VALUE;
	ssize_t count = node->WriteAttr(name, B_MIME_STRING_TYPE, 0, text, length);
	return count < 0 ? status_t(count) : B_OK;
}

// Whether a bitmap can hold the icon; its bytes are then contiguous.
bool FitsIcon(const BBitmap* icon, icon_size which)
{
	// IntegerWidth is right minus left: 32 pixels run from 0 to 31, hence the 1. Rows without
	// padding let the icon be moved in one read or write.
	BRect bounds = icon->Bounds();
	return icon->ColorSpace() == B_CMAP8 && bounds.IntegerWidth() + 1 == which
		&& bounds.IntegerHeight() + 1 == which && icon->BytesPerRow() == which;
}

const char* IconName(icon_size which)
{
	return which == B_LARGE_ICON ? "BEOS:L:STD_ICON" : "BEOS:M:STD_ICON";
}

type_code IconType(icon_size which)
{
	return which == B_LARGE_ICON ? 'ICON' : 'MICN';
}

}  // namespace BPrivate
