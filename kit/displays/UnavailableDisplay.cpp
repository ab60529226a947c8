/*
 * Keeps the reason from construction until Open copies it out and fails.
 */
#include "UnavailableDisplay.h"

#include <utility>

namespace BPrivate {

UnavailableDisplay::UnavailableDisplay(std::string why)
	: fWhy(std::move(why))
{
}

bool UnavailableDisplay::Open(std::string& why)
{
	why = fWhy;
	return false;
}

}  // namespace BPrivate
