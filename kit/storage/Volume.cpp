/*
 * Finds the mount point of a device number in the kernel's mount table and answers questions about
 * the file system there. A volume keeps only the device and a status, not the mount point. The
 * root folder, the sizes and the read-only flag therefore each look the mount point up again, and
 * give an error or false if the device is no longer mounted. Sizes and flags come from statvfs on
 * that mount point.
 */
#include <Volume.h>

#include <Directory.h>

#include "TextFile.h"

#include <cerrno>
#include <optional>
#include <string>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace {

bool IsOctal(char c)
{
	return c >= '0' && c <= '7';
}

// Mount points in the mount table escape space, tab, line break and
// backslash as a backslash and three octal digits.
std::string Unescaped(const std::string& field)
{
	std::string result;
	for (size_t i = 0; i < field.size(); i++) {
		// All three digits must lie within the field and be octal, otherwise the backslash is kept
		// as an ordinary character. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space.
		if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1])
			&& IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
			result.push_back(
				char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
			// Skips the three digits; the loop's own step passes the backslash.
			i += 3;
		} else {
			result.push_back(field[i]);
		}
	}
	return result;
}

// Where the file system of a device is mounted: the first mount of all of
// it, or else the first mount of a part of it.
status_t MountPoint(dev_t device, std::string* mountPoint)
{
	// Cleared so that an error left by an earlier call is not taken for the reason the table could
	// not be read. ENOENT stands in when no reason was set.
	errno = 0;
	const std::optional<std::string> table = BPrivate::ReadTextFile("/proc/self/mountinfo");
	if (!table)
		return B_FROM_POSIX_ERROR(errno != 0 ? errno : ENOENT);
	// The table writes devices as decimal major:minor, such as "8:1".
	const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
	std::string partial;
	std::string_view rest = *table;
	while (!rest.empty()) {
		const size_t end = rest.find('\n');
		const std::string_view line = rest.substr(0, end);
		rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
		// id, parent, major:minor, root, mount point, ...
		const std::vector<std::string_view> fields = BPrivate::Words(line);
		if (fields.size() < 5 || fields[2] != wanted)
			continue;
		// A root of "/" means the whole file system is mounted here, so the search can end. Any
		// other root is a mount of one folder in it, kept only in case no full mount follows.
		if (fields[3] == "/") {
			*mountPoint = Unescaped(std::string(fields[4]));
			return B_OK;
		}
		if (partial.empty())
			partial = Unescaped(std::string(fields[4]));
	}
	if (partial.empty())
		return B_BAD_VALUE;
	*mountPoint = partial;
	return B_OK;
}

// Takes the caller's status so that an unset volume passes straight through with its own error.
// The info is filled in only when B_OK is returned.
status_t VolumeStatistics(status_t status, dev_t device, struct statvfs* info)
{
	std::string mountPoint;
	if (status == B_OK)
		status = MountPoint(device, &mountPoint);
	if (status == B_OK && statvfs(mountPoint.c_str(), info) != 0)
		status = B_FROM_POSIX_ERROR(errno);
	return status;
}

}  // namespace

BVolume::BVolume()
	: fDevice(dev_t(-1)),
	  fStatus(B_NO_INIT)
{
}

BVolume::BVolume(dev_t device)
	: BVolume()
{
	SetTo(device);
}

BVolume::BVolume(const BVolume& other) = default;
BVolume::~BVolume() = default;
BVolume& BVolume::operator=(const BVolume& other) = default;

status_t BVolume::SetTo(dev_t device)
{
	std::string mountPoint;
	fStatus = MountPoint(device, &mountPoint);
	// A failed SetTo drops the device too, so the volume then compares equal to one that was never
	// set.
	fDevice = fStatus == B_OK ? device : dev_t(-1);
	return fStatus;
}

void BVolume::Unset()
{
	fDevice = dev_t(-1);
	fStatus = B_NO_INIT;
}

status_t BVolume::InitCheck() const
{
	return fStatus;
}

dev_t BVolume::Device() const
{
	return fDevice;
}

status_t BVolume::GetRootDirectory(BDirectory* directory) const
{
	if (directory == nullptr)
		return B_BAD_VALUE;
	std::string mountPoint;
	// The status goes along with the path, so the directory is told of a failed lookup as well.
	status_t status = fStatus == B_OK ? MountPoint(fDevice, &mountPoint) : fStatus;
	return directory->_SetToHostPath(status, mountPoint);
}

off_t BVolume::Capacity() const
{
	struct statvfs info;
	status_t status = VolumeStatistics(fStatus, fDevice, &info);
	// statvfs counts blocks in units of f_frsize: 1000 blocks of 4096 bytes make 4096000. Both
	// factors are widened to off_t before they are multiplied.
	return status == B_OK ? off_t(info.f_blocks) * off_t(info.f_frsize) : status;
}

off_t BVolume::FreeBytes() const
{
	struct statvfs info;
	status_t status = VolumeStatistics(fStatus, fDevice, &info);
	// f_bavail leaves out the blocks reserved for privileged users, which f_bfree would include.
	return status == B_OK ? off_t(info.f_bavail) * off_t(info.f_frsize) : status;
}

bool BVolume::IsReadOnly() const
{
	struct statvfs info;
	// The flags are read only after a successful query; a volume that cannot be queried answers
	// false.
	return VolumeStatistics(fStatus, fDevice, &info) == B_OK && (info.f_flag & ST_RDONLY) != 0;
}

bool BVolume::operator==(const BVolume& other) const
{
	return fDevice == other.fDevice;
}

bool BVolume::operator!=(const BVolume& other) const
{
	return !(*this == other);
}
