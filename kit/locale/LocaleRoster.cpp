/*
 * Works out the user's languages once, from the environment, and serves them with a locale and a
 * catalog from one Data struct, which lasts as long as the roster. GetDefaultLocale and GetCatalog
 * return pointers into that struct, so callers must not delete them.
 */
#include <LocaleRoster.h>

#include <Catalog.h>
#include <Locale.h>
#include <Message.h>

#include "KnownLanguages.h"
#include "PreferredLanguages.h"

#include <cstdlib>
#include <vector>

struct BLocaleRoster::Data {
	std::vector<BLanguage> preferred;
	BLocale locale;
	BCatalog catalog;
};

BLocaleRoster::BLocaleRoster()
	: fData(new Data)
{
	fData->preferred = BPrivate::PreferredLanguages(getenv);
	// front() needs a list that is not empty; PreferredLanguages ensures it by adding English when
	// it finds nothing else.
	fData->locale.SetLanguage(fData->preferred.front());
}

BLocaleRoster::~BLocaleRoster()
{
	delete fData;
}

BLocaleRoster* BLocaleRoster::Default()
{
	// Never destroyed: macros may reach it while the process ends.
	static BLocaleRoster* roster = new BLocaleRoster;
	return roster;
}

const BLocale* BLocaleRoster::GetDefaultLocale() const
{
	return &fData->locale;
}

status_t BLocaleRoster::GetPreferredLanguages(BMessage* message) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	for (const BLanguage& language : fData->preferred)
		message->AddString("language", language.ID());
	return B_OK;
}

status_t BLocaleRoster::GetAvailableLanguages(BMessage* message) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	for (const BPrivate::KnownLanguage& known : BPrivate::KnownLanguages())
		message->AddString("language", known.code);
	return B_OK;
}

BCatalog* BLocaleRoster::GetCatalog()
{
	return &fData->catalog;
}

bool BLocaleRoster::IsFilesystemTranslationPreferred() const
{
	return false;
}
