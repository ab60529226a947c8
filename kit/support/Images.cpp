// The images the process runs (the program, then its libraries, from the
// dynamic loader's list) and the machine's figures (sysconf, /proc).
#include <OS.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <link.h>
#include <string>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace {

// Text is the first executable segment and data the first writable one not taken as text; a kind
// not found stays nullptr with size 0.
struct Image {
	std::string path;
	void* text = nullptr;
	int32 textSize = 0;
	void* data = nullptr;
	int32 dataSize = 0;
};

// readlink adds no terminator, so the string is built from the returned length; a failure gives an
// empty path.
std::string ProgramPath()
{
	char path[PATH_MAX];
	const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
	return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// The loader lists the program first (with no name), then each library.
std::vector<Image> Images()
{
	std::vector<Image> images;
	dl_iterate_phdr(
		[](dl_phdr_info* info, size_t, void* data) {
			auto& list = *static_cast<std::vector<Image>*>(data);
			Image image;
			// An empty list marks the program's turn, so the program must be pushed even when its
			// path could not be read.
			image.path = list.empty() ? ProgramPath() : std::string(info->dlpi_name);
			if (!list.empty() && image.path.empty())
				return 0;  // the kernel's own (vdso), which has no file
			for (int i = 0; i < info->dlpi_phnum; i++) {
				const ElfW(Phdr)& header = info->dlpi_phdr[i];
				if (header.p_type != PT_LOAD)
					continue;
				// Segment addresses are relative to where the loader put the image: base 0x50000
				// and p_vaddr 0x1000 give 0x51000.
				void* start = reinterpret_cast<void*>(info->dlpi_addr + header.p_vaddr);
				if ((header.p_flags & PF_X) != 0 && image.text == nullptr) {
					image.text = start;
					// The size in memory, which also covers zero-filled bytes that the file does
					// not hold.
					image.textSize = int32(header.p_memsz);
				} else if ((header.p_flags & PF_W) != 0 && image.data == nullptr) {
					image.data = start;
					image.dataSize = int32(header.p_memsz);
				}
			}
			list.push_back(image);
			// Zero asks dl_iterate_phdr to go on; another value would end the walk.
			return 0;
		},
		&images);
	return images;
}

void Fill(const Image& image, int32 index, image_info* info)
{
	*info = image_info{};
	// Ids are list positions plus one, which get_image_info undoes: index 0 is id 1.
	info->id = index + 1;
	info->type = index == 0 ? B_APP_IMAGE : B_LIBRARY_IMAGE;
	info->sequence = index;
	info->init_order = index;
	snprintf(info->name, sizeof info->name, "%s", image.path.c_str());
	struct stat status;
	// When stat fails, device and node keep the zeros set above.
	if (stat(image.path.c_str(), &status) == 0) {
		info->device = status.st_dev;
		info->node = status.st_ino;
	}
	info->text = image.text;
	info->text_size = image.textSize;
	info->data = image.data;
	info->data_size = image.dataSize;
}

// Names starting with a dot are skipped, which drops "." and ".."; a folder that cannot be opened
// counts as 0.
uint32 CountEntries(const char* folder)
{
	uint32 count = 0;
	if (DIR* dir = opendir(folder)) {
		while (const dirent* entry = readdir(dir))
			count += entry->d_name[0] != '.';
		closedir(dir);
	}
	return count;
}

}  // namespace

// The cookie is the index of the next image and moves only on success. The list is read afresh on
// each call, so indexes and ids hold only while the loaded images stay the same.
status_t get_next_image_info(team_id team, int32* cookie, image_info* info)
{
	if (cookie == nullptr || info == nullptr || *cookie < 0)
		return B_BAD_VALUE;
	if (team != 0 && team != getpid())
		return B_BAD_TEAM_ID;
	const std::vector<Image> images = Images();
	if (*cookie >= int32(images.size()))
		return B_ENTRY_NOT_FOUND;
	Fill(images[size_t(*cookie)], *cookie, info);
	++*cookie;
	return B_OK;
}

status_t get_image_info(image_id image, image_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	const std::vector<Image> images = Images();
	if (image < 1 || image > int32(images.size()))
		return B_BAD_IMAGE_ID;
	Fill(images[size_t(image - 1)], image - 1, info);
	return B_OK;
}

status_t get_system_info(system_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	*info = system_info{};
	const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
	info->cpu_count = cpus > 0 ? uint32(cpus) : 1;
	const long pages = sysconf(_SC_PHYS_PAGES);
	const long available = sysconf(_SC_AVPHYS_PAGES);
	const long pageSize = sysconf(_SC_PAGESIZE);
	// In the platform's pages of B_PAGE_SIZE bytes.
	const double scale = pageSize > 0 ? double(pageSize) / B_PAGE_SIZE : 1;
	// With host pages of 16384 bytes the scale is 4, so 1000 host pages are reported as 4000.
	info->max_pages = pages > 0 ? uint64(pages * scale) : 0;
	info->used_pages = pages > 0 && available >= 0 ? uint64((pages - available) * scale) : 0;
	// The boot as a real time (microseconds since 1970), as the platform
	// gives it: system_time()'s clock counts from the boot.
	timespec now;
	clock_gettime(CLOCK_REALTIME, &now);
	info->boot_time = (bigtime_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000) - system_time();
	const long children = sysconf(_SC_CHILD_MAX);
	// sysconf gives -1 when there is no fixed limit, and that is reported as 0.
	info->max_threads = info->max_teams = children > 0 ? uint32(children) : 0;
	// The kernel keeps one entry here for each thread of the process.
	info->used_threads = CountEntries("/proc/self/task");
	info->max_ports = info->max_sems = B_MAX_PORT_COUNT;
	utsname name;
	if (uname(&name) == 0)
		snprintf(info->kernel_name, sizeof info->kernel_name, "%.31s", name.sysname);
	snprintf(info->kernel_build_date, sizeof info->kernel_build_date, "%s", __DATE__);
	snprintf(info->kernel_build_time, sizeof info->kernel_build_time, "%s", __TIME__);
	return B_OK;
}
