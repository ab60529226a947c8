// The locale kit without catalogs: the translation macros give the strings
// as written, the user's languages come from the host's settings, and
// languages are read from the forms those settings take.
#include <Catalog.h>
#include <Entry.h>
#include <Language.h>
#include <Locale.h>
#include <LocaleRoster.h>
#include <Message.h>
#include <String.h>

#include "PreferredLanguages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#undef B_TRANSLATION_CONTEXT
// Defined after the includes, with the name cleared first, so that a definition from a header
// neither clashes with this one nor replaces it.
#define B_TRANSLATION_CONTEXT "LocaleTest"

namespace {

// EXPECT_EQ on two const char* compares addresses and EXPECT_STREQ compares characters, so the
// choice of macro decides whether the same pointer or only equal text is asked for.
TEST(Catalog, EveryFormGivesTheStringAsWritten)
{
	const char* text = "Open" B_UTF8_ELLIPSIS;
	// The very string, not a copy: programs compare and keep the pointer.
	EXPECT_EQ(B_TRANSLATE(text), text);
	EXPECT_EQ(B_TRANSLATE_CONTEXT(text, "Menus"), text);
	EXPECT_EQ(B_TRANSLATE_COMMENT(text, "the File menu"), text);
	EXPECT_EQ(B_TRANSLATE_ALL(text, "Menus", "the File menu"), text);
	EXPECT_EQ(B_TRANSLATE_NOCOLLECT(text), text);
	EXPECT_EQ(B_TRANSLATE_NOCOLLECT_COMMENT(text, "c"), text);
	EXPECT_EQ(B_TRANSLATE_NOCOLLECT_ALL(text, "Menus", "c"), text);
	// Compared as a std::string because two equal literals need not share an address.
	EXPECT_EQ(B_TRANSLATE_SYSTEM_NAME("Trash"), std::string("Trash"));
	// An ID carries no text to fall back on, so the answer is an empty string. It must not be
	// null, which EXPECT_STREQ tells apart from "".
	EXPECT_STREQ(B_TRANSLATE_ID(7), "");
	// The marks leave their argument as it is, even in a constant.
	static const char* const kMarked[]
		= {B_TRANSLATE_MARK("Quit"), B_TRANSLATE_MARK_COMMENT("Save", "c"),
			B_TRANSLATE_MARK_ALL("Help", "x", "c"), B_TRANSLATE_MARK_SYSTEM_NAME("Desktop")};
	EXPECT_STREQ(kMarked[0], "Quit");
	EXPECT_STREQ(kMarked[3], "Desktop");
	EXPECT_EQ(B_TRANSLATE_MARK_ID(3), 3);
	EXPECT_FALSE(BLocaleRoster::Default()->IsFilesystemTranslationPreferred());
}

// Two kinds of failure are kept apart: a catalog that was never told what to load says B_NO_INIT,
// while one that was given a signature or an owner says B_ENTRY_NOT_FOUND.
TEST(Catalog, NoCatalogIsFound)
{
	BCatalog none;
	EXPECT_EQ(none.InitCheck(), B_NO_INIT);
	BCatalog bySignature("application/x-vnd.Trellwick-locale");
	EXPECT_EQ(bySignature.InitCheck(), B_ENTRY_NOT_FOUND);
	entry_ref owner;
	BCatalog byOwner(owner, "de");
	EXPECT_EQ(byOwner.InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(bySignature.CountItems(), 0);
	BString language;
	EXPECT_EQ(bySignature.GetLanguage(&language), B_ENTRY_NOT_FOUND);
	BMessage data;
	EXPECT_EQ(bySignature.GetData("x", &data), B_NAME_NOT_FOUND);
	// Even a catalog that failed to load can be asked for strings: it hands back the first
	// argument, and the context "Alert" plays no part in the result.
	EXPECT_STREQ(bySignature.GetString("Cancel", "Alert"), "Cancel");
}

TEST(Language, CodesAreReadAsTheHostWritesThem)
{
	// A null country means that the language must return null and not "", since EXPECT_STREQ
	// accepts null only against null. In the results, "EN-us" becomes "en_US", an encoding or an @
	// suffix is dropped, and refused text leaves English in place.
	const struct {
		const char* text;
		status_t status;
		const char* id;
		const char* code;
		const char* country;
		const char* name;
	} cases[] = {
		{"de", B_OK, "de", "de", nullptr, "German"},
		{"pt_BR.UTF-8", B_OK, "pt_BR", "pt", "BR", "Portuguese"},
		{"sr_RS@latin", B_OK, "sr_RS", "sr", "RS", "sr_RS"},
		{"EN-us", B_OK, "en_US", "en", "US", "English"},
		{"C", B_OK, "en", "en", nullptr, "English"},
		{"POSIX", B_OK, "en", "en", nullptr, "English"},
		{"", B_BAD_VALUE, "en", "en", nullptr, "English"},
		{"../../etc", B_BAD_VALUE, "en", "en", nullptr, "English"},
		{"toolong_XX", B_BAD_VALUE, "en", "en", nullptr, "English"},
	};
	for (const auto& c : cases) {
		BLanguage language;
		EXPECT_EQ(language.SetTo(c.text), c.status) << c.text;
		EXPECT_STREQ(language.ID(), c.id) << c.text;
		EXPECT_STREQ(language.Code(), c.code) << c.text;
		EXPECT_STREQ(language.CountryCode(), c.country) << c.text;
		EXPECT_EQ(language.IsCountrySpecific(), c.country != nullptr) << c.text;
		BString name;
		// A failed ASSERT leaves the whole test, so the cases after this one would not run.
		ASSERT_EQ(language.GetName(name), B_OK);
		EXPECT_STREQ(name.String(), c.name) << c.text;
	}
	BString native;
	BLanguage("fr").GetNativeName(native);
	EXPECT_STREQ(native.String(), "français");
}

TEST(LocaleRoster, PreferredLanguagesFollowTheHostsSettings)
{
	using Env = std::map<std::string, std::string>;
	// The expected lists are vectors, so order counts. LC_ALL wins over LC_MESSAGES, which wins
	// over LANG. With LANGUAGE "nl::nl:12" and LANG "sv", the empty part, the second nl and "12"
	// drop out, which leaves nl and then sv.
	const struct {
		Env env;
		std::vector<std::string> expected;
	} cases[] = {
		{{}, {"en"}},
		{{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
		{{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, {"fr_FR"}},
		{{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, {"it_IT"}},
		{{{"LANGUAGE", "nl:de"}, {"LANG", "de_DE.UTF-8"}}, {"nl", "de", "de_DE"}},
		// gettext reads LANGUAGE only when a locale is set.
		{{{"LANGUAGE", "nl:de"}, {"LANG", "C"}}, {"en"}},
		{{{"LANGUAGE", "nl::nl:12"}, {"LANG", "sv"}}, {"nl", "sv"}},
		{{{"LANG", ""}}, {"en"}},
	};
	for (const auto& c : cases) {
		// The settings come through a lookup function, so each case brings its own and the process
		// environment stays untouched. Null stands for an unset variable, which differs from one
		// set to "".
		const std::vector<BLanguage> languages
			= BPrivate::PreferredLanguages([&](const char* name) -> const char* {
				  auto found = c.env.find(name);
				  // The pointer belongs to the string in the case's map, which outlives the call.
				  return found != c.env.end() ? found->second.c_str() : nullptr;
			  });
		std::vector<std::string> ids;
		for (const BLanguage& language : languages)
			ids.push_back(language.ID());
		// The map is sorted by variable name, so the label shows the value of the alphabetically
		// first variable, not all of them.
		EXPECT_EQ(ids, c.expected) << (c.env.empty() ? "nothing set" : c.env.begin()->second);
	}
}

// This runs with whatever settings the host has, so it compares two answers with each other and
// names no fixed language.
TEST(LocaleRoster, TheDefaultLocaleIsTheFirstPreferredLanguage)
{
	BMessage preferred;
	ASSERT_EQ(BLocaleRoster::Default()->GetPreferredLanguages(&preferred), B_OK);
	const char* first = nullptr;
	// Without an index FindString gives the first value. The pointer refers to data inside the
	// message, so preferred must outlive first.
	ASSERT_EQ(preferred.FindString("language", &first), B_OK);
	BLanguage language;
	ASSERT_EQ(be_locale->GetLanguage(&language), B_OK);
	EXPECT_STREQ(language.ID(), first);
	EXPECT_EQ(be_locale_roster, BLocaleRoster::Default());
	EXPECT_EQ(BLocale::Default(), BLocaleRoster::Default()->GetDefaultLocale());

	BMessage available;
	ASSERT_EQ(BLocaleRoster::Default()->GetAvailableLanguages(&available), B_OK);
	int32 count = 0;
	type_code type;
	// Counts the values stored under the one name "language", which is one for each language.
	available.GetInfo("language", &type, &count);
	EXPECT_GE(count, 20);
}

}  // namespace
