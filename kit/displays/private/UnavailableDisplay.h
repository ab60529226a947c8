#pragma once
// UnavailableDisplay: the display asked for that cannot be had. Opening it
// fails with the reason given, so the program says why and exits.
#include <DisplayHost.h>

#include <string>

namespace BPrivate {

class UnavailableDisplay : public DisplayHost {
public:
	explicit UnavailableDisplay(std::string why);

	bool Open(std::string& why) override;
	void Close() override {}

private:
	std::string fWhy;
};

}  // namespace BPrivate
