#pragma once
// BNodeInfo: what the file system knows of a file's type, kept in the
// node's attributes as the platform names them: its MIME type
// ("BEOS:TYPE"), the application that opens it ("BEOS:PREFERRED_APP") and
// its icons ("BEOS:L:STD_ICON", 32 by 32, and "BEOS:M:STD_ICON", 16 by 16,
// bytes of the platform's 8-bit colour map, B_CMAP8).
#include <Mime.h>
#include <Node.h>
#include <SupportDefs.h>

class BBitmap;

class BNodeInfo {
public:
	BNodeInfo();
	BNodeInfo(BNode* node);
	virtual ~BNodeInfo();

	// The node stays the caller's, and must outlive this object.
	status_t SetTo(BNode* node);
	status_t InitCheck() const;

	// The buffers hold at least B_MIME_TYPE_LENGTH bytes. B_ENTRY_NOT_FOUND
	// when the node has none; a null or empty type removes it.
	virtual status_t GetType(char* type) const;
	virtual status_t SetType(const char* type);
	virtual status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;
	virtual status_t SetPreferredApp(const char* signature, app_verb verb = B_OPEN);
	// The bitmap is B_CMAP8 and of the icon's size (B_BAD_VALUE otherwise);
	// a null bitmap removes the icon.
	virtual status_t GetIcon(BBitmap* icon, icon_size which = B_LARGE_ICON) const;
	virtual status_t SetIcon(const BBitmap* icon, icon_size which = B_LARGE_ICON);

protected:
	BNode* _Node() const { return fNode; }

private:
	BNodeInfo(const BNodeInfo&) = delete;
	BNodeInfo& operator=(const BNodeInfo&) = delete;

	BNode* fNode;
	status_t fStatus;
};
