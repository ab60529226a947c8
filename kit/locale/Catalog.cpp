/*
 * Answers every lookup with the caller's own text, or "" for an id, so a program shows its strings
 * as written. The only state is fStatus: it starts as B_NO_INIT, SetTo replaces it with an error,
 * and the getters for signature, language and fingerprint return it without touching their
 * arguments.
 */
#include <Catalog.h>

#include <Entry.h>

BCatalog::BCatalog()
	: fStatus(B_NO_INIT)
{
}

BCatalog::BCatalog(const entry_ref& catalogOwner, const char* language, uint32 fingerprint)
	: BCatalog()
{
	SetTo(catalogOwner, language, fingerprint);
}

BCatalog::BCatalog(const char* signature, const char* language)
	: BCatalog()
{
	SetTo(signature, language);
}

BCatalog::~BCatalog() = default;

const char* BCatalog::GetString(const char* string, const char*, const char*)
{
	return string;
}

const char* BCatalog::GetString(uint32)
{
	return "";
}

const char* BCatalog::GetNoAutoCollectString(const char* string, const char*, const char*)
{
	return string;
}

const char* BCatalog::GetNoAutoCollectString(uint32)
{
	return "";
}

status_t BCatalog::GetData(const char*, BMessage*)
{
	return B_NAME_NOT_FOUND;
}

status_t BCatalog::GetData(uint32, BMessage*)
{
	return B_NAME_NOT_FOUND;
}

status_t BCatalog::GetSignature(BString*)
{
	return fStatus;
}

status_t BCatalog::GetLanguage(BString*)
{
	return fStatus;
}

status_t BCatalog::GetFingerprint(uint32*)
{
	return fStatus;
}

status_t BCatalog::SetTo(const entry_ref&, const char*, uint32)
{
	fStatus = B_ENTRY_NOT_FOUND;
	return fStatus;
}

status_t BCatalog::SetTo(const char* signature, const char*)
{
	// No path sets B_OK: a null signature is B_BAD_VALUE, and any other, even an empty one,
	// B_ENTRY_NOT_FOUND.
	fStatus = signature == nullptr ? B_BAD_VALUE : B_ENTRY_NOT_FOUND;
	return fStatus;
}

status_t BCatalog::InitCheck() const
{
	return fStatus;
}

int32 BCatalog::CountItems() const
{
	return 0;
}
