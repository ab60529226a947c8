// BMessage: making and copying one, its fields by name, printing it and
// its flattened form. The typed accessors are in MessageAccessors.cpp, the
// replies in MessageReplies.cpp.
#include <Message.h>

#include "MessageBody.h"
#include "MessageDelivery.h"
#include "MessageFormat.h"
#include "MessagePrinter.h"

#include <cstdio>
#include <cstring>
#include <string>

using BPrivate::MessageBody;
using BPrivate::MessageField;
using BPrivate::MessageValue;

BMessage::BMessage()
	: BMessage(uint32(0))
{
}

// The body is created here and the file's other methods dereference fBody without a check, so
// every constructor has to leave it set.
BMessage::BMessage(uint32 what)
	: what(what),
	  fBody(std::make_unique<MessageBody>()),
	  fDelivered(false)
{
}

// The copy gets a body of its own but shares fDelivery, which is how copies share one reply.
// fDelivered starts false, since the copy itself has not been delivered.
BMessage::BMessage(const BMessage& other)
	: what(other.what),
	  fBody(std::make_unique<MessageBody>(*other.fBody)),
	  fDelivery(other.fDelivery),
	  fDelivered(false),
	  fCurrentSpecifier(other.fCurrentSpecifier),
	  fWasDropped(other.fWasDropped),
	  fDropPoint(other.fDropPoint),
	  fDropOffset(other.fDropOffset)
{
}

// Defined here because the header only forward-declares MessageBody, and unique_ptr needs the
// complete type to delete it.
BMessage::~BMessage() = default;

BMessage& BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		// Copy first: the other message may be nested inside this one.
		auto body = std::make_unique<MessageBody>(*other.fBody);
		std::shared_ptr<BPrivate::MessageDelivery> delivery = other.fDelivery;
		fBody = std::move(body);
		fDelivery = std::move(delivery);
		what = other.what;
		fDelivered = false;
		fCurrentSpecifier = other.fCurrentSpecifier;
		fWasDropped = other.fWasDropped;
		fDropPoint = other.fDropPoint;
		fDropOffset = other.fDropOffset;
	}
	return *this;
}

bool BMessage::WasDropped() const
{
	return fWasDropped;
}

BPoint BMessage::DropPoint(BPoint* offset) const
{
	if (offset != nullptr)
		*offset = fDropOffset;
	return fDropPoint;
}

// Either output may be null, and neither is written unless the name is found.
status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const MessageField* field = fBody->Find(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (typeFound != nullptr)
		*typeFound = field->type;
	if (countFound != nullptr)
		*countFound = (int32)field->values.size();
	return B_OK;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	// The cast picks the int32 overload; a bare nullptr would fit the bool one equally well. B_OK
	// then guarantees that the second Find below succeeds.
	status_t status = GetInfo(name, typeFound, static_cast<int32*>(nullptr));
	if (status == B_OK && fixedSize != nullptr)
		*fixedSize = fBody->Find(name)->fixedSize;
	return status;
}

status_t BMessage::GetInfo(
	type_code type, int32 index, char** nameFound, type_code* typeFound, int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	for (MessageField& field : fBody->fields) {
		if (type != B_ANY_TYPE && field.type != type)
			continue;
		// Only fields of the wanted type use up the index. With fields int32, string, int32 and a
		// request for int32 at index 1, the first lowers index to 0, the string is skipped and the
		// third is the answer.
		if (index-- > 0)
			continue;
		// The pointer goes into the field's own name, so renaming or removing the field can leave
		// it dangling.
		if (nameFound != nullptr)
			*nameFound = field.name.data();
		if (typeFound != nullptr)
			*typeFound = field.type;
		if (countFound != nullptr)
			*countFound = (int32)field.values.size();
		return B_OK;
	}
	// The type is wrong only if no field has it; otherwise the index was too large. B_ANY_TYPE on
	// an empty message therefore gives B_BAD_INDEX.
	return type == B_ANY_TYPE || CountNames(type) > 0 ? B_BAD_INDEX : B_BAD_TYPE;
}

int32 BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const MessageField& field : fBody->fields) {
		if (type == B_ANY_TYPE || field.type == type)
			count++;
	}
	return count;
}

