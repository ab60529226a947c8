#pragma once
// The project folder's step, run as the project page is left: the folder
// is created together with its missing parents, at the path text itself,
// where the generation run writes the files; then the path object is set
// from the path text (no leaf, no forced normalisation), which reads the
// folders now there, and its path is written to standard output twice.
#include <Path.h>
#include <String.h>
#include <SupportDefs.h>

// Returns B_OK when the folder is there, or when the text gives no path
// (nothing is created then, and the two lines are empty); otherwise the
// reason it could not be created.
status_t CreateProjectFolder(BPath& path, const char* text);

// "cannot create folder <text>: <reason>", for standard error and the alert;
// the folder is named as typed, as the files' paths are.
BString FolderFailureText(const char* text, status_t status);
