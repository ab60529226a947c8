/*
 * Turns a locale name into a lower-case language code, an upper-case country and an ID joined from
 * the two, and looks names up by the code alone. Construction from a name, or from nothing, goes
 * through SetTo, which falls back to English on bad input, so the object has a usable code even
 * after an error.
 */
#include <Language.h>

#include <String.h>

#include "KnownLanguages.h"

#include <cctype>
#include <cstring>

namespace {

using BPrivate::KnownLanguage;

const KnownLanguage* Find(const std::string& code)
{
	for (const KnownLanguage& known : BPrivate::KnownLanguages()) {
		if (code == known.code)
			return &known;
	}
	return nullptr;
}

bool AllLetters(const std::string& text)
{
	for (char c : text) {
		if (!isalpha(static_cast<unsigned char>(c)))
			return false;
	}
	return !text.empty();
}

}  // namespace

BLanguage::BLanguage()
{
	SetTo("en");
}

BLanguage::BLanguage(const char* language)
{
	SetTo(language);
}

BLanguage::BLanguage(const BLanguage& other) = default;
BLanguage::~BLanguage() = default;
BLanguage& BLanguage::operator=(const BLanguage& other) = default;

status_t BLanguage::SetTo(const char* language)
{
	// "pt_BR.UTF-8@variant", "pt-BR" or "pt": the language, then the
	// country. The host's "C" and "POSIX" are English.
	std::string text = language != nullptr ? language : "";
	text = text.substr(0, text.find_first_of(".@"));
	const size_t separator = text.find_first_of("_-");
	std::string code = text.substr(0, separator);
	std::string country = separator == std::string::npos ? "" : text.substr(separator + 1);
	if (code == "C" || code == "POSIX") {
		code = "en";
		country.clear();
	}
	// Only the first separator splits, so "zh_Hant_TW" leaves "Hant_TW" as the country, and its
	// underscore, like the digits of "es_419", fails the whole name. An empty country passes:
	// "pt_" becomes "pt".
	if (!AllLetters(code) || code.size() > 3 || (!country.empty() && !AllLetters(country))) {
		fCode = "en";
		fCountry.clear();
		fID = "en";
		return B_BAD_VALUE;
	}
	for (char& c : code)
		c = char(tolower(static_cast<unsigned char>(c)));
	for (char& c : country)
		c = char(toupper(static_cast<unsigned char>(c)));
	fCode = code;
	fCountry = country;
	fID = country.empty() ? code : code + "_" + country;
	return B_OK;
}

status_t BLanguage::GetNativeName(BString& name) const
{
	const KnownLanguage* known = Find(fCode);
	// The country plays no part in the lookup: "de_AT" gives "Deutsch", while a code outside the
	// table gives its full ID, country included.
	name = known != nullptr ? known->native : fID.c_str();
	return B_OK;
}

status_t BLanguage::GetName(BString& name, const BLanguage*) const
{
	const KnownLanguage* known = Find(fCode);
	name = known != nullptr ? known->english : fID.c_str();
	return B_OK;
}

const char* BLanguage::Code() const
{
	return fCode.c_str();
}

const char* BLanguage::CountryCode() const
{
	return fCountry.empty() ? nullptr : fCountry.c_str();
}

const char* BLanguage::ID() const
{
	return fID.c_str();
}

bool BLanguage::IsCountrySpecific() const
{
	return !fCountry.empty();
}
