/*
 * Keeps a file's resources as a list in memory and turns that list to and from one block of bytes.
 * SetTo() opens the file anew, and ReadResources() finds the block, either in a section of an ELF
 * file or as the whole file, for Decode() to unpack. Lookups and edits then work on the list
 * alone, and an edit sets the dirty flag. Sync() encodes the whole list again and writes it in the
 * form noted in the elf flag. Unset() calls Sync() before it lets go of the file, so moving to
 * another file or destroying the object also writes pending changes.
 */
#include "Resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kMagic[4] = {'T', 'r', 'R', 's'};
constexpr uint32 kFormatVersion = 1;
constexpr char kSectionName[] = ".trellwick.rsrc";

struct Resource {
	type_code type;
	int32 id;
	std::string name;
	std::vector<uint8> data;
};

void PutU32(std::vector<uint8>& out, uint32 value)
{
	// The lowest byte goes first whatever the machine's own order: 0x01020304 is stored as 04 03
	// 02 01.
	for (int shift = 0; shift < 32; shift += 8)
		out.push_back(uint8(value >> shift));
}

uint32 GetU32(const uint8* in)
{
	// Each byte is widened to uint32 before its shift; left as a promoted int, a top byte of 0x80
	// or more would be shifted into the sign bit.
	return uint32(in[0]) | uint32(in[1]) << 8 | uint32(in[2]) << 16 | uint32(in[3]) << 24;
}

// The block is a 12-byte header (magic, version, count), then for each resource 16 bytes of fixed
// fields followed by its name and data, with no padding or terminator. One resource with a 2-byte
// name and 3 bytes of data takes 12 + 16 + 2 + 3 = 33 bytes. Decode() reads the same layout, so a
// change here needs the same change there and a new kFormatVersion.
std::vector<uint8> Encode(const std::vector<Resource>& resources)
{
	std::vector<uint8> out(kMagic, kMagic + 4);
	PutU32(out, kFormatVersion);
	PutU32(out, uint32(resources.size()));
	for (const Resource& resource : resources) {
		PutU32(out, resource.type);
		PutU32(out, uint32(resource.id));
		PutU32(out, uint32(resource.name.size()));
		PutU32(out, uint32(resource.data.size()));
		out.insert(out.end(), resource.name.begin(), resource.name.end());
		out.insert(out.end(), resource.data.begin(), resource.data.end());
	}
	return out;
}

bool IsEncoded(const std::vector<uint8>& in)
{
	return in.size() >= 4 && memcmp(in.data(), kMagic, 4) == 0;
}

// Adds to the list as it goes, so on B_BAD_DATA the resources read before the damage are still in
// it; SetTo() clears them.
status_t Decode(const std::vector<uint8>& in, std::vector<Resource>& resources)
{
	if (in.size() < 12 || !IsEncoded(in) || GetU32(&in[4]) != kFormatVersion)
		return B_BAD_DATA;
	uint32 count = GetU32(&in[8]);
	size_t at = 12;
	for (uint32 i = 0; i < count; i++) {
		// The position stays at or below the size, so the subtraction cannot wrap. The checks
		// compare lengths with what is left instead of adding them to the position, where a huge
		// length could overflow.
		if (in.size() - at < 16)
			return B_BAD_DATA;
		Resource resource;
		resource.type = GetU32(&in[at]);
		resource.id = int32(GetU32(&in[at + 4]));
		size_t nameLength = GetU32(&in[at + 8]);
		size_t dataLength = GetU32(&in[at + 12]);
		at += 16;
		if (in.size() - at < nameLength || in.size() - at - nameLength < dataLength)
			return B_BAD_DATA;
		resource.name.assign(reinterpret_cast<const char*>(&in[at]), nameLength);
		at += nameLength;
		resource.data.assign(in.begin() + long(at), in.begin() + long(at + dataLength));
		at += dataLength;
		resources.push_back(std::move(resource));
	}
	// Bytes left over after the last resource count as damage too.
	return at == in.size() ? B_OK : B_BAD_DATA;
}

bool ReadAll(int fd, off_t offset, void* buffer, size_t length)
{
	auto* bytes = static_cast<uint8*>(buffer);
	// pread may return fewer bytes than asked, so the loop goes on from where it stopped. A count
	// of 0 is the end of the file and fails as an error does: the caller gets the full length or
	// false.
	while (length > 0) {
		ssize_t count = pread(fd, bytes, length, offset);
		if (count <= 0)
			return false;
		bytes += count;
		offset += count;
		length -= size_t(count);
	}
	return true;
}

