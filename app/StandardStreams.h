#pragma once
// Standard input, output and error as the program needs them before it
// opens anything else.

// Standard output and error are logs for whoever reads them, and the
// program's work must not depend on a reader. A stream that was closed
// (trellwick >&-) is given the null device: otherwise the next file the
// program opens takes its number, and lines meant for the stream land in
// that file, or in the terminal the program draws on. A reader that has
// gone (a pipe into head) must not end the program either: writes to it
// fail instead, and their lines are dropped. Nor must a file-size limit
// (ulimit -f): a write past it fails with EFBIG, so that a line into a file
// is dropped and a project file is reported like any other that cannot be
// written.
void PrepareStandardStreams();
