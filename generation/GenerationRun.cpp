#include "GenerationRun.h"

#include <Entry.h>
#include <Path.h>

#include "ApplicationText.h"
#include "FileContent.h"
#include "MakefileText.h"
#include "ViewText.h"
#include "WindowText.h"

#include <map>
#include <string>

namespace {

BString WithExtension(const BString& baseName, const char* extension)
{
	BString name(baseName);
	name += extension;
	return name;
}

// What stands at a platform path, links followed and "/boot/home" mapped.
// Where the entry cannot be found, nothing: a file that appears there later
// is then never replaced.
FileIdentity IdentityAt(const BString& path)
{
	BPath host;
	if (BEntry(path.String(), true).GetPath(&host) != B_OK)
		return FileIdentity();
	return FileIdentity::Of(host.Path());
}

}  // namespace

GenerationRun::GenerationRun(const ProjectSettings& settings)
	: fSettings(settings)
{
}

void GenerationRun::Run()
{
	// The single generators do not reset, so their results add up until this is called.
	Reset();
	_Write(_AllFiles());
}

void GenerationRun::Reset()
{
	fWriter.Reset();
}

std::vector<GenerationRun::Generator> GenerationRun::Generators() const
{
	std::vector<Generator> generators = {Generator::kApplication};
	if (fSettings.GenerateWindow)
		generators.push_back(Generator::kWindow);
	if (fSettings.GenerateView)
		generators.push_back(Generator::kView);
	generators.push_back(Generator::kMakefile);
	return generators;
}

void GenerationRun::Write(Generator generator)
{
	_Write(_FilesOf(generator));
}

std::vector<BString> GenerationRun::FilesToReplace()
{
	// A name written twice ends with the later text, so that is the one to
	// compare with.
	std::vector<BString> order;
	std::map<std::string, BString> last;
	for (const File& file : _AllFiles()) {
		if (last.insert_or_assign(std::string(file.name.View()), file.text(fSettings)).second)
			order.push_back(file.name);
	}

	fSeen.clear();
	std::vector<BString> changed;
	for (const BString& name : order) {
		BString path(fSettings.ProjectPath);
		path += "/";
		path += name;
		// Seen before it is read: a change while it is read shows as
		// another file later.
		fSeen[std::string(name.View())] = IdentityAt(path);
		if (ContentAt(path.String(), last[std::string(name.View())]) == FileContent::kOtherContent)
			changed.push_back(name);
	}
	return changed;
}

std::vector<GenerationRun::File> GenerationRun::_FilesOf(Generator generator) const
{
	switch (generator) {
		case Generator::kApplication:
			return {{WithExtension(fSettings.AppFileName, ".cpp"), ApplicationSource},
				{WithExtension(fSettings.AppFileName, ".h"), ApplicationHeader}};
		case Generator::kWindow:
			return {{WithExtension(fSettings.WindowFileName, ".cpp"), WindowSource},
				{WithExtension(fSettings.WindowFileName, ".h"), WindowHeader}};
		case Generator::kView:
			return {{WithExtension(fSettings.ViewFileName, ".cpp"), ViewSource},
				{WithExtension(fSettings.ViewFileName, ".h"), ViewHeader}};
		case Generator::kMakefile:
			break;
	}
	return {{"makefile", MakefileText}};
}

std::vector<GenerationRun::File> GenerationRun::_AllFiles() const
{
	std::vector<File> files;
	for (Generator generator : Generators()) {
		std::vector<File> more = _FilesOf(generator);
		files.insert(files.end(), more.begin(), more.end());
	}
	return files;
}

void GenerationRun::_Write(const std::vector<File>& files)
{
	for (const File& file : files) {
		auto seen = fSeen.find(std::string(file.name.View()));
		fWriter.Write(
			fSettings.ProjectPath, file.name, [this, &file] { return file.text(fSettings); },
			seen != fSeen.end() ? &seen->second : nullptr);
	}
}
