#pragma once
// BCatalog and the B_TRANSLATE macros. The kit carries no catalogs, so
// every string comes back as it was written, as the platform gives it when
// a program's catalog for the user's language is not found: InitCheck is
// B_ENTRY_NOT_FOUND for a catalog asked for, B_NO_INIT for none.
//
// A source that translates defines its context before it uses the macros:
//     #undef B_TRANSLATION_CONTEXT
//     #define B_TRANSLATION_CONTEXT "MainWindow"
#include <LocaleRoster.h>
#include <SupportDefs.h>

class BMessage;
class BString;
struct entry_ref;

class BCatalog {
public:
	BCatalog();
	BCatalog(const entry_ref& catalogOwner, const char* language = nullptr, uint32 fingerprint = 0);
	BCatalog(const char* signature, const char* language = nullptr);
	virtual ~BCatalog();

	// The string itself (the same pointer), whatever the context and
	// comment; an id has no string, and gives "".
	const char* GetString(
		const char* string, const char* context = nullptr, const char* comment = nullptr);
	const char* GetString(uint32 id);
	const char* GetNoAutoCollectString(
		const char* string, const char* context = nullptr, const char* comment = nullptr);
	const char* GetNoAutoCollectString(uint32 id);

	// B_NAME_NOT_FOUND: there is no data without a catalog.
	status_t GetData(const char* name, BMessage* msg);
	status_t GetData(uint32 id, BMessage* msg);

	// What was asked for; InitCheck's error without it.
	status_t GetSignature(BString* signature);
	status_t GetLanguage(BString* language);
	status_t GetFingerprint(uint32* fingerprint);

	status_t SetTo(
		const entry_ref& catalogOwner, const char* language = nullptr, uint32 fingerprint = 0);
	status_t SetTo(const char* signature, const char* language = nullptr);

	status_t InitCheck() const;
	int32 CountItems() const;

private:
	BCatalog(const BCatalog&) = delete;
	BCatalog& operator=(const BCatalog&) = delete;

	status_t fStatus;
};

#define B_TRANSLATE(string)                                                                        \
	BLocaleRoster::Default()->GetCatalog()->GetString((string), B_TRANSLATION_CONTEXT)
#define B_TRANSLATE_CONTEXT(string, context)                                                       \
	BLocaleRoster::Default()->GetCatalog()->GetString((string), (context))
#define B_TRANSLATE_COMMENT(string, comment)                                                       \
	BLocaleRoster::Default()->GetCatalog()->GetString((string), B_TRANSLATION_CONTEXT, (comment))
#define B_TRANSLATE_ALL(string, context, comment)                                                  \
	BLocaleRoster::Default()->GetCatalog()->GetString((string), (context), (comment))
#define B_TRANSLATE_ID(id) BLocaleRoster::Default()->GetCatalog()->GetString((id))

#define B_TRANSLATION_SYSTEM_NAME_CONTEXT "System name"
#define B_TRANSLATE_SYSTEM_NAME(string)                                                            \
	(BLocaleRoster::Default()->IsFilesystemTranslationPreferred()                                  \
			? BLocaleRoster::Default()->GetCatalog()->GetString(                                   \
				(string), B_TRANSLATION_SYSTEM_NAME_CONTEXT)                                       \
			: (string))

// Marks a string for the catalog tools and leaves it as it is.
#define B_TRANSLATE_MARK(string) (string)
#define B_TRANSLATE_MARK_COMMENT(string, comment) (string)
#define B_TRANSLATE_MARK_ALL(string, context, comment) (string)
#define B_TRANSLATE_MARK_ID(id) (id)
#define B_TRANSLATE_MARK_SYSTEM_NAME(string) (string)

// Translates without the catalog tools collecting the string.
#define B_TRANSLATE_NOCOLLECT(string)                                                              \
	BLocaleRoster::Default()->GetCatalog()->GetNoAutoCollectString((string), B_TRANSLATION_CONTEXT)
#define B_TRANSLATE_NOCOLLECT_COMMENT(string, comment)                                             \
	BLocaleRoster::Default()->GetCatalog()->GetNoAutoCollectString(                                \
		(string), B_TRANSLATION_CONTEXT, (comment))
#define B_TRANSLATE_NOCOLLECT_ALL(string, context, comment)                                        \
	BLocaleRoster::Default()->GetCatalog()->GetNoAutoCollectString((string), (context), (comment))
#define B_TRANSLATE_NOCOLLECT_ID(id)                                                               \
	BLocaleRoster::Default()->GetCatalog()->GetNoAutoCollectString((id))
#define B_TRANSLATE_NOCOLLECT_SYSTEM_NAME(string) B_TRANSLATE_SYSTEM_NAME(string)
