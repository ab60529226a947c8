#include "OutputLine.h"

#include <cstdio>
#include <cstring>

namespace {

void PrintBytes(const char* text, size_t length)
{
	// A stream drops what it could not write, so a failed line does not
	// come back with the next one.
	std::fwrite(text, 1, length, stdout);
	std::fputc('\n', stdout);
	std::fflush(stdout);
}

}  // namespace

void PrintLine(const char* text)
{
	PrintBytes(text, std::strlen(text));
}

void PrintLine(const BString& text)
{
	PrintBytes(text.String(), text.Length());
}

void PrintReport(const BString& text)
{
	std::fprintf(stderr, "trellwick: %s\n", text.String());
}
