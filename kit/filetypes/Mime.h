#pragma once
// File types: BMimeType, a MIME type ("text/plain", or a supertype alone,
// "text") and what the user's database of file types says about it, and
// the sizes of the platform's icons.
//
// The database is kept as the platform keeps it, under the user's settings
// folder: config/settings/beos_mime/<supertype>/<subtype> (the names in
// lower case), a file whose attributes hold what is known of the type
// (BNode's attributes: the short and long descriptions, the preferred
// application).
#include <StorageDefs.h>
#include <SupportDefs.h>

class BBitmap;

enum icon_size {
	B_LARGE_ICON = 32,
	B_MINI_ICON = 16,
};

enum app_verb {
	B_OPEN = 0,
};

class BMimeType {
public:
	BMimeType();
	BMimeType(const char* mimeType);
	virtual ~BMimeType();

	// B_BAD_VALUE for a text that is no valid type.
	status_t SetTo(const char* mimeType);
	void Unset();
	status_t InitCheck() const;

	// nullptr when not set.
	const char* Type() const;
	// A type is a supertype, or supertype/subtype, at most
	// B_MIME_TYPE_LENGTH - 1 bytes of printable characters other than
	// spaces and the MIME specials ()<>@,;:\"[]?=; one '/' at most.
	bool IsValid() const;
	static bool IsValid(const char* mimeType);
	bool IsSupertypeOnly() const;
	status_t GetSupertype(BMimeType* supertype) const;
	// Types are compared without regard to case.
	bool operator==(const BMimeType& type) const;
	bool operator==(const char* type) const;
	// The same type, or a supertype of it.
	bool Contains(const BMimeType* type) const;

	// In the database.
	bool IsInstalled() const;
	status_t Install();
	status_t Delete();
	// B_ENTRY_NOT_FOUND when the type is not installed or says nothing.
	status_t GetShortDescription(char* description) const;
	status_t SetShortDescription(const char* description);
	status_t GetLongDescription(char* description) const;
	status_t SetLongDescription(const char* description);
	status_t GetPreferredApp(char* signature, app_verb verb = B_OPEN) const;
	status_t SetPreferredApp(const char* signature, app_verb verb = B_OPEN);

private:
	BMimeType(const BMimeType&) = delete;
	BMimeType& operator=(const BMimeType&) = delete;

	status_t _Read(const char* attribute, char* text, size_t size) const;
	status_t _Write(const char* attribute, const char* text, size_t limit);

	char* fType;
	status_t fStatus;
};
