/*
 * Keeps a bounded table of the host paths at which nodes were last seen, shared by all threads
 * under one mutex. fOrder holds the entries and fIndex points into it, so the two must change
 * together; Remember moves a node to the front and drops the one at the back beyond the limit.
 */
#include "NodePaths.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

NodePaths& NodePaths::Table()
{
	// Never destroyed: threads may still look nodes up while the process
	// ends.
	static NodePaths* table = new NodePaths;
	return *table;
}

void NodePaths::Remember(const node_ref& ref, const std::string& hostPath)
{
	if (hostPath.empty() || hostPath[0] != '/')
		return;
	NodePaths& table = Table();
	std::lock_guard<std::mutex> lock(table.fMutex);
	auto found = table.fIndex.find(ref);
	if (found != table.fIndex.end()) {
		found->second->second = hostPath;
		// splice moves the element itself, so the iterator kept in fIndex stays valid.
		table.fOrder.splice(table.fOrder.begin(), table.fOrder, found->second);
		return;
	}
	table.fOrder.emplace_front(ref, hostPath);
	table.fIndex.emplace(ref, table.fOrder.begin());
	if (table.fOrder.size() > kLimit) {
		// The index goes first, because its key is read from the element that pop_back destroys.
		table.fIndex.erase(table.fOrder.back().first);
		table.fOrder.pop_back();
	}
}

std::optional<std::string> NodePaths::Find(const node_ref& ref)
{
	std::string path;
	{
		NodePaths& table = Table();
		std::lock_guard<std::mutex> lock(table.fMutex);
		auto found = table.fIndex.find(ref);
		if (found == table.fIndex.end())
			return std::nullopt;
		path = found->second->second;
	}
	// Checked after the lock is released, so a slow file system does not hold up other threads.
	struct stat info;
	if (lstat(path.c_str(), &info) != 0 || info.st_dev != ref.device || info.st_ino != ref.node)
		return std::nullopt;
	return path;
}

std::optional<std::string> NodePaths::PathOfDescriptor(int fd)
{
	char buffer[PATH_MAX];
	const std::string link = "/proc/self/fd/" + std::to_string(fd);
	const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer);
	if (length <= 0 || size_t(length) >= sizeof buffer || buffer[0] != '/')
		return std::nullopt;
	return std::string(buffer, size_t(length));
}

}  // namespace BPrivate
