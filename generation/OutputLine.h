#pragma once
// Lines on standard output, the program's log, and on standard error, its
// reports: read by whoever runs it (a terminal, a pipe, a file).
#include <String.h>

// Writes the bytes and a newline, and flushes at once, so that the line is
// seen in order with everything else the program writes. A line that cannot
// be written (the reader of a pipe has gone, say) is dropped: the program's
// work does not depend on anyone reading it.
void PrintLine(const char* text);
void PrintLine(const BString& text);

// One line on standard error, after the program's name: "trellwick: text".
void PrintReport(const BString& text);
