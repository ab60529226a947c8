#pragma once
// The project folder's step, run as the project page is left: the path
// object is set from the path text (no leaf, no forced normalisation), its
// path is written to standard output twice, and the folder is created
// together with its missing parents.
#include <Path.h>
#include <String.h>
#include <SupportDefs.h>

// Returns B_OK when the folder is there, or when the text gives no path
// (nothing is created then, and the two lines are empty); otherwise the
// reason it could not be created.
status_t CreateProjectFolder(BPath& path, const char* text);

// "cannot create folder <path>: <reason>", for standard error and the alert.
BString FolderFailureText(const BPath& path, status_t status);
