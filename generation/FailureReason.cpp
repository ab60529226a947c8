#include "FailureReason.h"

#include <Errors.h>

#include <cstring>

const char* FailureReason(status_t status)
{
	// Errors of the operating system are negated errno values; the kit's own
	// lie far below them and have no system text.
	if (status < 0 && status > -4096)
		return std::strerror(B_TO_POSIX_ERROR(status));
	return "unexpected error";
}
