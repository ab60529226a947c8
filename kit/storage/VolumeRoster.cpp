/*
 * Walks the mounted file systems one device at a time and finds the one that holds the home
 * folder. The first GetNextVolume takes a snapshot of the mounted devices and later calls step
 * through it, so a mount made in between shows only after Rewind, which causes a fresh read.
 */
#include <VolumeRoster.h>

#include "HostPath.h"
#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace {

// The mount table's mount points; the few escapes it uses are rare enough
// in mount points that a point with one is passed by (BVolume reads them).
std::vector<dev_t> MountedDevices()
{
	std::vector<dev_t> devices;
	const std::optional<std::string> table = BPrivate::ReadTextFile("/proc/self/mountinfo");
	if (!table)
		return devices;
	size_t at = 0;
	while (at < table->size()) {
		size_t end = table->find('\n', at);
		if (end == std::string::npos)
			end = table->size();
		const std::string line = table->substr(at, end - at);
		at = end + 1;
		const std::vector<std::string_view> fields = BPrivate::Words(line);
		// The mount point is the fifth field of a line, hence index 4 below.
		if (fields.size() < 5)
			continue;
		struct stat status;
		const std::string point(fields[4]);
		if (stat(point.c_str(), &status) != 0)
			continue;
		// A device can be mounted at several points; its first one sets its place in the order.
		if (std::find(devices.begin(), devices.end(), status.st_dev) == devices.end())
			devices.push_back(status.st_dev);
	}
	return devices;
}

}  // namespace

BVolumeRoster::BVolumeRoster()
	: fRead(false),
	  fNext(0)
{
}

BVolumeRoster::~BVolumeRoster() = default;

status_t BVolumeRoster::GetNextVolume(BVolume* volume)
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	if (!fRead) {
		fDevices = MountedDevices();
		fRead = true;
	}
	// fNext moves on even when SetTo fails, so a volume unmounted since the snapshot is passed
	// over.
	while (fNext < fDevices.size()) {
		if (volume->SetTo(fDevices[fNext++]) == B_OK)
			return B_OK;
	}
	return B_BAD_VALUE;
}

void BVolumeRoster::Rewind()
{
	fRead = false;
	fNext = 0;
}

status_t BVolumeRoster::GetBootVolume(BVolume* volume)
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	struct stat status;
	if (stat(BPrivate::HostPath("/boot/home").c_str(), &status) != 0)
		return B_FROM_POSIX_ERROR(errno);
	return volume->SetTo(status.st_dev);
}
