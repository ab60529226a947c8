#pragma once
// A case's description as the name of its test, for the name generator of
// INSTANTIATE_TEST_SUITE_P: letters and digits as they are, anything else
// an underscore, as GoogleTest wants its names.
#include <cctype>
#include <string>
#include <string_view>

inline std::string TestName(std::string_view description)
{
	std::string name;
	for (const char c : description)
		name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
	return name;
}
