#pragma once
// BLanguage: a language by its code, "de" or "pt_BR" (a language and,
// where it matters, a country), as the host's locale settings name them
// ("pt_BR.UTF-8" is "pt_BR"). Names are known, in English, for the common
// languages; any other is named by its code.
#include <SupportDefs.h>

#include <string>

class BString;

class BLanguage {
public:
	BLanguage();
	BLanguage(const char* language);
	BLanguage(const BLanguage& other);
	~BLanguage();
	BLanguage& operator=(const BLanguage& other);

	status_t SetTo(const char* language);

	// In English, whatever displayLanguage says.
	status_t GetNativeName(BString& name) const;
	status_t GetName(BString& name, const BLanguage* displayLanguage = nullptr) const;

	const char* Code() const;         // "pt"
	const char* CountryCode() const;  // "BR", or nullptr
	const char* ID() const;           // "pt_BR"
	bool IsCountrySpecific() const;

private:
	std::string fCode;
	std::string fCountry;
	std::string fID;
};
