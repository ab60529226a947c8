#pragma once
// A note for a report on a path below "/boot/home" when HOME is unset or
// empty: the user's home folder then comes from the password database, and
// the report says which folder that is, as the user may not know it.
#include <String.h>

// " (HOME is not set: /boot/home is /nonexistent)", or empty where HOME is
// set or the path is not below "/boot/home".
BString HomeNote(const char* platformPath);
