#include "GenerationRun.h"

#include "ApplicationText.h"
#include "MakefileText.h"
#include "ViewText.h"
#include "WindowText.h"

namespace {

BString WithExtension(const BString& baseName, const char* extension)
{
	BString name(baseName);
	name += extension;
	return name;
}

}  // namespace

GenerationRun::GenerationRun(const ProjectSettings& settings)
	: fSettings(settings)
{
}

void GenerationRun::Run()
{
	Reset();
	_Write(_AllFiles());
}

void GenerationRun::Reset()
{
	fWriter.Reset();
}

void GenerationRun::WriteApplicationFiles()
{
	_Write(_ApplicationFiles());
}

void GenerationRun::WriteWindowFiles()
{
	_Write(_WindowFiles());
}

void GenerationRun::WriteViewFiles()
{
	_Write(_ViewFiles());
}

void GenerationRun::WriteMakefile()
{
	_Write(_Makefile());
}

std::vector<GenerationRun::File> GenerationRun::_ApplicationFiles() const
{
	return {{WithExtension(fSettings.AppFileName, ".cpp"), ApplicationSource},
		{WithExtension(fSettings.AppFileName, ".h"), ApplicationHeader}};
}

std::vector<GenerationRun::File> GenerationRun::_WindowFiles() const
{
	return {{WithExtension(fSettings.WindowFileName, ".cpp"), WindowSource},
		{WithExtension(fSettings.WindowFileName, ".h"), WindowHeader}};
}

std::vector<GenerationRun::File> GenerationRun::_ViewFiles() const
{
	return {{WithExtension(fSettings.ViewFileName, ".cpp"), ViewSource},
		{WithExtension(fSettings.ViewFileName, ".h"), ViewHeader}};
}

std::vector<GenerationRun::File> GenerationRun::_Makefile() const
{
	return {{"makefile", MakefileText}};
}

std::vector<GenerationRun::File> GenerationRun::_AllFiles() const
{
	// Each flag is tested by itself.
	std::vector<File> files = _ApplicationFiles();
	if (fSettings.GenerateWindow) {
		for (File& file : _WindowFiles())
			files.push_back(file);
	}
	if (fSettings.GenerateView) {
		for (File& file : _ViewFiles())
			files.push_back(file);
	}
	for (File& file : _Makefile())
		files.push_back(file);
	return files;
}

void GenerationRun::_Write(const std::vector<File>& files)
{
	for (const File& file : files)
		fWriter.Write(
			fSettings.ProjectPath, file.name, [this, &file] { return file.text(fSettings); });
}
