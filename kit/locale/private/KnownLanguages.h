#pragma once
// The languages the locale kit can name: the common ones, by code, with
// their names in English and in themselves.
#include <span>

namespace BPrivate {

struct KnownLanguage {
	const char* code;
	const char* english;
	const char* native;
};

std::span<const KnownLanguage> KnownLanguages();

}  // namespace BPrivate
