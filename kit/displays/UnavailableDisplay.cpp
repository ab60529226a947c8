/*
 * Keeps one failure reason and returns it, prefixed with the program's short name, from each Open.
 */
#include "UnavailableDisplay.h"

#include <cerrno>
#include <utility>

namespace BPrivate {

UnavailableDisplay::UnavailableDisplay(std::string why)
	: fWhy(std::move(why))
{
}

bool UnavailableDisplay::Open(std::string& why)
{
	why = std::string(program_invocation_short_name) + ": " + fWhy;
	return false;
}

}  // namespace BPrivate