bool BMessage::IsEmpty() const
{
	return fBody->fields.empty();
}

bool BMessage::HasName(const char* name, type_code type) const
{
	if (name == nullptr)
		return false;
	const MessageField* field = fBody->Find(name);
	return field != nullptr && (type == B_ANY_TYPE || field->type == type);
}

// Only the fields and the specifier position go; the code, delivery state and drop details stay.
void BMessage::MakeEmpty()
{
	fBody->fields.clear();
	fCurrentSpecifier = -1;
}

status_t BMessage::Rename(const char* oldName, const char* newName)
{
	if (oldName == nullptr || newName == nullptr)
		return B_BAD_VALUE;
	BPrivate::MessageField* field = fBody->Find(oldName);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	// Tested before the search for newName, which would find this same field and report
	// B_NAME_IN_USE.
	if (strcmp(oldName, newName) == 0)
		return B_OK;
	if (fBody->Find(newName) != nullptr)
		return B_NAME_IN_USE;
	// Changed in place, so the field keeps its position for GetInfo by index.
	field->name = newName;
	return B_OK;
}

status_t BMessage::RemoveName(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	auto& fields = fBody->fields;
	for (auto it = fields.begin(); it != fields.end(); ++it) {
		if (it->name == name) {
			// The erase invalidates the iterator, so the loop must end here.
			fields.erase(it);
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}

status_t BMessage::RemoveData(const char* name, int32 index)
{
	MessageValue* value = nullptr;
	// Called for its checks alone: the value is unused, but success is what lets the code below
	// use the field and index unchecked.
	status_t status = fBody->Lookup(name, B_ANY_TYPE, index, &value);
	if (status != B_OK)
		return status;
	MessageField* field = fBody->Find(name);
	if (field->values.size() == 1)
		return RemoveName(name);
	// Later values move down: removing index 1 of three makes the old index 2 the new index 1.
	field->values.erase(field->values.begin() + index);
	return B_OK;
}

void BMessage::PrintToStream() const
{
	std::string text;
	BPrivate::MessagePrinter::Print(*this, 0, text);
	text += '\n';
	std::fputs(text.c_str(), stdout);
	std::fflush(stdout);
}

// Flattens the whole message just to measure it, so it costs as much as flattening.
ssize_t BMessage::FlattenedSize() const
{
	std::string bytes;
	BPrivate::MessageFormat::Flatten(*this, bytes);
	return ssize_t(bytes.size());
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	std::string bytes;
	BPrivate::MessageFormat::Flatten(*this, bytes);
	// The comparison is signed, so a negative size is refused too. Nothing has been written to the
	// buffer at this point.
	if (size < ssize_t(bytes.size()))
		return B_BAD_VALUE;
	std::memcpy(buffer, bytes.data(), bytes.size());
	return B_OK;
}

status_t BMessage::Unflatten(const char* flatBuffer)
{
	if (flatBuffer == nullptr)
		return B_BAD_VALUE;
	status_t status = BPrivate::MessageFormat::Unflatten(flatBuffer, this);
	// The flattened form keeps the specifiers, not how far they were
	// resolved: the message comes back as one not yet delivered.
	if (status == B_OK)
		_ResetSpecifiers();
	return status;
}

status_t BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	std::string bytes;
	BPrivate::MessageFormat::Flatten(*this, bytes);
	const ssize_t written = stream->Write(bytes.data(), bytes.size());
	if (written < 0)
		return status_t(written);
	// Set on a short write as well: if 60 of 100 bytes go out, size becomes 60 and the result is
	// B_ERROR. A negative result from Write returns earlier and leaves size alone.
	if (size != nullptr)
		*size = written;
	return written == ssize_t(bytes.size()) ? B_OK : B_ERROR;
}

status_t BMessage::Unflatten(BDataIO* stream)
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	std::string bytes;
	// Reads into a separate buffer, so a failed read leaves this message as it was.
	status_t status = BPrivate::MessageFormat::Read(stream, &bytes);
	if (status != B_OK)
		return status;
	return Unflatten(bytes.data());
}
