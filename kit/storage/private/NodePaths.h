#pragma once
// Where the kit last saw a node. Linux cannot open a node by its device and
// inode, so a node_ref or an entry_ref made from numbers alone (a node
// monitor's message, a program's own node_ref) is found through the host
// path that the node had when the kit last handed out its numbers: a node
// whose node_ref was asked for, the folder of an entry_ref, a node being
// watched or reported by the node monitor. A path is given back only while
// it still leads to that node. The table keeps the nodes seen last, up to a
// bound, so a walk over a whole volume costs no more memory than that.
#include <Statable.h>

#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace BPrivate {

class NodePaths {
public:
	static void Remember(const node_ref& ref, const std::string& hostPath);
	// The host path of the node, checked against the file system (a link
	// is the link itself), or nothing.
	static std::optional<std::string> Find(const node_ref& ref);

	// The host path of an open descriptor, as the process sees it now.
	static std::optional<std::string> PathOfDescriptor(int fd);

private:
	static constexpr size_t kLimit = 4096;
	struct Hash {
		size_t operator()(const node_ref& ref) const
		{
			return std::hash<unsigned long long>()(ref.node * 31 + ref.device);
		}
	};
	using Order = std::list<std::pair<node_ref, std::string>>;

	static NodePaths& Table();
	std::mutex fMutex;
	Order fOrder;  // the node seen last first
	std::unordered_map<node_ref, Order::iterator, Hash> fIndex;
};

}  // namespace BPrivate
