// The kernel's areas, for one process: anonymous mappings with a name.
#include <OS.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// What create_area was asked for, with the address that mmap gave. The lock value is only stored
// and reported back by get_area_info; no pages are pinned by it.
struct Area {
	std::string name;
	void* address;
	size_t size;
	uint32 lock;
	uint32 protection;
};

// The areas by id, with mutex guarding both the map and the counter. Ids count up from 1 and
// delete_area does not hand one back for reuse.
struct Table {
	std::mutex mutex;
	std::map<area_id, Area> areas;
	area_id next = 1;
};

// Leaked on purpose: threads may still use it while statics are destroyed.
Table& sTable = *new Table;

int HostProtection(uint32 protection)
{
	int host = PROT_NONE;
	if ((protection & B_READ_AREA) != 0)
		host |= PROT_READ;
	// Write access brings read access with it, so B_WRITE_AREA alone maps memory that can be read
	// too, while get_area_info still reports the protection as it was asked for.
	if ((protection & B_WRITE_AREA) != 0)
		host |= PROT_READ | PROT_WRITE;
	return host;
}

}  // namespace

area_id create_area(const char* name, void** startAddress, uint32 addressSpec, size_t size,
	uint32 lock, uint32 protection)
{
	if (startAddress == nullptr || size == 0 || size % B_PAGE_SIZE != 0
		|| (addressSpec != B_ANY_ADDRESS && addressSpec != B_BASE_ADDRESS))
		return B_BAD_VALUE;
	// With B_BASE_ADDRESS the caller's address is a hint only: without MAP_FIXED the kernel may
	// choose another place, so callers must use the address written back to them.
	void* hint = addressSpec == B_BASE_ADDRESS ? *startAddress : nullptr;
	void* address
		= mmap(hint, size, HostProtection(protection), MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	if (address == MAP_FAILED)
		return B_NO_MEMORY;
	*startAddress = address;
	std::lock_guard<std::mutex> guard(sTable.mutex);
	const area_id id = sTable.next++;
	sTable.areas[id]
		= Area{std::string(name != nullptr ? name : "").substr(0, B_OS_NAME_LENGTH - 1), address,
			size, lock, protection};
	return id;
}

status_t delete_area(area_id id)
{
	std::lock_guard<std::mutex> guard(sTable.mutex);
	auto it = sTable.areas.find(id);
	if (it == sTable.areas.end())
		return B_BAD_VALUE;
	// Unmapped and erased under one lock, so no other thread can find an entry whose memory is
	// already gone.
	munmap(it->second.address, it->second.size);
	sTable.areas.erase(it);
	return B_OK;
}

status_t resize_area(area_id id, size_t newSize)
{
	if (newSize == 0 || newSize % B_PAGE_SIZE != 0)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sTable.mutex);
	auto it = sTable.areas.find(id);
	if (it == sTable.areas.end())
		return B_BAD_VALUE;
	// In place: the area's address stays what its creator was given.
	if (mremap(it->second.address, it->second.size, newSize, 0) == MAP_FAILED)
		return B_NO_MEMORY;
	// Changed only after mremap succeeds, since delete_area unmaps by this size and area_for takes
	// the area's end from it.
	it->second.size = newSize;
	return B_OK;
}

area_id find_area(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sTable.mutex);
	// Names need not be unique. The map runs in order of id, so the area with the lowest id is the
	// one found.
	for (const auto& [id, area] : sTable.areas) {
		if (area.name == name)
			return id;
	}
	return B_NAME_NOT_FOUND;
}

area_id area_for(void* address)
{
	const char* at = static_cast<const char*>(address);
	std::lock_guard<std::mutex> guard(sTable.mutex);
	for (const auto& [id, area] : sTable.areas) {
		const char* start = static_cast<const char*>(area.address);
		// The end is exclusive: an area of 4096 bytes at 0x1000 holds 0x1000 to 0x1fff, and 0x2000
		// is outside it.
		if (at >= start && at < start + area.size)
			return id;
	}
	return B_ERROR;
}

status_t get_area_info(area_id id, area_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sTable.mutex);
	auto it = sTable.areas.find(id);
	if (it == sTable.areas.end())
		return B_BAD_VALUE;
	const Area& area = it->second;
	*info = area_info{};
	info->area = id;
	snprintf(info->name, sizeof info->name, "%s", area.name.c_str());
	info->size = area.size;
	info->lock = area.lock;
	info->protection = area.protection;
	info->team = getpid();
	info->address = area.address;
	return B_OK;
}
