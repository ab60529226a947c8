#pragma once
// BVolume: a mounted file system, named by its device number (the st_dev of
// the nodes on it, and the device of an entry_ref). The volume that holds
// the user's home folder is the platform's boot volume.
#include <SupportDefs.h>

#include <sys/types.h>

class BDirectory;

class BVolume {
public:
	BVolume();
	BVolume(dev_t device);
	BVolume(const BVolume& other);
	virtual ~BVolume();
	BVolume& operator=(const BVolume& other);

	// B_BAD_VALUE when no file system is mounted from that device.
	status_t SetTo(dev_t device);
	void Unset();
	status_t InitCheck() const;

	dev_t Device() const;
	status_t GetRootDirectory(BDirectory* directory) const;
	// Bytes in all, and bytes that this user may still fill; negative
	// errors.
	off_t Capacity() const;
	off_t FreeBytes() const;
	bool IsReadOnly() const;

	// Volumes that are not set are alike.
	bool operator==(const BVolume& other) const;
	bool operator!=(const BVolume& other) const;

private:
	dev_t fDevice;
	status_t fStatus;
};
