#pragma once
// BResources: the resources of a file, each a piece of data known by its
// type code and id (and, optionally, a name). A file holds resources in one
// of two ways:
// - an executable (ELF) carries them in a section of its own,
//   ".trellwick.rsrc", which the loader does not map and which `strip`
//   keeps; writing rewrites the file's section table at its end and leaves
//   the program's code and data where they are;
// - any other file is a resource file, which holds the resources alone.
// The data of both is the same: "TrRs", a format version, the count, and
// each resource's type, id, name and data, little-endian.
//
// Resources are read when the object is set to a file; changes are written
// back by Sync(), and by the destructor and Unset(), when the file was
// opened for writing. The object keeps its own descriptor of the file.
// LoadResource's pointer stays the object's, and good until the resource
// is changed or removed; FindResource's copy is the caller's, to free().
#include <File.h>
#include <SupportDefs.h>

#include <memory>

class BResources {
public:
	BResources();
	// clobber empties the resources (a file that holds other data, not an
	// executable, becomes a resource file when written).
	explicit BResources(const BFile* file, bool clobber = false);
	~BResources();

	// B_OK; B_BAD_VALUE without an open file; B_ERROR for a file that is
	// neither empty, nor a resource file, nor an executable (unless
	// clobber); B_BAD_DATA for resources that are damaged.
	status_t SetTo(const BFile* file, bool clobber = false);
	void Unset();
	status_t InitCheck() const;

	const BFile& File() const;

	const void* LoadResource(type_code type, int32 id, size_t* outSize);
	const void* LoadResource(type_code type, const char* name, size_t* outSize);
	// Every resource is in memory already: nothing to do.
	status_t PreloadResourceType(type_code type = 0);

	status_t Sync();
	// Adds the resources of another file, replacing those of the same type
	// and id.
	status_t MergeFrom(BFile* fromFile);
	// From now on the resources belong to `file` (and are written to it).
	status_t WriteTo(BFile* file);

	// B_FILE_EXISTS when one of the same type and id is there already.
	status_t AddResource(
		type_code type, int32 id, const void* data, size_t length, const char* name = nullptr);
	bool HasResource(type_code type, int32 id);
	bool HasResource(type_code type, const char* name);

	bool GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
		const char** nameFound, size_t* lengthFound);
	bool GetResourceInfo(type_code byType, int32 andIndex, int32* idFound, const char** nameFound,
		size_t* lengthFound);
	bool GetResourceInfo(
		type_code byType, int32 andID, const char** nameFound, size_t* lengthFound);
	bool GetResourceInfo(
		type_code byType, const char* andName, int32* idFound, size_t* lengthFound);
	bool GetResourceInfo(const void* byPointer, type_code* typeFound, int32* idFound,
		size_t* lengthFound, const char** nameFound);

	status_t RemoveResource(const void* resource);
	status_t RemoveResource(type_code type, int32 id);

	// Part of a resource's data: writing past its end makes it longer.
	status_t WriteResource(type_code type, int32 id, const void* data, off_t offset, size_t length);
	status_t ReadResource(type_code type, int32 id, void* data, off_t offset, size_t length);

	void* FindResource(type_code type, int32 id, size_t* lengthFound);
	void* FindResource(type_code type, const char* name, size_t* lengthFound);

private:
	BResources(const BResources&) = delete;
	BResources& operator=(const BResources&) = delete;

	struct Data;
	std::unique_ptr<Data> fData;
};
