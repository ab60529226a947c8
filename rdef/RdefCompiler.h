#pragma once
// RdefCompiler: reads resource definitions (.rdef), as the platform's
// resource compiler takes them, into a BResources.
//
// A file is a list of statements, each ending with ';':
//   resource(ID) DATA;            resource(ID, "name") DATA;
//   resource app_signature "application/x-vnd.Me-App";
//   resource app_flags B_SINGLE_LAUNCH | B_ARGV_ONLY;
//   resource app_version { major = 1, middle = 2, minor = 3,
//       variety = B_APPV_FINAL, internal = 4,
//       short_info = "1.2.3", long_info = "Version 1.2.3 (c) Me" };
//   resource large_icon $"...";   resource mini_icon array { $"..." };
//   resource file_types message { "types" = "text/plain" };
//   enum { NAME = 1, OTHER };
// DATA is a string ("a" "b" are joined; a string resource ends with its
// null), a hex string $"0A0B", a number (int32 unless typed, float when it
// has a point), true or false, a typed value (int8 ... uint64, float,
// double, bool, string), an array { ... } of such items laid end to end,
// or a message('what') { "field" = value, ... }. #'TYPE' before the data
// gives the resource another type code. Integers can be 'four' character
// constants, names from enum statements or of the platform, and joined with
// |. Comments are // and /* */. The large icon is 32 by 32 and the mini
// icon 16 by 16 bytes of the platform's 8-bit colour map.
#include <Resources.h>

#include <string>

class RdefCompiler {
public:
	// Adds the resources of `text`, read from `fileName`. On an error,
	// false with Error() saying "<file>:<line>: <what is wrong>"; the
	// resources before it may have been added.
	bool Compile(const std::string& fileName, const std::string& text, BResources& into);
	const std::string& Error() const { return fError; }

private:
	std::string fError;
};
