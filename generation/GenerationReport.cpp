/*
 * Turns a finished generation run into lines of text for its user. The constructor that takes a
 * run copies its counts, maps the project folder to its host path and checks the settings for
 * values that a build would stumble over. AddTo and From carry those results through a BMessage,
 * so the receiver needs neither the run nor its settings. Lines builds the text only when asked,
 * because the development kit's folder is an argument and not part of the report.
 */
#include "GenerationReport.h"

#include <Entry.h>
#include <Message.h>
#include <Path.h>

#include "GenerationRun.h"
#include "OutputLine.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Searched from end to end, so the order does not matter. Spelled operators such as "and" belong
// here, as they cannot be names either; "final" and "override" are left out because C++ allows
// them as identifiers.
constexpr std::string_view kKeywords[] = {"alignas", "alignof", "and", "and_eq", "asm", "auto",
	"bitand", "bitor", "bool", "break", "case", "catch", "char", "char8_t", "char16_t", "char32_t",
	"class", "compl", "concept", "const", "const_cast", "consteval", "constexpr", "constinit",
	"continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do",
	"double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float",
	"for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
	"noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected",
	"public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof",
	"static", "static_assert", "static_cast", "struct", "switch", "template", "this",
	"thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned",
	"using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};

// Accepts ASCII letters, digits and underscores only: "Main_2" passes, while "2Main", "My::Main"
// and "class" do not. The test for an empty name has to come before name[0] is read.
bool IsIdentifier(std::string_view name)
{
	auto letter
		= [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
	auto digit = [](char c) { return c >= '0' && c <= '9'; };
	if (name.empty() || !letter(name[0]))
		return false;
	for (char c : name) {
		if (!letter(c) && !digit(c))
			return false;
	}
	return std::find(std::begin(kKeywords), std::end(kKeywords), name) == std::end(kKeywords);
}

BString Quoted(const BString& value)
{
	BString text("\"");
	text += value;
	text += "\"";
	return text;
}

void WarnAboutClass(std::vector<BString>& warnings, const char* field, const BString& name)
{
	if (IsIdentifier(name.View()))
		return;
	BString warning("warning: the ");
	warning += field;
	warning += " ";
	warning += Quoted(name);
	warning += " is not a C++ identifier";
	warnings.push_back(warning);
}

void WarnAboutFile(std::vector<BString>& warnings, const char* field, const BString& name)
{
	if (name.FindFirst("/") < 0)
		return;
	BString warning("warning: the ");
	warning += field;
	warning += " ";
	warning += Quoted(name);
	warning += " contains \"/\", which makes a path of it rather than a name";
	warnings.push_back(warning);
}

// The folder as this host names it, "/boot/home" mapped; the text itself
// when the host has no name for it.
BString HostFolder(const BString& projectPath)
{
	BEntry entry(projectPath.String());
	BPath path;
	if (entry.GetPath(&path) == B_OK && path.Path() != nullptr)
		return path.Path();
	return projectPath;
}

// The makefile builds the executable beside the project folder, as
// "../NAME": with the folder's own name, that is the folder itself, and the
// link cannot write it. The folder's name is taken as this host has it.
void WarnAboutExecutable(
	std::vector<BString>& warnings, const ProjectSettings& s, const BString& hostFolder)
{
	// Slashes at the end would leave an empty last component: "/work/Demo/" is cut to
	// "/work/Demo", which gives "Demo" below. The size test keeps a lone "/" from being emptied.
	std::string_view folder = hostFolder.View();
	while (folder.size() > 1 && folder.back() == '/')
		folder.remove_suffix(1);
	// Without any slash rfind returns npos, and adding 1 wraps it to 0, so the whole text is
	// compared.
	if (folder.substr(folder.rfind('/') + 1) != s.ExecutableName.View())
		return;
	BString warning("warning: the executable name ");
	warning << Quoted(s.ExecutableName) << " is the name of the project folder " << s.ProjectPath
			<< ": the makefile would build ../" << s.ExecutableName << ", which is that folder";
	warnings.push_back(warning);
}

// Only the values that reach a file are looked at.
std::vector<BString> WarningsFor(const ProjectSettings& s, const BString& hostFolder)
{
	// The order of these checks is the order in which the user reads the warnings.
	std::vector<BString> warnings;
	WarnAboutExecutable(warnings, s, hostFolder);
	WarnAboutClass(warnings, "application class name", s.AppClassName);
	WarnAboutFile(warnings, "application file name", s.AppFileName);
	if (s.GenerateWindow) {
		WarnAboutClass(warnings, "window class name", s.WindowClassName);
		WarnAboutFile(warnings, "window file name", s.WindowFileName);
	}
	if (s.GenerateView) {
		WarnAboutClass(warnings, "view class name", s.ViewClassName);
		WarnAboutFile(warnings, "view file name", s.ViewFileName);
	}
	return warnings;
}

// A folder as a shell takes it: quoted when it holds anything a shell would
// read as more than a plain word.
BString ShellWord(const char* text)
{
	// "~" is not in the list, so a folder that starts with it is quoted and the shell does not
	// expand it.
	std::string_view plain
		= "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./+-:@%,=";
	std::string_view word(text);
	// An empty text is quoted too, as '', since a shell would otherwise see no word at all.
	if (!word.empty() && word.find_first_not_of(plain) == std::string_view::npos)
		return text;
	BString quoted("'");
	for (char c : word) {
		// Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
		// added and the quoting opened again: it's becomes 'it'\''s'.
		if (c == '\'')
			quoted += "'\\''";
		else
			quoted += c;
	}
	quoted += "'";
	return quoted;
}

}  // namespace

GenerationReport::GenerationReport()
	: fFilesWritten(0),
	  fFailed(false)
{
}

// WarningsFor reads fFolder, which works because members are initialised in the order of their
// declaration; fFolder must stay declared before fWarnings.
GenerationReport::GenerationReport(const GenerationRun& run)
	: fFilesWritten(run.FilesWritten()),
	  fFailed(run.Failed()),
	  fFolder(HostFolder(run.Settings().ProjectPath)),
	  fWarnings(WarningsFor(run.Settings(), fFolder))
{
}

// The field names must match those in From. The warnings share one name and are told apart by
// their index, which keeps their order.
void GenerationReport::AddTo(BMessage* message) const
{
	message->AddInt32("written", fFilesWritten);
	message->AddBool("failed", fFailed);
	message->AddString("folder", fFolder);
	for (const BString& warning : fWarnings)
		message->AddString("warning", warning);
}

GenerationReport GenerationReport::From(const BMessage* message)
{
	GenerationReport report;
	message->FindInt32("written", &report.fFilesWritten);
	message->FindBool("failed", &report.fFailed);
	message->FindString("folder", &report.fFolder);
	BString warning;
	// No count is sent: the first index without a warning ends the loop.
	for (int32 i = 0; message->FindString("warning", i, &warning) == B_OK; i++)
		report.fWarnings.push_back(warning);
	return report;
}

// Warnings come first. The line with the build command appears only when a file was written, even
// if the run failed later; with no files and no warnings the result is empty.
std::vector<BString> GenerationReport::Lines(const char* kitFolder) const
{
	std::vector<BString> lines = fWarnings;
	if (fFilesWritten > 0) {
		BString line(std::to_string(fFilesWritten).c_str());
		line += fFilesWritten == 1 ? " file in " : " files in ";
		line += fFolder;
		line += "; build with: make BUILDHOME=";
		// With 3 files this reads, for example, "3 files in /work/Demo; build with: make
		// BUILDHOME=/opt/kit". The placeholder bypasses ShellWord, which would put quotes around
		// it.
		line += kitFolder != nullptr && kitFolder[0] != '\0' ? ShellWord(kitFolder)
															 : BString("<the development kit>");
		lines.push_back(line);
	}
	return lines;
}

void GenerationReport::Print(const char* kitFolder) const
{
	for (const BString& line : Lines(kitFolder))
		PrintReport(line);
}
