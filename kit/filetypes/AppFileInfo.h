#pragma once
// BAppFileInfo: what an application's executable says of it: its
// signature, launch flags, version, the types it opens and its icons. They
// are kept in the executable's resources (Resources.h), of the types, ids
// and names the platform's resource compiler gives them (an .rdef's
// app_signature, app_flags, app_version, file_types, large_icon and
// mini_icon), and, where asked, in the file's attributes of the same names
// too. The file's type, from BNodeInfo, is an attribute only.
#include <NodeInfo.h>
#include <SupportDefs.h>

class BFile;
class BMessage;
class BResources;

struct version_info {
	uint32 major;
	uint32 middle;
	uint32 minor;
	uint32 variety;
	uint32 internal;
	char short_info[64];
	char long_info[256];
};

enum version_kind {
	B_APP_VERSION_KIND,
	B_SYSTEM_VERSION_KIND,
};

// version_info's variety.
enum {
	B_DEVELOPMENT_VERSION = 0,
	B_ALPHA_VERSION,
	B_BETA_VERSION,
	B_GAMMA_VERSION,
	B_GOLDEN_MASTER_VERSION,
	B_FINAL_VERSION,
};

enum info_location {
	B_USE_ATTRIBUTES = 0x1,
	B_USE_RESOURCES = 0x2,
	B_USE_BOTH_LOCATIONS = 0x3,
};

class BAppFileInfo : public BNodeInfo {
public:
	BAppFileInfo();
	BAppFileInfo(BFile* file);
	~BAppFileInfo() override;

	// The file stays the caller's; changes reach it when it was opened for
	// writing, at the latest when this object goes.
	status_t SetTo(BFile* file);

	// B_ENTRY_NOT_FOUND when the executable says nothing of it. Reading
	// takes the resources first where they are used, then the attributes.
	status_t GetSignature(char* signature) const;
	status_t SetSignature(const char* signature);
	status_t GetAppFlags(uint32* flags) const;
	status_t SetAppFlags(uint32 flags);
	status_t GetVersionInfo(version_info* info, version_kind kind) const;
	status_t SetVersionInfo(const version_info* info, version_kind kind);
	// A message whose "types" strings are the types.
	status_t GetSupportedTypes(BMessage* types) const;
	status_t SetSupportedTypes(const BMessage* types);
	bool IsSupportedType(const char* type) const;
	status_t GetIcon(BBitmap* icon, icon_size which = B_LARGE_ICON) const override;
	status_t SetIcon(const BBitmap* icon, icon_size which = B_LARGE_ICON) override;

	// Resources only, unless set otherwise.
	void SetInfoLocation(info_location location);
	bool IsUsingAttributes() const;
	bool IsUsingResources() const;

private:
	status_t _Read(type_code type, int32 id, const char* name, void* buffer, size_t size,
		size_t* length) const;
	status_t _Write(type_code type, int32 id, const char* name, const void* data, size_t length);

	BResources* fResources;
	info_location fWhere;
};
