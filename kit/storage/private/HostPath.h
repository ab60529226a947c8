#pragma once
// Platform paths and host paths. The platform keeps the user's files under
// "/boot/home"; on this host they live in the user's home folder, so every
// file-system call of the storage classes passes its path through HostPath.
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

// The user's home folder: $HOME when set and not empty, else the password
// database entry of the real user id; empty when there is neither.
std::string HomeFolder();

// The host's folder for temporary files: $TMPDIR when it is an absolute
// path, else "/tmp". The platform's own temporary folders have no place
// under "/boot/home", so they are this one.
std::string TemporaryFolder();

// "/boot/home" and every path below it are the same path under HomeFolder();
// every other path, relative ones included, is returned as it stands. The
// leading "/boot/home" is read as the file system reads a path (repeated
// slashes and "." are nothing); what follows it is kept as written, so that
// ".." in it means what the file system says. With no home folder to be
// found, platform paths stay as they are too.
std::string HostPath(const char* platformPath);

// Lexical normalisation of an absolute path: repeated slashes collapse, "."
// goes, ".." takes away the component before it (and stays at "/" at the top)
// and a trailing slash goes. The entries named need not exist.
std::string NormalizedPath(const std::string& absolutePath);

// Whether a path text must be normalised even when nobody asks: it is
// relative, or has a "." or ".." component.
bool NeedsNormalizing(const char* text);

// Normalisation against the file system, as the platform's BPath does it:
// "." goes, symbolic links among the folders are followed before a ".."
// after them takes one away, and every folder must exist (the leaf need
// not, and a leaf that is a link stays the link). B_ENTRY_NOT_FOUND for a
// folder that is not there, B_NOT_A_DIRECTORY for one that is a file,
// B_LINK_LIMIT for links that go round. "/boot" and "/boot/home" are
// folders, as on the platform.
status_t ResolvedPath(const std::string& absolutePath, std::string* resolved);

// Makes a path text absolute against the working folder. Fails with the
// error of getcwd when the working folder has no name any more.
status_t AbsolutePath(const char* text, std::string* absolute);

}  // namespace BPrivate