bool WriteAll(int fd, off_t offset, const void* buffer, size_t length)
{
	auto* bytes = static_cast<const uint8*>(buffer);
	while (length > 0) {
		ssize_t count = pwrite(fd, bytes, length, offset);
		if (count <= 0)
			return false;
		bytes += count;
		offset += count;
		length -= size_t(count);
	}
	return true;
}

// An executable of this machine's kind: its section table and the names of
// its sections.
struct Elf {
	Elf64_Ehdr header;
	std::vector<Elf64_Shdr> sections;
	std::vector<char> names;  // the section name table

	bool Read(int fd)
	{
		if (!ReadAll(fd, 0, &header, sizeof header) || memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
			return false;
		// The entry size must match because the section table is read straight into an array of
		// Elf64_Shdr. The index check makes sure that the name table's own entry exists, and so
		// that there is at least one section.
		if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)
			|| header.e_shstrndx >= header.e_shnum)
			return false;
		sections.resize(header.e_shnum);
		if (!ReadAll(
				fd, off_t(header.e_shoff), sections.data(), sections.size() * sizeof(Elf64_Shdr)))
			return false;
		const Elf64_Shdr& table = sections[header.e_shstrndx];
		// The extra zero byte ends the last name even if the table in the file does not, so strcmp
		// in Find() stops inside the buffer.
		names.resize(table.sh_size + 1, '\0');
		return ReadAll(fd, off_t(table.sh_offset), names.data(), table.sh_size);
	}

	// The resource section's index, or -1.
	int Find() const
	{
		for (size_t i = 0; i < sections.size(); i++) {
			if (sections[i].sh_name < names.size()
				&& strcmp(&names[sections[i].sh_name], kSectionName) == 0)
				return int(i);
		}
		return -1;
	}

	// Puts `data` in the resource section: the file is cut after the last
	// of the program's own contents (the old section and section table go
	// when they were last), and the data, a longer name table when the
	// section is new, and the section table follow.
	bool Write(int fd, const std::vector<uint8>& data)
	{
		int index = Find();
		uint64 end = sizeof(Elf64_Ehdr);
		std::vector<Elf64_Phdr> segments(header.e_phnum);
		if (!segments.empty()
			&& !ReadAll(
				fd, off_t(header.e_phoff), segments.data(), segments.size() * sizeof(Elf64_Phdr)))
			return false;
		// This works out where the program's own contents end. The old resource section is left
		// out so that its space can be used again, and SHT_NOBITS sections because they take up no
		// bytes in the file.
		end = std::max<uint64>(end, header.e_phoff + segments.size() * sizeof(Elf64_Phdr));
		for (const Elf64_Phdr& segment : segments)
			end = std::max<uint64>(end, segment.p_offset + segment.p_filesz);
		for (size_t i = 0; i < sections.size(); i++) {
			if (int(i) != index && sections[i].sh_type != SHT_NOBITS)
				end = std::max<uint64>(end, sections[i].sh_offset + sections[i].sh_size);
		}
		// Rounds up to a multiple of 8: 1116 becomes 1120, and 1120 stays as it is.
		auto align = [](uint64 at) { return (at + 7) & ~uint64(7); };
		// The tail is the image of the file from align(end) onwards, so an item's place in it is
		// its file offset minus align(end). Each resize pads with zeros up to the next aligned
		// offset.
		std::vector<uint8> tail;
		uint64 at = align(end);
		// A new section needs its name in the name table, which has no room to grow in place, so a
		// longer copy goes into the tail and the table's entry is pointed at it. With end at 1000
		// and a 100-byte table, the copy starts at 1000, the 16 bytes of the new name make it 116
		// long, and the data starts at 1120. On later writes the section is found and this step is
		// skipped.
		if (index < 0) {
			Elf64_Shdr& table = sections[header.e_shstrndx];
			// Drops the zero byte added by Read(), so that the new name starts exactly at the old
			// table size, the value stored in sh_name.
			names.resize(table.sh_size);
			Elf64_Shdr section = {};
			section.sh_name = uint32(names.size());
			section.sh_type = SHT_PROGBITS;
			section.sh_addralign = 1;
			names.insert(names.end(), kSectionName, kSectionName + sizeof kSectionName);
			table.sh_offset = at;
			table.sh_size = names.size();
			tail.insert(tail.end(), names.begin(), names.end());
			at = align(at + names.size());
			tail.resize(at - align(end), 0);
			index = int(sections.size());
			// Adding an entry may move the array, so the reference to the name table's entry must
			// not be used after this.
			sections.push_back(section);
		}
		sections[size_t(index)].sh_offset = at;
		sections[size_t(index)].sh_size = data.size();
		tail.insert(tail.end(), data.begin(), data.end());
		at = align(at + data.size());
		tail.resize(at - align(end), 0);
		header.e_shoff = at;
		header.e_shnum = uint16(sections.size());
		auto* table = reinterpret_cast<const uint8*>(sections.data());
		tail.insert(tail.end(), table, table + sections.size() * sizeof(Elf64_Shdr));
		// The file is cut at the unaligned end and written from the aligned one; the few bytes
		// between read as zeros.
		if (ftruncate(fd, off_t(end)) != 0
			|| !WriteAll(fd, off_t(align(end)), tail.data(), tail.size()))
			return false;
		// The header goes last, once the section table that e_shoff now points to has been
		// written.
		return WriteAll(fd, 0, &header, sizeof header);
	}
};

}  // namespace

