#pragma once
// What BNodeInfo, BAppFileInfo and BMimeType share: text attributes (the
// platform's MIME strings, with their null) and icons.
#include <Mime.h>
#include <Node.h>

namespace BPrivate {

// B_BAD_DATA for a text longer than `size` bytes with its null.
status_t ReadTextAttribute(const BNode* node, const char* name, char* text, size_t size);
// A null or empty text removes the attribute; B_BAD_VALUE for one longer
// than `limit` bytes with its null.
status_t WriteTextAttribute(BNode* node, const char* name, const char* text, size_t limit);

// Whether a bitmap can hold the icon: B_CMAP8 and of its size; its bytes
// are then contiguous.
bool FitsIcon(const BBitmap* icon, icon_size which);
// The attribute's or resource's name, and its type.
const char* IconName(icon_size which);
type_code IconType(icon_size which);

}  // namespace BPrivate
