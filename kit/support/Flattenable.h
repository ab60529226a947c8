#pragma once
// BFlattenable: an object that can be written as bytes of a type code and
// read back; BMessage::AddFlat and FindFlat carry such objects in messages.
#include <SupportDefs.h>

class BFlattenable {
public:
	virtual ~BFlattenable();

	virtual bool IsFixedSize() const = 0;
	virtual type_code TypeCode() const = 0;
	virtual ssize_t FlattenedSize() const = 0;
	virtual status_t Flatten(void* buffer, ssize_t size) const = 0;
	// By default, only its own type code.
	virtual bool AllowsTypeCode(type_code code) const;
	virtual status_t Unflatten(type_code code, const void* buffer, ssize_t size) = 0;
};