// The state behind BResources. Type and id are the key by which AddResource() refuses duplicates;
// names may repeat, and a search by name gives the first match in list order.
struct BResources::Data {
	BFile file;
	status_t status = B_NO_INIT;
	bool elf = false;
	bool dirty = false;
	std::vector<Resource> resources;

	Resource* Find(type_code type, int32 id)
	{
		for (Resource& resource : resources) {
			if (resource.type == type && resource.id == id)
				return &resource;
		}
		return nullptr;
	}

	Resource* Find(type_code type, const char* name)
	{
		for (Resource& resource : resources) {
			if (resource.type == type && name != nullptr && resource.name == name)
				return &resource;
		}
		return nullptr;
	}

	// Matches the start of a resource's data, as LoadResource() returns it; a pointer into the
	// middle finds nothing.
	Resource* Find(const void* pointer)
	{
		for (Resource& resource : resources) {
			if (pointer != nullptr && resource.data.data() == pointer)
				return &resource;
		}
		return nullptr;
	}

	Resource* At(size_t index) { return index < resources.size() ? &resources[index] : nullptr; }

	Resource* OfType(type_code type, int32 index)
	{
		for (Resource& resource : resources) {
			// The index is counted down on resources of the right type alone, since && stops
			// before the decrement for others. With types A, B, A, index 1 of type A is the third
			// resource.
			if (resource.type == type && index-- == 0)
				return &resource;
		}
		return nullptr;
	}
};

namespace {

// The resources of the open file `fd`, and whether it is an executable.
status_t ReadResources(int fd, bool clobber, std::vector<Resource>& resources, bool& elf)
{
	off_t size = lseek(fd, 0, SEEK_END);
	if (size < 0)
		return B_ERROR;
	Elf executable;
	// This is noted even when clobber is set, so that Sync() replaces the section of an executable
	// instead of cutting the whole file down to a resource block.
	elf = executable.Read(fd);
	std::vector<uint8> data;
	if (elf) {
		int index = executable.Find();
		if (index >= 0) {
			const Elf64_Shdr& section = executable.sections[size_t(index)];
			data.resize(section.sh_size);
			if (!ReadAll(fd, off_t(section.sh_offset), data.data(), data.size()))
				return B_BAD_DATA;
		}
	} else if (size > 0) {
		data.resize(size_t(size));
		if (!ReadAll(fd, 0, data.data(), data.size()))
			return B_ERROR;
		if (!IsEncoded(data))
			return clobber ? B_OK : B_ERROR;
	}
	// No data means an empty file or an executable without the section; both are valid and have no
	// resources.
	if (clobber || data.empty())
		return B_OK;
	return Decode(data, resources);
}

// Shared by the GetResourceInfo() overloads and LoadResource(). Null outputs are skipped, and when
// there is no resource the outputs keep their old values. An empty name is reported as null. The
// name pointer belongs to the list entry, so adding or removing resources can make it stale.
bool Fill(const Resource* resource, type_code* type, int32* id, const char** name, size_t* length)
{
	if (resource == nullptr)
		return false;
	if (type != nullptr)
		*type = resource->type;
	if (id != nullptr)
		*id = resource->id;
	if (name != nullptr)
		*name = resource->name.empty() ? nullptr : resource->name.c_str();
	if (length != nullptr)
		*length = resource->data.size();
	return true;
}

}  // namespace

BResources::BResources()
	: fData(std::make_unique<Data>())
{
}

BResources::BResources(const BFile* file, bool clobber)
	: BResources()
{
	SetTo(file, clobber);
}

BResources::~BResources()
{
	Unset();
}

