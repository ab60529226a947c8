/*
 * Pairs each output file's name with the function that makes its text, and has the writer put them
 * in the project folder. The lists are built afresh from the settings at each call, so a changed
 * record takes effect the next time. Run and FilesToReplace both start from _AllFiles, which keeps
 * the forecast of replaced files in step with what is written.
 */
#include "GenerationRun.h"

#include <File.h>

#include "ApplicationText.h"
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

// Whether the platform path holds a regular file whose bytes are not
// exactly these. A file that cannot be read counts as different: replacing
// it would lose what it holds.
bool HoldsOtherContent(const BString& path, const BString& text)
{
	// The second argument follows links, so a link to a regular file is judged by the file it
	// leads to.
	BEntry entry(path.String(), true);
	if (entry.InitCheck() != B_OK || !entry.IsFile())
		return false;
	BFile file(path.String(), B_READ_ONLY);
	off_t size = 0;
	if (file.InitCheck() != B_OK || file.GetSize(&size) != B_OK)
		return true;
	// Differing sizes settle the matter without reading the file.
	if (size != off_t(text.Length()))
		return true;
	std::string content(size_t(size), '\0');
	// A short read counts as different content, just as an error does.
	if (file.Read(content.data(), content.size()) != ssize_t(content.size()))
		return true;
	return content != text.View();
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

std::vector<BString> GenerationRun::FilesToReplace() const
{
	// A name written twice ends with the later text, so that is the one to
	// compare with.
	std::vector<BString> order;
	std::map<std::string, BString> last;
	for (const File& file : _AllFiles()) {
		// The second value is true only when the name is new, so order keeps first appearances
		// while last keeps the latest text. If AppFileName and WindowFileName are both "Main",
		// Main.cpp is listed once, in the application's place, and compared with the window's
		// source.
		if (last.insert_or_assign(std::string(file.name.View()), file.text(fSettings)).second)
			order.push_back(file.name);
	}

	std::vector<BString> changed;
	for (const BString& name : order) {
		BString path(fSettings.ProjectPath);
		path += "/";
		path += name;
		// Each name in order was put into last by the loop above, so this lookup does not add an
		// empty entry.
		if (HoldsOtherContent(path, last[std::string(name.View())]))
			changed.push_back(name);
	}
	return changed;
}

std::vector<GenerationRun::File> GenerationRun::_ApplicationFiles() const
{
	// Only the function is stored; the text is made when _Write or FilesToReplace calls it.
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
	// The order here is the order of writing. Both flags give 2 + 2 + 2 + 1 = 7 files, neither
	// gives 3.
	std::vector<File> files = _ApplicationFiles();
	auto add = [&files](const std::vector<File>& more) {
		files.insert(files.end(), more.begin(), more.end());
	};
	// Each flag is tested by itself.
	if (fSettings.GenerateWindow)
		add(_WindowFiles());
	if (fSettings.GenerateView)
		add(_ViewFiles());
	add(_Makefile());
	return files;
}

void GenerationRun::_Write(const std::vector<File>& files)
{
	// No result is looked at between files, so a failure does not end the loop; Failed tells of it
	// afterwards.
	for (const File& file : files)
		fWriter.Write(
			fSettings.ProjectPath, file.name, [this, &file] { return file.text(fSettings); });
}
