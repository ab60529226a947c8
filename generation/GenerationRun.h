#pragma once
// GenerationRun: the generators and the run that calls them, from a
// ProjectSettings record alone. The run writes, by the output-file protocol
// (ProjectFileWriter), the application class files, the window class files
// when GenerateWindow is set, the view class files when GenerateView is set,
// and the makefile, in that order. It neither creates the project folder
// nor asks anything: whoever starts it does both first.
#include <String.h>

#include "ProjectFileWriter.h"
#include "ProjectSettings.h"

#include <map>
#include <string>
#include <vector>

class GenerationRun {
public:
	// The run reads this record whenever it writes; the caller keeps it
	// alive and may change it between runs.
	explicit GenerationRun(const ProjectSettings& settings);

	// The whole run, from a clean start.
	void Run();
	// Forgets what an earlier run wrote and whether it failed.
	void Reset();

	enum class Generator { kApplication, kWindow, kView, kMakefile };
	// The generators of a run, in the order they run: the application's,
	// the window's when GenerateWindow is set, the view's when GenerateView
	// is set (each flag tested by itself), the makefile.
	std::vector<Generator> Generators() const;
	// One generator on its own: its files, source first, then header.
	void Write(Generator generator);

	bool Failed() const { return fWriter.Failed(); }
	int32 FilesWritten() const { return fWriter.FilesWritten(); }
	const ProjectSettings& Settings() const { return fSettings; }

	// The files of the run that exist already and would end up with other
	// content: their names, once each, in the order the run first writes
	// them. Only regular files count (links are followed); anything else in
	// the way fails as the run writes it. The run remembers what it saw at
	// each of its files, and the runs that follow replace only that: a file
	// that another program made or changed since is kept, and reported.
	std::vector<BString> FilesToReplace();

private:
	struct File {
		BString name;
		BString (*text)(const ProjectSettings&);
	};

	std::vector<File> _FilesOf(Generator generator) const;
	// Every file of a run, in order.
	std::vector<File> _AllFiles() const;
	void _Write(const std::vector<File>& files);

	const ProjectSettings& fSettings;
	ProjectFileWriter fWriter;
	// What FilesToReplace saw at each file, by name.
	std::map<std::string, FileIdentity> fSeen;
};
