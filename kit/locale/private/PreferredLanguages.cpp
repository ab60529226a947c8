/*
 * Joins the settings into one list separated by colons, then splits it into distinct languages,
 * dropping names that BLanguage refuses.
 */
#include "PreferredLanguages.h"

#include <algorithm>
#include <string>

namespace BPrivate {

std::vector<BLanguage> PreferredLanguages(
	const std::function<const char*(const char* name)>& variable)
{
	auto setting = [&](std::initializer_list<const char*> names) -> std::string {
		for (const char* name : names) {
			const char* value = variable(name);
			if (value != nullptr && value[0] != '\0')
				return value;
		}
		return "";
	};
	std::string list = setting({"LANGUAGE"});
	const std::string main = setting({"LC_ALL", "LC_MESSAGES", "LANG"});
	if (main.empty() || main == "C" || main == "POSIX")
		list.clear();
	list += (list.empty() ? "" : ":") + main;

	std::vector<BLanguage> languages;
	size_t start = 0;
	// With LANGUAGE "de:en" and LANG "de_DE.UTF-8" the list is "de:en:de_DE.UTF-8" and gives de,
	// en, de_DE. The last piece ends at size(), so start becomes size() + 1 and the loop stops;
	// empty pieces are skipped.
	while (start <= list.size()) {
		const size_t end = std::min(list.find(':', start), list.size());
		BLanguage language;
		if (end > start && language.SetTo(list.substr(start, end - start).c_str()) == B_OK
			&& std::none_of(languages.begin(), languages.end(),
				[&](const BLanguage& each) { return std::string(each.ID()) == language.ID(); }))
			languages.push_back(language);
		start = end + 1;
	}
	if (languages.empty())
		languages.emplace_back("en");
	return languages;
}

}  // namespace BPrivate