status_t BResources::SetTo(const BFile* file, bool clobber)
{
	// Pending changes go to the previous file before the new one is looked at, even if the new one
	// then turns out to be unusable.
	Unset();
	if (file == nullptr || file->InitCheck() != B_OK)
		return fData->status = B_BAD_VALUE;
	// Our own descriptor of the same open file, in the same mode.
	int fd = const_cast<BFile*>(file)->Dup();
	if (fd < 0)
		return fData->status = B_ERROR;
	// Opening the /proc link makes a new open file with a position of its own, which a duplicated
	// descriptor would share with the caller's. A writable file is opened for reading as well,
	// since its resources must be read first.
	std::string path = "/proc/self/fd/" + std::to_string(fd);
	fData->file.SetTo(path.c_str(), file->IsWritable() ? B_READ_WRITE : B_READ_ONLY);
	close(fd);
	if (fData->file.InitCheck() != B_OK)
		return fData->status = fData->file.InitCheck();
	int own = fData->file.Dup();
	status_t status = ReadResources(own, clobber, fData->resources, fData->elf);
	close(own);
	if (status != B_OK) {
		fData->resources.clear();
		fData->file.Unset();
		return fData->status = status;
	}
	// With clobber the emptied list is itself a change, so Sync() writes it even if nothing is
	// added.
	fData->dirty = clobber;
	return fData->status = B_OK;
}

void BResources::Unset()
{
	// The result of Sync() is dropped here, so a caller that must know whether the write succeeded
	// calls Sync() first. A read-only file is turned away there and stays untouched.
	if (fData->status == B_OK)
		Sync();
	fData->file.Unset();
	fData->resources.clear();
	fData->dirty = false;
	fData->status = B_NO_INIT;
}

status_t BResources::InitCheck() const
{
	return fData->status;
}

const BFile& BResources::File() const
{
	return fData->file;
}

const void* BResources::LoadResource(type_code type, int32 id, size_t* outSize)
{
	Resource* resource = fData->Find(type, id);
	Fill(resource, nullptr, nullptr, nullptr, outSize);
	return resource != nullptr ? resource->data.data() : nullptr;
}

const void* BResources::LoadResource(type_code type, const char* name, size_t* outSize)
{
	Resource* resource = fData->Find(type, name);
	Fill(resource, nullptr, nullptr, nullptr, outSize);
	return resource != nullptr ? resource->data.data() : nullptr;
}

status_t BResources::PreloadResourceType(type_code)
{
	return fData->status == B_OK ? B_OK : B_NO_INIT;
}

status_t BResources::Sync()
{
	if (fData->status != B_OK)
		return B_NO_INIT;
	// Tested before the dirty flag, so a read-only file gives B_NOT_ALLOWED even when nothing has
	// changed.
	if (!fData->file.IsWritable())
		return B_NOT_ALLOWED;
	if (!fData->dirty)
		return B_OK;
	std::vector<uint8> data = Encode(fData->resources);
	int fd = fData->file.Dup();
	bool written;
	if (fData->elf) {
		Elf executable;
		// The section table is read afresh for each write, because an earlier Write() may have
		// moved it.
		written = executable.Read(fd) && executable.Write(fd, data);
	} else {
		written = ftruncate(fd, 0) == 0 && WriteAll(fd, 0, data.data(), data.size());
	}
	close(fd);
	if (!written)
		return B_IO_ERROR;
	// Cleared after a successful write only, so that a failed one can be tried again.
	fData->dirty = false;
	return B_OK;
}

status_t BResources::MergeFrom(BFile* fromFile)
{
	if (fData->status != B_OK)
		return B_NO_INIT;
	// Opened without clobber and not edited, so it is not dirty and its destructor writes nothing
	// to the source file.
	BResources from;
	status_t status = from.SetTo(fromFile);
	if (status != B_OK)
		return status;
	for (Resource& resource : from.fData->resources) {
		if (Resource* same = fData->Find(resource.type, resource.id))
			*same = resource;
		else
			fData->resources.push_back(resource);
	}
	fData->dirty = true;
	return B_OK;
}

status_t BResources::WriteTo(BFile* file)
{
	if (fData->status != B_OK)
		return B_NO_INIT;
	// The list is taken out and the dirty flag cleared before SetTo(), whose Unset() would
	// otherwise write the now empty list to the old file.
	std::vector<Resource> resources = std::move(fData->resources);
	fData->dirty = false;
	status_t status = SetTo(file, true);
	if (status != B_OK)
		return status;
	fData->resources = std::move(resources);
	fData->dirty = true;
	return Sync();
}

