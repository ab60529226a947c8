#pragma once
// The images of a program (its executable and libraries): declared with the
// rest of the kernel kit in OS.h.
#include <OS.h>
