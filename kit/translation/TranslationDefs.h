#pragma once
// What the translation kit says about a translator and the data it
// translates.
#include <StorageDefs.h>
#include <SupportDefs.h>

typedef unsigned long translator_id;

struct translator_info {
	uint32 type;  // the data's format
	translator_id translator;
	uint32 group;  // the kind of data: B_TRANSLATOR_BITMAP for images
	float quality;
	float capability;
	char name[B_MIME_TYPE_LENGTH];
	char MIME[B_MIME_TYPE_LENGTH];
};
