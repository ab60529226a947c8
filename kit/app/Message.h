#pragma once
// BMessage: a command code (`what`) and named fields. A name holds one or
// more values of one type, in the order added. The Find functions leave the
// output alone and return an error when the name, type or index is absent,
// except FindString into a BString, which empties it.
#include <AppDefs.h>
#include <SupportDefs.h>

#include <memory>
#include <sys/types.h>

class BString;
class BHandler;
struct entry_ref;

namespace BPrivate {
struct MessageBody;
class LooperState;
}  // namespace BPrivate

class BMessage {
public:
	BMessage();
	BMessage(uint32 what);
	BMessage(const BMessage& other);
	virtual ~BMessage();
	BMessage& operator=(const BMessage& other);

	uint32 what;

	status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = nullptr) const;
	int32 CountNames(type_code type) const;
	bool IsEmpty() const;
	bool HasName(const char* name, type_code type = B_ANY_TYPE) const;
	void MakeEmpty();
	status_t RemoveName(const char* name);
	void PrintToStream() const;

	status_t AddString(const char* name, const char* string);
	status_t AddString(const char* name, const BString& string);
	status_t AddInt8(const char* name, int8 value);
	status_t AddInt32(const char* name, int32 value);
	status_t AddInt64(const char* name, int64 value);
	status_t AddBool(const char* name, bool value);
	status_t AddFloat(const char* name, float value);
	status_t AddPointer(const char* name, const void* pointer);
	status_t AddRef(const char* name, const entry_ref* ref);
	status_t AddMessage(const char* name, const BMessage* message);
	status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes);

	status_t FindString(const char* name, const char** string) const;
	status_t FindString(const char* name, int32 index, const char** string) const;
	status_t FindString(const char* name, BString* string) const;
	status_t FindString(const char* name, int32 index, BString* string) const;
	status_t FindInt8(const char* name, int8* value) const;
	status_t FindInt8(const char* name, int32 index, int8* value) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindInt64(const char* name, int64* value) const;
	status_t FindInt64(const char* name, int32 index, int64* value) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindBool(const char* name, int32 index, bool* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindFloat(const char* name, int32 index, float* value) const;
	status_t FindPointer(const char* name, void** pointer) const;
	status_t FindPointer(const char* name, int32 index, void** pointer) const;
	status_t FindRef(const char* name, entry_ref* ref) const;
	status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
	status_t FindMessage(const char* name, BMessage* message) const;
	status_t FindMessage(const char* name, int32 index, BMessage* message) const;
	status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
	status_t FindData(
		const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const;

	// Replaces the first value of a name, adding it when absent.
	status_t ReplaceString(const char* name, const char* string);
	status_t ReplaceInt32(const char* name, int32 value);
	status_t ReplaceBool(const char* name, bool value);

	bool WasDelivered() const;

private:
	friend class BLooper;
	friend class BPrivate::LooperState;
	std::unique_ptr<BPrivate::MessageBody> fBody;
	bool fDelivered;
};
