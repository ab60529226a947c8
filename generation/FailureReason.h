#pragma once
// The words for a failed operation's status, as the system says them.
#include <SupportDefs.h>

const char* FailureReason(status_t status);
