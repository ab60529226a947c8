/*
 * Checks the spelling of MIME types and keeps what the user's database says of them as attributes
 * of one file or folder per type. SetTo copies a type only once the static IsValid passes it; the
 * database methods work from that copy, fType, which is null while the object is unset.
 * DatabasePath builds the path anew at each call, so nothing of the database is cached.
 * Descriptions and the preferred application go through _Read and _Write, and the first write
 * installs the type.
 */
#include "Mime.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <FindDirectory.h>
#include <Node.h>
#include <Path.h>

#include "TypeAttributes.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

using namespace BPrivate;

namespace {

constexpr char kShortDescription[] = "META:S:DESC";
constexpr char kLongDescription[] = "META:L:DESC";
constexpr char kPreferredApp[] = "META:PREF_APP";
// Counts the null, so callers' buffers need this many bytes and a description may have one fewer.
constexpr size_t kDescriptionLength = B_MIME_TYPE_LENGTH;

// The type's file in the database (a supertype's is a folder).
std::string DatabasePath(const char* type)
{
	BPath settings;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &settings) != B_OK)
		return "";
	std::string path = std::string(settings.Path()) + "/beos_mime/";
	// Types are compared without regard to case, so "Text/Plain" and "text/plain" must reach the
	// same file.
	for (const char* c = type; *c != '\0'; c++)
		path += char(tolower(static_cast<unsigned char>(*c)));
	return path;
}

}  // namespace

BMimeType::BMimeType()
	: fType(nullptr),
	  fStatus(B_NO_INIT)
{
}

BMimeType::BMimeType(const char* mimeType)
	: BMimeType()
{
	SetTo(mimeType);
}

BMimeType::~BMimeType()
{
	Unset();
}

status_t BMimeType::SetTo(const char* mimeType)
{
	Unset();
	if (!IsValid(mimeType))
		return fStatus = B_BAD_VALUE;
	fType = strdup(mimeType);
	return fStatus = B_OK;
}

void BMimeType::Unset()
{
	free(fType);
	fType = nullptr;
	fStatus = B_NO_INIT;
}

status_t BMimeType::InitCheck() const
{
	return fStatus;
}

const char* BMimeType::Type() const
{
	return fType;
}

bool BMimeType::IsValid() const
{
	return fStatus == B_OK;
}

bool BMimeType::IsValid(const char* mimeType)
{
	if (mimeType == nullptr || *mimeType == '\0' || strlen(mimeType) >= B_MIME_TYPE_LENGTH)
		return false;
	// The count reaches 2 at the second slash of "a/b/c", which fails; "text" passes with none.
	int slashes = 0;
	for (const char* c = mimeType; *c != '\0'; c++) {
		unsigned char u = static_cast<unsigned char>(*c);
		if (u == '/') {
			// Neither first nor last, and only once.
			if (c == mimeType || c[1] == '\0' || ++slashes > 1)
				return false;
		} else if (u <= ' ' || u >= 127 || strchr("()<>@,;:\\\"[]?=", u) != nullptr) {
			return false;
		}
	}
	return true;
}

bool BMimeType::IsSupertypeOnly() const
{
	return fType != nullptr && strchr(fType, '/') == nullptr;
}

status_t BMimeType::GetSupertype(BMimeType* supertype) const
{
	if (supertype == nullptr)
		return B_BAD_VALUE;
	if (fType == nullptr)
		return B_NO_INIT;
	if (IsSupertypeOnly())
		return B_BAD_VALUE;
	// The part before the slash, "text" of "text/plain". It is a copy, so supertype may be this
	// very object, whose fType SetTo frees.
	std::string super(fType, strchr(fType, '/'));
	return supertype->SetTo(super.c_str());
}

bool BMimeType::operator==(const BMimeType& type) const
{
	return *this == type.Type();
}

