#pragma once
// BArchivable: an object that can be put into a message (Archive, under
// "class" its class name, most derived first) and made again from one
// (an archive constructor X(BMessage*) and a static X::Instantiate).
//
// instantiate_object finds X::Instantiate by the class name the archive
// gives, among the functions the program and its libraries export: a
// program whose own classes are to be found links with -rdynamic (the
// makefile-engine does so). validate_instantiation checks that the archive
// is of the class, or of one derived from it.
#include <OS.h>
#include <SupportDefs.h>

class BMessage;

typedef int32 perform_code;

class BArchivable {
public:
	BArchivable();
	BArchivable(BMessage* from);
	virtual ~BArchivable();

	// Adds this class's name to "class"; a subclass's Archive calls its
	// parent's and adds its own fields.
	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);
	virtual status_t Perform(perform_code d, void* arg);
};

typedef BArchivable* (*instantiation_func)(BMessage*);

BArchivable* instantiate_object(BMessage* from, image_id* id);
BArchivable* instantiate_object(BMessage* from);
bool validate_instantiation(BMessage* from, const char* className);
instantiation_func find_instantiation_func(const char* className, const char* signature);
instantiation_func find_instantiation_func(const char* className);
instantiation_func find_instantiation_func(BMessage* archive);
