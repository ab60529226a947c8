#pragma once
// The user's languages, the most wanted first, from the host's settings as
// gettext reads them: LANGUAGE (a list separated by colons) when a locale
// is set at all, then the first of LC_ALL, LC_MESSAGES and LANG. English
// when none is set, or none names a language.
#include <Language.h>

#include <functional>
#include <vector>

namespace BPrivate {

// variable gives the value of an environment variable, or nullptr.
std::vector<BLanguage> PreferredLanguages(
	const std::function<const char*(const char* name)>& variable);

}  // namespace BPrivate
