#pragma once
// BVolumeRoster: the mounted volumes, one at a time (from the mount table,
// each device once, in the table's order), and the boot volume: here the
// one that holds the user's home folder, which "/boot/home" stands for.
// No watching of mounts.
#include <SupportDefs.h>
#include <Volume.h>

#include <vector>

class BVolumeRoster {
public:
	BVolumeRoster();
	virtual ~BVolumeRoster();

	// B_BAD_VALUE after the last.
	status_t GetNextVolume(BVolume* volume);
	void Rewind();
	status_t GetBootVolume(BVolume* volume);

private:
	std::vector<dev_t> fDevices;  // read at the first GetNextVolume after Rewind
	bool fRead;
	size_t fNext;
};
