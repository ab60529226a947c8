/*
 * Keeps a constant table of language codes and names and hands it out as a span over static
 * storage, so pointers to its entries stay valid.
 */
#include "KnownLanguages.h"

namespace BPrivate {

namespace {

// Codes must be in lower case: BLanguage lowers its own code and then compares exactly, so an
// entry in capitals would not be found.
const KnownLanguage kLanguages[] = {
	{"ar", "Arabic", "العربية"},
	{"ca", "Catalan", "català"},
	{"cs", "Czech", "čeština"},
	{"da", "Danish", "dansk"},
	{"de", "German", "Deutsch"},
	{"el", "Greek", "Ελληνικά"},
	{"en", "English", "English"},
	{"es", "Spanish", "español"},
	{"fi", "Finnish", "suomi"},
	{"fr", "French", "français"},
	{"hu", "Hungarian", "magyar"},
	{"it", "Italian", "italiano"},
	{"ja", "Japanese", "日本語"},
	{"ko", "Korean", "한국어"},
	{"nl", "Dutch", "Nederlands"},
	{"no", "Norwegian", "norsk"},
	{"pl", "Polish", "polski"},
	{"pt", "Portuguese", "português"},
	{"ro", "Romanian", "română"},
	{"ru", "Russian", "русский"},
	{"sv", "Swedish", "svenska"},
	{"tr", "Turkish", "Türkçe"},
	{"uk", "Ukrainian", "українська"},
	{"zh", "Chinese", "中文"},
};

}  // namespace

std::span<const KnownLanguage> KnownLanguages()
{
	return kLanguages;
}

}  // namespace BPrivate
