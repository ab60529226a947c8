#pragma once
// The host path of an entry, for each of the ways the storage classes take
// one: a platform path, a reference, an entry, or a path in a folder. A
// relative path in a folder is taken from that folder; an absolute one is a
// platform path of its own.
#include <SupportDefs.h>

#include <string>

class BDirectory;
class BEntry;
struct entry_ref;

namespace BPrivate {

status_t HostPathOf(const char* path, std::string* hostPath);
status_t HostPathOf(const entry_ref* ref, std::string* hostPath);
status_t HostPathOf(const BEntry* entry, std::string* hostPath);
status_t HostPathOf(const BDirectory* dir, const char* path, std::string* hostPath);

}  // namespace BPrivate
