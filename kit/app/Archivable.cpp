/*
 * Writes an object's class name into a message and later finds, from that name, the function that
 * makes the object again. Archive stores the demangled name; instantiate_object reads the first
 * one back, builds the linker symbol of that class's static Instantiate, looks it up with dlsym
 * and calls it. The two directions must agree on the form of the name, with "::" between nested
 * parts. Failures of validate_instantiation and of the lookup in instantiate_object are reported
 * through errno besides the return value.
 */
#include <Archivable.h>

#include <Message.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

constexpr const char* kClassField = "class";

// The C++ name of the object's class, as the archive names it.
std::string ClassNameOf(const BArchivable& object)
{
	// typeid on a polymorphic reference gives the type of the whole object, so the most derived
	// class is named even when the call comes from a base class's Archive.
	const char* mangled = typeid(object).name();
	int status = 0;
	// __cxa_demangle allocates the result with malloc, hence free as the deleter.
	std::unique_ptr<char, decltype(&std::free)> name(
		abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
	return status == 0 && name != nullptr ? std::string(name.get()) : std::string(mangled);
}

// The symbol of ClassName::Instantiate(BMessage*), "A::B" as nested names.
std::string InstantiateSymbol(const char* className)
{
	std::string symbol = "_ZN";
	std::string name = className;
	size_t at = 0;
	// The test is <= so that a trailing "::" is seen as an empty part and refused: for "A::", at
	// becomes 3, equal to the size. An empty name fails the same way.
	while (at <= name.size()) {
		size_t end = name.find("::", at);
		if (end == std::string::npos)
			end = name.size();
		const std::string part = name.substr(at, end - at);
		if (part.empty())
			return std::string();
		symbol += std::to_string(part.size()) + part;
		at = end + 2;
	}
	// "A::B" ends up as _ZN1A1B11InstantiateEP8BMessage: each part is preceded by its length, E
	// closes the nested name and P8BMessage is the parameter.
	return symbol + "11InstantiateEP8BMessage";
}

}  // namespace

BArchivable::BArchivable() = default;

BArchivable::BArchivable(BMessage*) {}

BArchivable::~BArchivable() = default;

status_t BArchivable::Archive(BMessage* into, bool) const
{
	if (into == nullptr)
		return B_BAD_VALUE;
	const std::string name = ClassNameOf(*this);
	// Archive may be called more than once on a message, so a name already there is not added
	// again.
	for (int32 i = 0; const char* present = into->FindString(kClassField, i); i++) {
		if (name == present)
			return B_OK;
	}
	return into->AddString(kClassField, name.c_str());
}

BArchivable* BArchivable::Instantiate(BMessage*)
{
	// BArchivable itself holds nothing worth making again.
	return nullptr;
}

status_t BArchivable::Perform(perform_code, void*)
{
	return B_ERROR;
}

instantiation_func find_instantiation_func(const char* className, const char*)
{
	return find_instantiation_func(className);
}

instantiation_func find_instantiation_func(const char* className)
{
	if (className == nullptr)
		return nullptr;
	const std::string symbol = InstantiateSymbol(className);
	if (symbol.empty())
		return nullptr;
	// The symbol holds no return type, so the cast relies on Instantiate being static and
	// returning a BArchivable*.
	return reinterpret_cast<instantiation_func>(dlsym(RTLD_DEFAULT, symbol.c_str()));
}

instantiation_func find_instantiation_func(BMessage* archive)
{
	if (archive == nullptr)
		return nullptr;
	return find_instantiation_func(archive->FindString(kClassField));
}

bool validate_instantiation(BMessage* from, const char* className)
{
	if (from != nullptr && className != nullptr) {
		for (int32 i = 0; const char* name = from->FindString(kClassField, i); i++) {
			if (strcmp(name, className) == 0)
				return true;
		}
	}
	errno = B_MISMATCHED_VALUES;
	return false;
}

BArchivable* instantiate_object(BMessage* from, image_id* id)
{
	// The lookup covers only what is already loaded, so id gets B_BAD_IMAGE_ID on success as well.
	if (id != nullptr)
		*id = B_BAD_IMAGE_ID;
	instantiation_func instantiate = find_instantiation_func(from);
	if (instantiate == nullptr) {
		errno = B_BAD_VALUE;
		return nullptr;
	}
	return instantiate(from);
}

BArchivable* instantiate_object(BMessage* from)
{
	return instantiate_object(from, nullptr);
}
