#pragma once
// BMessage: a command code (`what`) and named fields. A name holds one or
// more values of one type, in the order added. The Find functions leave the
// output alone and return an error when the name, type or index is absent,
// except FindString into a BString, which empties it. The Replace functions
// change a value that is there: B_NAME_NOT_FOUND, B_BAD_TYPE or
// B_BAD_INDEX otherwise.
//
// Replies. A message that was sent knows where its reply goes: to the
// sender waiting for it (BMessenger::SendMessage with a reply), or to its
// return address (the reply target given when it was sent, else the
// application). A message is replied to once; copies of it share that one
// reply. When the last copy of a message whose sender waits is deleted
// without a reply, the sender gets B_NO_REPLY.
//
// Flattened form. Flatten writes a message as bytes that Unflatten reads
// back, whatever the host; all numbers are little-endian:
//
//   message  = header field*
//   header   = magic (the 4 bytes "FMSG") | version (uint16, now 1) |
//              flags (uint16, 0) | what (uint32) | field count (uint32) |
//              size of the fields that follow, in bytes (uint32)
//   field    = type code (uint32) | flags (uint8; bit 0: fixed size) |
//              name length (uint16) | name (its bytes, no NUL) |
//              value count (uint32) | value*
//   value    = size in bytes (uint32) | the value's bytes
//
// A value's bytes, by type: integers of their width, bool as one byte of 0
// or 1, float and double as their IEEE 754 bits, a point as x, y and a rect
// as left, top, right, bottom (floats); a string with its NUL; a message
// flattened as above; an entry_ref as device (int64), directory (int64),
// name and the host path of its folder (each a uint32 length and bytes). A
// pointer (uint64) means something only in the process that flattened it;
// a messenger is a looper id and a handler address (both uint64) as the
// team that runs them gave them, and that team (int64, -1 for none; a
// messenger without it is the flattening program's). Any other type is its
// bytes as added.
#include <AppDefs.h>
#include <DataIO.h>
#include <Messenger.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <memory>
#include <sys/types.h>

class BFlattenable;
class BString;
class BHandler;
struct entry_ref;

namespace BPrivate {
struct MessageBody;
struct MessageDelivery;
class LooperState;
class ReplySlot;
class TeamLink;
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
	status_t GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const;
	// The index-th field of the type (B_ANY_TYPE: of any type), in the order
	// the names were added; B_BAD_INDEX past the last. The name stays the
	// message's.
	status_t GetInfo(type_code type, int32 index, char** nameFound, type_code* typeFound,
		int32* countFound = nullptr) const;
	int32 CountNames(type_code type) const;
	bool IsEmpty() const;
	bool HasName(const char* name, type_code type = B_ANY_TYPE) const;
	void MakeEmpty();
	status_t RemoveName(const char* name);
	// Removes one value; the name goes with its last value.
	status_t RemoveData(const char* name, int32 index = 0);
	// Prints the code and every field with its values on standard output.
	void PrintToStream() const;

	ssize_t FlattenedSize() const;
	// B_BAD_VALUE when the buffer is smaller than FlattenedSize().
	status_t Flatten(char* buffer, ssize_t size) const;
	// Replaces this message's code and fields with the flattened ones. The
	// buffer must hold the whole message its header announces. B_BAD_DATA,
	// and the message unchanged, when the bytes are not a message of this
	// form.
	status_t Unflatten(const char* flatBuffer);
	// The same on a stream; size, when given, is set to the bytes written.
	// Unflatten reads one message's bytes and no more.
	status_t Flatten(BDataIO* stream, ssize_t* size = nullptr) const;
	status_t Unflatten(BDataIO* stream);

