#pragma once
// The objects of one kind that the kernel kit keeps for this process
// (semaphores, ports), by the ids the calls know them by. The calls hold
// the mutex while they look an object up or change the table; an object
// found stays alive for its caller after it is deleted from the table.
#include <SupportDefs.h>

#include <map>
#include <memory>
#include <mutex>

namespace BPrivate {

template <typename Object>
struct KernelObjects {
	std::mutex mutex;
	std::map<int32, std::shared_ptr<Object>> objects;

	// With the mutex held.
	std::shared_ptr<Object> Lookup(int32 id) const
	{
		auto it = objects.find(id);
		return it != objects.end() ? it->second : nullptr;
	}

	// With the mutex held: the new object's id.
	int32 Add(const std::shared_ptr<Object>& object)
	{
		const int32 id = fNext++;
		objects[id] = object;
		return id;
	}

private:
	int32 fNext = 1;
};

}  // namespace BPrivate
