/*
 * Checks BVolume, which stands for a mounted file system and is made from a device number. The
 * numbers come from stat on a path, so the volume can be compared with what the system says about
 * the same place. Further tests cover devices that are not mounted, volumes that were never set,
 * and copying and comparing.
 */
#include <Directory.h>
#include <Entry.h>
#include <Path.h>
#include <Volume.h>

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
dev_t DeviceOf(const std::string& path)
{
	struct stat info;
	EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
	return info.st_dev;
}

TEST(StorageVolume, AVolumeIsTheFileSystemANodeIsOn)
{
	TemporaryFolder folder;
	BVolume volume(DeviceOf(folder.Path()));
	ASSERT_EQ(volume.InitCheck(), B_OK);
	EXPECT_EQ(volume.Device(), DeviceOf(folder.Path()));

	BDirectory root;
	ASSERT_EQ(volume.GetRootDirectory(&root), B_OK);
	EXPECT_TRUE(root.IsRootDirectory());
	EXPECT_TRUE(root.Contains(folder.Path().c_str()));
	BEntry rootEntry;
	ASSERT_EQ(root.GetEntry(&rootEntry), B_OK);
	// The root directory must lie on the volume's own device, and not on that of a file system
	// above it.
	EXPECT_EQ(DeviceOf(BPath(&rootEntry).Path()), volume.Device());

	off_t capacity = volume.Capacity();
	off_t free = volume.FreeBytes();
	// Errors come back through the same number as negative codes, so this also rules out a failed
	// call.
	EXPECT_GT(capacity, 0);
	EXPECT_GE(free, 0);
	EXPECT_LE(free, capacity);
	// The temporary folder is written to by the tests themselves.
	EXPECT_FALSE(volume.IsReadOnly());
}

TEST(StorageVolume, OnlyMountedDevicesAreVolumes)
{
	// No device has the largest major and minor numbers Linux allows.
	BVolume none(makedev(4095, 1048575));
	// A device that is not mounted gives B_BAD_VALUE, a volume never set B_NO_INIT.
	EXPECT_EQ(none.InitCheck(), B_BAD_VALUE);
	BDirectory root;
	EXPECT_EQ(none.GetRootDirectory(&root), B_BAD_VALUE);
	EXPECT_EQ(root.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(none.Capacity(), B_BAD_VALUE);
	EXPECT_EQ(none.FreeBytes(), B_BAD_VALUE);
	EXPECT_FALSE(none.IsReadOnly());

	BVolume unset;
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	EXPECT_EQ(unset.Capacity(), B_NO_INIT);
	// The null pointer is reported ahead of the volume being unset.
	EXPECT_EQ(unset.GetRootDirectory(nullptr), B_BAD_VALUE);
}

TEST(StorageVolume, CopiesAndComparisons)
{
	TemporaryFolder folder;
	BVolume volume(DeviceOf(folder.Path()));
	BVolume copy(volume);
	EXPECT_TRUE(copy == volume);
	EXPECT_EQ(copy.InitCheck(), B_OK);

	BVolume other;
	EXPECT_TRUE(other != volume);
	other = volume;
	EXPECT_TRUE(other == volume);
	other.Unset();
	EXPECT_EQ(other.InitCheck(), B_NO_INIT);
	EXPECT_TRUE(other == BVolume());

	// /proc is a file system of its own wherever it is mounted.
	struct stat proc;
	// Left out where /proc is missing or shares the folder's device, since there would be no
	// second volume to compare.
	if (stat("/proc", &proc) == 0 && proc.st_dev != volume.Device()) {
		BVolume procVolume(proc.st_dev);
		EXPECT_EQ(procVolume.InitCheck(), B_OK);
		EXPECT_TRUE(procVolume != volume);
	}
}

}  // namespace
