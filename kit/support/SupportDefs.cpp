/*
 * Gives the pointer that SupportDefs.h declares extern its one definition.
 */
#include <SupportDefs.h>

const char* B_EMPTY_STRING = "";
