#pragma once
// BLocaleRoster: the user's locale and languages, and the program's
// catalog. The preferred languages are the host's: LANGUAGE (a list
// separated by colons) and then LC_ALL, LC_MESSAGES and LANG, read once, at
// the first Default(). There are no catalogs to be found: see Catalog.h.
#include <SupportDefs.h>

class BCatalog;
class BLocale;
class BMessage;

class BLocaleRoster {
public:
	static BLocaleRoster* Default();

	const BLocale* GetDefaultLocale() const;
	// "language" strings, the most wanted first.
	status_t GetPreferredLanguages(BMessage* message) const;
	// The languages the kit names (Language.h), as "language" strings.
	status_t GetAvailableLanguages(BMessage* message) const;
	// The program's catalog, which has no strings of its own.
	BCatalog* GetCatalog();
	// Whether names of files and folders are shown translated: they are
	// not.
	bool IsFilesystemTranslationPreferred() const;

private:
	BLocaleRoster();
	~BLocaleRoster();
	BLocaleRoster(const BLocaleRoster&) = delete;
	BLocaleRoster& operator=(const BLocaleRoster&) = delete;

	struct Data;
	Data* fData;
};

#define be_locale_roster BLocaleRoster::Default()
