#pragma once
// DevkitProject: a project folder inside a temporary folder of its own,
// built with the development kit's makefile-engine as a user would, by
// running make in the project folder. A program named "../X", as generated
// makefiles name it, lands in the temporary folder beside the project. Both
// folders are removed afterwards.
#include <set>
#include <string>
#include <vector>

#include "ProjectSettings.h"
#include "RunCommand.h"
#include "TemporaryFolder.h"

class DevkitProject {
public:
	explicit DevkitProject(const std::string& projectName = "Project1");

	// The development kit that the build lays out.
	static std::string DevkitHome();

	const std::string& Root() const { return fRoot.Path(); }
	const std::string& Folder() const { return fFolder; }
	std::string Path(const std::string& name) const { return fFolder + "/" + name; }
	bool Exists(const std::string& name) const;

	void Write(const std::string& name, const std::string& text) const;
	std::string Read(const std::string& name) const;
	// Runs the wizard's generation with these settings (with ProjectPath set
	// to the project folder), on a wizard window that is never shown.
	void Generate(ProjectSettings settings) const;

	// Makes the file newer than everything built from it, as an edit would.
	void Touch(const std::string& name) const;

	// Runs make in the project folder with BUILDHOME set to `buildHome`, or
	// with no BUILDHOME at all when it is empty. make runs in the C locale
	// and without the caller's make and compiler variables, so that its
	// output is what the makefile alone asks for.
	CommandResult Make(
		const std::string& arguments = "", const std::string& buildHome = DevkitHome()) const;

	// The compiler's and linker's warnings in a build's output, each as
	// "<file name>: <message>" without the line and column.
	static std::vector<std::string> Warnings(const std::string& output);
	// The sources that a build's output compiled.
	static std::set<std::string> Compiled(const std::string& output);
	// Whether the build's output links a program.
	static bool Linked(const std::string& output);

	// Names or messages in sorted order, one a line, for comparisons that
	// print both sides readably.
	static std::string Listed(std::vector<std::string> lines);
	static std::string Listed(const std::set<std::string>& lines);

	// The folder the engine puts objects in, e.g. "obj.x86_64".
	static std::string ObjectFolder();

private:
	DevkitProject(const DevkitProject&) = delete;
	DevkitProject& operator=(const DevkitProject&) = delete;

	TemporaryFolder fRoot{"trellwick-devkit"};
	std::string fFolder;
};
