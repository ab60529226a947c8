#pragma once
// The translation kit's errors.
#include <Errors.h>

#ifndef B_TRANSLATION_ERROR_BASE
#define B_TRANSLATION_ERROR_BASE (B_GENERAL_ERROR_BASE + 0x4800)
#endif

enum {
	B_NO_TRANSLATOR = B_TRANSLATION_ERROR_BASE,  // no translator for the data or the format
	B_ILLEGAL_DATA,                              // data that is not what it claims to be
	B_NOT_INITIALIZED,
};