bool BMimeType::operator==(const char* type) const
{
	// Two unset types are equal; an unset one equals no set one.
	if (fType == nullptr || type == nullptr)
		return fType == nullptr && type == nullptr;
	return strcasecmp(fType, type) == 0;
}

bool BMimeType::Contains(const BMimeType* type) const
{
	if (type == nullptr || fType == nullptr || type->Type() == nullptr)
		return false;
	if (*this == *type)
		return true;
	// A supertype holds its subtypes, not the reverse: "text" contains "text/plain", while
	// "text/plain" contains only itself.
	BMimeType super;
	return IsSupertypeOnly() && type->GetSupertype(&super) == B_OK && *this == super;
}

bool BMimeType::IsInstalled() const
{
	return fType != nullptr && BEntry(DatabasePath(fType).c_str()).Exists();
}

status_t BMimeType::Install()
{
	if (fType == nullptr)
		return B_NO_INIT;
	if (IsInstalled())
		return B_FILE_EXISTS;
	std::string path = DatabasePath(fType);
	if (path.empty())
		return B_ERROR;
	if (IsSupertypeOnly())
		return create_directory(path.c_str(), 0755);
	// The folder must exist before the file can be created in it; installing "text/plain" may thus
	// install "text" too.
	std::string folder = path.substr(0, path.rfind('/'));
	status_t status = create_directory(folder.c_str(), 0755);
	if (status != B_OK)
		return status;
	// Fails if the file has appeared since IsInstalled looked, rather than taking over that entry.
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	if (file.InitCheck() != B_OK)
		return file.InitCheck();
	// The path has lost the type's case; this attribute keeps it as SetTo was given it.
	return WriteTextAttribute(&file, "META:TYPE", fType, B_MIME_TYPE_LENGTH);
}

status_t BMimeType::Delete()
{
	if (fType == nullptr)
		return B_NO_INIT;
	if (!IsInstalled())
		return B_ENTRY_NOT_FOUND;
	BEntry entry(DatabasePath(fType).c_str());
	return entry.Remove();
}

status_t BMimeType::_Read(const char* attribute, char* text, size_t size) const
{
	if (fType == nullptr)
		return B_NO_INIT;
	BNode node(DatabasePath(fType).c_str());
	if (node.InitCheck() != B_OK)
		return B_ENTRY_NOT_FOUND;
	return ReadTextAttribute(&node, attribute, text, size);
}

status_t BMimeType::_Write(const char* attribute, const char* text, size_t limit)
{
	if (fType == nullptr)
		return B_NO_INIT;
	if (!IsInstalled()) {
		status_t status = Install();
		if (status != B_OK)
			return status;
	}
	BNode node(DatabasePath(fType).c_str());
	if (node.InitCheck() != B_OK)
		return node.InitCheck();
	return WriteTextAttribute(&node, attribute, text, limit);
}

status_t BMimeType::GetShortDescription(char* description) const
{
	return _Read(kShortDescription, description, kDescriptionLength);
}

status_t BMimeType::SetShortDescription(const char* description)
{
	return _Write(kShortDescription, description, kDescriptionLength);
}

status_t BMimeType::GetLongDescription(char* description) const
{
	return _Read(kLongDescription, description, kDescriptionLength);
}

status_t BMimeType::SetLongDescription(const char* description)
{
	return _Write(kLongDescription, description, kDescriptionLength);
}

// The verb is not looked at: a type has one preferred application.
status_t BMimeType::GetPreferredApp(char* signature, app_verb) const
{
	return _Read(kPreferredApp, signature, B_MIME_TYPE_LENGTH);
}

status_t BMimeType::SetPreferredApp(const char* signature, app_verb)
{
	// A signature is itself a MIME type. Null and empty ones pass, since WriteTextAttribute takes
	// them as a request to remove the attribute.
	if (signature != nullptr && *signature != '\0' && !IsValid(signature))
		return B_BAD_VALUE;
	return _Write(kPreferredApp, signature, B_MIME_TYPE_LENGTH);
}