status_t BResources::AddResource(
	type_code type, int32 id, const void* data, size_t length, const char* name)
{
	if (fData->status != B_OK)
		return B_NO_INIT;
	if (data == nullptr && length > 0)
		return B_BAD_VALUE;
	if (fData->Find(type, id) != nullptr)
		return B_FILE_EXISTS;
	auto* bytes = static_cast<const uint8*>(data);
	fData->resources.push_back(
		{type, id, name != nullptr ? name : "", std::vector<uint8>(bytes, bytes + length)});
	fData->dirty = true;
	return B_OK;
}

bool BResources::HasResource(type_code type, int32 id)
{
	return fData->Find(type, id) != nullptr;
}

bool BResources::HasResource(type_code type, const char* name)
{
	return fData->Find(type, name) != nullptr;
}

bool BResources::GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
	const char** nameFound, size_t* lengthFound)
{
	return byIndex >= 0
		&& Fill(fData->At(size_t(byIndex)), typeFound, idFound, nameFound, lengthFound);
}

bool BResources::GetResourceInfo(
	type_code byType, int32 andIndex, int32* idFound, const char** nameFound, size_t* lengthFound)
{
	return Fill(fData->OfType(byType, andIndex), nullptr, idFound, nameFound, lengthFound);
}

bool BResources::GetResourceInfo(
	type_code byType, int32 andID, const char** nameFound, size_t* lengthFound)
{
	return Fill(fData->Find(byType, andID), nullptr, nullptr, nameFound, lengthFound);
}

bool BResources::GetResourceInfo(
	type_code byType, const char* andName, int32* idFound, size_t* lengthFound)
{
	return Fill(fData->Find(byType, andName), nullptr, idFound, nullptr, lengthFound);
}

bool BResources::GetResourceInfo(const void* byPointer, type_code* typeFound, int32* idFound,
	size_t* lengthFound, const char** nameFound)
{
	return Fill(fData->Find(byPointer), typeFound, idFound, nameFound, lengthFound);
}

status_t BResources::RemoveResource(const void* resource)
{
	Resource* found = fData->Find(resource);
	if (found == nullptr)
		return B_BAD_VALUE;
	// The entry's distance from the start of the list gives its position. Later entries move down
	// by one, so indexes used with GetResourceInfo() shift.
	fData->resources.erase(fData->resources.begin() + (found - fData->resources.data()));
	fData->dirty = true;
	return B_OK;
}

status_t BResources::RemoveResource(type_code type, int32 id)
{
	Resource* found = fData->Find(type, id);
	if (found == nullptr)
		return B_BAD_VALUE;
	return RemoveResource(found->data.data());
}

status_t BResources::WriteResource(
	type_code type, int32 id, const void* data, off_t offset, size_t length)
{
	Resource* found = fData->Find(type, id);
	if (found == nullptr)
		return B_BAD_VALUE;
	if (offset < 0 || (data == nullptr && length > 0))
		return B_BAD_VALUE;
	// Writing past the end fills any gap with zeros: 3 bytes at offset 6 of a 4-byte resource make
	// it 9 long, with bytes 4 and 5 zero. Growth may move the data, so pointers from
	// LoadResource() must be fetched again.
	if (found->data.size() < size_t(offset) + length)
		found->data.resize(size_t(offset) + length);
	if (length > 0)
		memcpy(found->data.data() + offset, data, length);
	fData->dirty = true;
	return B_OK;
}

status_t BResources::ReadResource(type_code type, int32 id, void* data, off_t offset, size_t length)
{
	Resource* found = fData->Find(type, id);
	if (found == nullptr)
		return B_BAD_VALUE;
	if (offset < 0 || data == nullptr || size_t(offset) > found->data.size())
		return B_BAD_VALUE;
	// A read past the end is cut short and still gives B_OK: 5 bytes asked at offset 8 of 10
	// copies 2. The count is not reported, so callers take the length from GetResourceInfo().
	size_t count = std::min(length, found->data.size() - size_t(offset));
	memcpy(data, found->data.data() + offset, count);
	return B_OK;
}

void* BResources::FindResource(type_code type, int32 id, size_t* lengthFound)
{
	size_t size = 0;
	const void* data = LoadResource(type, id, &size);
	if (data == nullptr)
		return nullptr;
	void* copy = malloc(size > 0 ? size : 1);
	memcpy(copy, data, size);
	if (lengthFound != nullptr)
		*lengthFound = size;
	return copy;
}

void* BResources::FindResource(type_code type, const char* name, size_t* lengthFound)
{
	const Resource* found = fData->Find(type, name);
	return found != nullptr ? FindResource(type, found->id, lengthFound) : nullptr;
}
