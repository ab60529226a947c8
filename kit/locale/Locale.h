#pragma once
// BLocale: the user's locale, as far as the kit knows one: its language,
// from the host's settings (LC_ALL, then LC_MESSAGES, then LANG). The kit
// keeps no formatting conventions, collators or time zones.
#include <Language.h>
#include <SupportDefs.h>

class BCatalog;

class BLocale {
public:
	BLocale(const BLanguage* language = nullptr);
	BLocale(const BLocale& other);
	~BLocale();
	BLocale& operator=(const BLocale& other);

	// The user's, from the host's settings when it is first asked for.
	static const BLocale* Default();

	status_t GetLanguage(BLanguage* language) const;
	void SetLanguage(const BLanguage& language);

private:
	BLanguage fLanguage;
};

#define be_locale BLocale::Default()