	status_t AddString(const char* name, const char* string);
	status_t AddString(const char* name, const BString& string);
	status_t AddInt8(const char* name, int8 value);
	status_t AddInt16(const char* name, int16 value);
	status_t AddInt32(const char* name, int32 value);
	status_t AddInt64(const char* name, int64 value);
	status_t AddBool(const char* name, bool value);
	status_t AddFloat(const char* name, float value);
	status_t AddDouble(const char* name, double value);
	status_t AddPoint(const char* name, BPoint point);
	status_t AddRect(const char* name, BRect rect);
	status_t AddPointer(const char* name, const void* pointer);
	status_t AddRef(const char* name, const entry_ref* ref);
	status_t AddMessage(const char* name, const BMessage* message);
	status_t AddMessenger(const char* name, BMessenger messenger);
	// The values of a fixed-size name all have the size of the first; the
	// item count is only a hint.
	status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
		bool isFixedSize = true, int32 numItems = 1);

	status_t FindString(const char* name, const char** string) const;
	status_t FindString(const char* name, int32 index, const char** string) const;
	status_t FindString(const char* name, BString* string) const;
	status_t FindString(const char* name, int32 index, BString* string) const;
	status_t FindInt8(const char* name, int8* value) const;
	status_t FindInt8(const char* name, int32 index, int8* value) const;
	status_t FindInt16(const char* name, int16* value) const;
	status_t FindInt16(const char* name, int32 index, int16* value) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindInt64(const char* name, int64* value) const;
	status_t FindInt64(const char* name, int32 index, int64* value) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindBool(const char* name, int32 index, bool* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindFloat(const char* name, int32 index, float* value) const;
	status_t FindDouble(const char* name, double* value) const;
	status_t FindDouble(const char* name, int32 index, double* value) const;
	status_t FindPoint(const char* name, BPoint* point) const;
	status_t FindPoint(const char* name, int32 index, BPoint* point) const;
	status_t FindRect(const char* name, BRect* rect) const;
	status_t FindRect(const char* name, int32 index, BRect* rect) const;
	status_t FindPointer(const char* name, void** pointer) const;
	status_t FindPointer(const char* name, int32 index, void** pointer) const;
	status_t FindRef(const char* name, entry_ref* ref) const;
	status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
	status_t FindMessage(const char* name, BMessage* message) const;
	status_t FindMessage(const char* name, int32 index, BMessage* message) const;
	status_t FindMessenger(const char* name, BMessenger* messenger) const;
	status_t FindMessenger(const char* name, int32 index, BMessenger* messenger) const;
	// References, messages and messengers have no bytes here: B_BAD_TYPE.
	status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
	status_t FindData(
		const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const;

	// Without an index, the first value.
	status_t ReplaceString(const char* name, const char* string);
	status_t ReplaceString(const char* name, int32 index, const char* string);
	status_t ReplaceString(const char* name, const BString& string);
	status_t ReplaceString(const char* name, int32 index, const BString& string);
	status_t ReplaceInt8(const char* name, int8 value);
	status_t ReplaceInt8(const char* name, int32 index, int8 value);
	status_t ReplaceInt16(const char* name, int16 value);
	status_t ReplaceInt16(const char* name, int32 index, int16 value);
	status_t ReplaceInt32(const char* name, int32 value);
	status_t ReplaceInt32(const char* name, int32 index, int32 value);
	status_t ReplaceInt64(const char* name, int64 value);
	status_t ReplaceInt64(const char* name, int32 index, int64 value);
	status_t ReplaceBool(const char* name, bool value);
	status_t ReplaceBool(const char* name, int32 index, bool value);
	status_t ReplaceFloat(const char* name, float value);
	status_t ReplaceFloat(const char* name, int32 index, float value);
	status_t ReplaceDouble(const char* name, double value);
	status_t ReplaceDouble(const char* name, int32 index, double value);
	status_t ReplacePoint(const char* name, BPoint point);
	status_t ReplacePoint(const char* name, int32 index, BPoint point);
	status_t ReplaceRect(const char* name, BRect rect);
	status_t ReplaceRect(const char* name, int32 index, BRect rect);
	status_t ReplacePointer(const char* name, const void* pointer);
	status_t ReplacePointer(const char* name, int32 index, const void* pointer);
	status_t ReplaceRef(const char* name, const entry_ref* ref);
	status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);
	status_t ReplaceMessage(const char* name, const BMessage* message);
	status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);
	status_t ReplaceMessenger(const char* name, BMessenger messenger);
	status_t ReplaceMessenger(const char* name, int32 index, BMessenger messenger);
	status_t ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes);
	status_t ReplaceData(
		const char* name, type_code type, int32 index, const void* data, ssize_t numBytes);

	// Objects written as their bytes under their type code (BFlattenable);
	// FindFlat refuses a type code the object does not allow.
	status_t AddFlat(const char* name, const BFlattenable* object, int32 count = 1);
	status_t FindFlat(const char* name, BFlattenable* object) const;
	status_t FindFlat(const char* name, int32 index, BFlattenable* object) const;
	status_t ReplaceFlat(const char* name, const BFlattenable* object);
	status_t ReplaceFlat(const char* name, int32 index, const BFlattenable* object);
	bool HasFlat(const char* name, const BFlattenable* object) const;
	bool HasFlat(const char* name, int32 index, const BFlattenable* object) const;

	// Whether the name holds a value of the type at the index.
	bool HasString(const char* name, int32 index = 0) const;
	bool HasInt8(const char* name, int32 index = 0) const;
	bool HasInt16(const char* name, int32 index = 0) const;
	bool HasInt32(const char* name, int32 index = 0) const;
	bool HasInt64(const char* name, int32 index = 0) const;
	bool HasBool(const char* name, int32 index = 0) const;
	bool HasFloat(const char* name, int32 index = 0) const;
	bool HasDouble(const char* name, int32 index = 0) const;
	bool HasPoint(const char* name, int32 index = 0) const;
	bool HasRect(const char* name, int32 index = 0) const;
	bool HasPointer(const char* name, int32 index = 0) const;
	bool HasRef(const char* name, int32 index = 0) const;
	bool HasMessage(const char* name, int32 index = 0) const;
	bool HasMessenger(const char* name, int32 index = 0) const;
	bool HasData(const char* name, type_code type, int32 index = 0) const;

	// The value, or the default when there is none of the type there.
	const char* GetString(const char* name, const char* defaultValue) const;
	const char* GetString(const char* name, int32 index, const char* defaultValue) const;
	int8 GetInt8(const char* name, int8 defaultValue) const;
	int8 GetInt8(const char* name, int32 index, int8 defaultValue) const;
	int16 GetInt16(const char* name, int16 defaultValue) const;
	int16 GetInt16(const char* name, int32 index, int16 defaultValue) const;
	int32 GetInt32(const char* name, int32 defaultValue) const;
	int32 GetInt32(const char* name, int32 index, int32 defaultValue) const;
	int64 GetInt64(const char* name, int64 defaultValue) const;
	int64 GetInt64(const char* name, int32 index, int64 defaultValue) const;
	bool GetBool(const char* name, bool defaultValue) const;
	bool GetBool(const char* name, int32 index, bool defaultValue) const;
	float GetFloat(const char* name, float defaultValue) const;
	float GetFloat(const char* name, int32 index, float defaultValue) const;
	double GetDouble(const char* name, double defaultValue) const;
	double GetDouble(const char* name, int32 index, double defaultValue) const;
	BPoint GetPoint(const char* name, const BPoint& defaultValue) const;
	BPoint GetPoint(const char* name, int32 index, const BPoint& defaultValue) const;
	BRect GetRect(const char* name, const BRect& defaultValue) const;
	BRect GetRect(const char* name, int32 index, const BRect& defaultValue) const;
	void* GetPointer(const char* name, const void* defaultValue = nullptr) const;
	void* GetPointer(const char* name, int32 index, const void* defaultValue) const;

	// The platform's first forms, which return the value: 0, false, an
	// empty point or rectangle, nullptr when there is none.
	const char* FindString(const char* name, int32 index = 0) const;
	int8 FindInt8(const char* name, int32 index = 0) const;
	int16 FindInt16(const char* name, int32 index = 0) const;
	int32 FindInt32(const char* name, int32 index = 0) const;
	int64 FindInt64(const char* name, int32 index = 0) const;
	bool FindBool(const char* name, int32 index = 0) const;
	float FindFloat(const char* name, int32 index = 0) const;
	double FindDouble(const char* name, int32 index = 0) const;
	BPoint FindPoint(const char* name, int32 index = 0) const;
	BRect FindRect(const char* name, int32 index = 0) const;
	void* FindPointer(const char* name, int32 index = 0) const;

	// The name's values under the new name: B_NAME_NOT_FOUND without the
	// old, B_NAME_IN_USE when the new one is taken.
	status_t Rename(const char* oldName, const char* newName);

	// Scripting. Specifiers say which object of the target a scripting
	// message (B_GET_PROPERTY...) is about, each a message under
	// "specifiers" whose code is its kind (B_DIRECT_SPECIFIER,
	// B_INDEX_SPECIFIER, B_REVERSE_INDEX_SPECIFIER, B_RANGE_SPECIFIER,
	// B_REVERSE_RANGE_SPECIFIER, B_NAME_SPECIFIER...) with "property" and,
	// by kind, "index", "range" or "name". They are resolved from the last
	// added to the first: the current one is the last added, and
	// PopSpecifier makes the one before it current (the specifiers stay in
	// the message). GetCurrentSpecifier answers B_BAD_SCRIPT_SYNTAX, with
	// index -1, once none is left; the property then points into the
	// message, valid while the message is not changed.
	status_t AddSpecifier(const char* property);
	status_t AddSpecifier(const char* property, int32 index);
	status_t AddSpecifier(const char* property, int32 index, int32 range);
	status_t AddSpecifier(const char* property, const char* name);
	// B_BAD_VALUE for a specifier without a "property".
	status_t AddSpecifier(const BMessage* specifier);
	// B_BAD_INDEX for an index that names no specifier.
	status_t SetCurrentSpecifier(int32 index);
	status_t GetCurrentSpecifier(int32* index, BMessage* specifier = nullptr, int32* what = nullptr,
		const char** property = nullptr) const;
	// Whether a specifier is left to resolve.
	bool HasSpecifiers() const;
	// B_BAD_VALUE when none is left.
	status_t PopSpecifier();

	// Replying. B_BAD_REPLY for a message that was never sent, or whose
	// reply has nowhere to go; B_DUPLICATE_REPLY once it has been replied
	// to; B_TIMED_OUT when its sender has stopped waiting. A reply to a
	// reply goes to replyTo (by default the application), or, with
	// replyToReply, back to this thread, which waits for it.
	status_t SendReply(uint32 command, BHandler* replyTo = nullptr);
	status_t SendReply(
		BMessage* reply, BHandler* replyTo = nullptr, bigtime_t timeout = B_INFINITE_TIMEOUT);
	status_t SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT);
	status_t SendReply(uint32 command, BMessage* replyToReply);
	status_t SendReply(BMessage* reply, BMessage* replyToReply,
		bigtime_t sendTimeout = B_INFINITE_TIMEOUT, bigtime_t replyTimeout = B_INFINITE_TIMEOUT);

	// Where an asynchronous reply goes; not valid for a message that was
	// never sent or whose sender waits.
	BMessenger ReturnAddress() const;
	bool IsSourceWaiting() const;
	// Whether it came from another program.
	bool IsSourceRemote() const;
	// A message dragged and dropped (BView::DragMessage): where it was
	// dropped, on the screen, and how far from the dragged rectangle's
	// left top the pointer held it.
	bool WasDropped() const;
	BPoint DropPoint(BPoint* offset = nullptr) const;
	bool WasDelivered() const;
	bool IsReply() const;
	// The message this one replies to, or nullptr.
	const BMessage* Previous() const;

private:
	friend class BLooper;
	friend class BMessenger;
	friend class BWindow;
	friend class BPrivate::LooperState;
	friend struct BPrivate::MessageBody;
	friend class BPrivate::TeamLink;

	// Kit-internal. The messenger for a reply target given as a handler:
	// the application's when there is none, or it is in no looper.
	static BMessenger _ReplyTarget(const BHandler* replyTo);
	// Marks a copy that is being sent: its return address, and the slot its
	// sender waits on (or none).
	void _PrepareToSend(
		const BMessenger& returnAddress, std::shared_ptr<BPrivate::ReplySlot> waiting);
	// Makes the last of the specifiers current again.
	void _ResetSpecifiers();
	status_t _SendReply(const BMessage& reply, const BMessenger& replyTo, BMessage* replyToReply,
		bigtime_t replyTimeout);

	std::unique_ptr<BPrivate::MessageBody> fBody;
	// What the message knows as one that was sent; shared with its copies.
	std::shared_ptr<BPrivate::MessageDelivery> fDelivery;
	bool fDelivered;
	int32 fCurrentSpecifier = -1;  // none left to resolve below 0
	bool fWasDropped = false;
	BPoint fDropPoint;
	BPoint fDropOffset;
};
