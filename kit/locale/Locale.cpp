/*
 * Holds one BLanguage by value: it is copied in and out, so a locale keeps no tie to the caller's
 * object, while Default hands out the roster's shared locale.
 */
#include <Locale.h>

#include <LocaleRoster.h>
#include <Message.h>

BLocale::BLocale(const BLanguage* language)
	: fLanguage(language != nullptr ? *language : BLanguage())
{
}

BLocale::BLocale(const BLocale& other) = default;
BLocale::~BLocale() = default;
BLocale& BLocale::operator=(const BLocale& other) = default;

const BLocale* BLocale::Default()
{
	return BLocaleRoster::Default()->GetDefaultLocale();
}

status_t BLocale::GetLanguage(BLanguage* language) const
{
	if (language == nullptr)
		return B_BAD_VALUE;
	*language = fLanguage;
	return B_OK;
}

void BLocale::SetLanguage(const BLanguage& language)
{
	fLanguage = language;
}
