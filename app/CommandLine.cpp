/*
 * Turns the program's arguments into an action, a settings record and a force flag, or into a
 * problem text. One table ties each text option to a field of the record, and parsing, the check
 * for empty values and the help text all walk it, so a new row reaches all three. The constructor
 * does the whole parse in one pass and stops at the first refusal or request for help or version.
 * Callers look at the action first, because after such a stop the settings may be only partly
 * filled.
 */
#include "CommandLine.h"

#include <algorithm>
#include <string_view>

namespace {

// When the pages refuse a field left empty.
enum class Required {
	kAlways,
	kWithWindow,  // on the window page, which only a run with a window shows
	kNever,
};

// The field is a pointer to member, so one row works on whichever record is at hand: fSettings
// while parsing and checking, a default record in Usage.
struct TextOption {
	const char* name;
	BString ProjectSettings::*field;
	const char* help;
	Required required;
};

// In the order of the pages and of their checks.
const TextOption kTextOptions[] = {
	{"--project-path", &ProjectSettings::ProjectPath, "the project folder", Required::kAlways},
	{"--executable-name", &ProjectSettings::ExecutableName, "the program the makefile builds",
		Required::kAlways},
	{"--project-name", &ProjectSettings::ProjectName, "the project's name", Required::kAlways},
	{"--app-class", &ProjectSettings::AppClassName, "the application class", Required::kAlways},
	{"--app-file", &ProjectSettings::AppFileName, "its file name, without .cpp or .h",
		Required::kAlways},
	{"--app-signature", &ProjectSettings::AppSignature, "its signature", Required::kNever},
	{"--window-class", &ProjectSettings::WindowClassName, "the window class",
		Required::kWithWindow},
	{"--window-title", &ProjectSettings::WindowTitle, "the window's title", Required::kWithWindow},
	{"--window-file", &ProjectSettings::WindowFileName, "its file name, without .cpp or .h",
		Required::kWithWindow},
	{"--view-class", &ProjectSettings::ViewClassName, "the view class", Required::kNever},
	{"--view-file", &ProjectSettings::ViewFileName, "its file name, without .cpp or .h",
		Required::kNever},
};

// Compares whole names, so "--app" matches no row; nullptr sends the caller on to the flags.
const TextOption* FindTextOption(std::string_view name)
{
	for (const TextOption& option : kTextOptions) {
		if (name == option.name)
			return &option;
	}
	return nullptr;
}

}  // namespace

CommandLine::CommandLine(int count, const char* const* arguments)
	: fAction(kRunWizard),
	  fForce(false)
{
	bool help = false;
	bool version = false;
	bool withoutInput = false;
	bool noWindow = false;
	bool noView = false;
	bool optionsEnded = false;
	for (int i = 0; i < count; i++) {
		const std::string_view argument = arguments[i];
		if (argument == "--" && !optionsEnded) {
			optionsEnded = true;
			continue;
		}
		// The program takes no operands, so nothing may follow "--".
		if (optionsEnded || !argument.starts_with("-")) {
			_Refuse("unexpected argument '" + std::string(argument) + "'");
			return;
		}
		// Only the first equals sign splits: "--window-title=a=b" gives the name "--window-title"
		// and the value "a=b". Without one, find returns npos and substr keeps the whole argument
		// as the name.
		const size_t equals = argument.find('=');
		const std::string_view name = argument.substr(0, equals);
		const bool hasValue = equals != std::string_view::npos;

		if (const TextOption* option = FindTextOption(name)) {
			const char* value = nullptr;
			// A separate value is the next argument whatever it looks like, so "--project-name
			// --force" names the project "--force" and sets no flag. The increment of i keeps the
			// loop from reading the value again as an option.
			if (hasValue)
				value = arguments[i] + equals + 1;
			else if (i + 1 < count)
				value = arguments[++i];
			else {
				_Refuse("option '" + std::string(name) + "' needs a value");
				return;
			}
			// A repeated option overwrites the earlier value, so the last one wins.
			fSettings.*(option->field) = value;
			continue;
		}

		bool* flag = nullptr;
		if (name == "--help" || name == "-h")
			flag = &help;
		else if (name == "--version" || name == "-V")
			flag = &version;
		else if (name == "--no-window")
			flag = &noWindow;
		else if (name == "--no-view")
			flag = &noView;
		else if (name == "--no-input")
			flag = &withoutInput;
		else if (name == "--force")
			flag = &fForce;
		else {
			_Refuse("unknown option '" + std::string(name) + "'");
			return;
		}
		if (hasValue) {
			_Refuse("option '" + std::string(name) + "' takes no value");
			return;
		}
		*flag = true;
		// What follows does not matter then.
		if (help || version) {
			// Arguments are judged from left to right: "--help --bogus" shows the help, while
			// "--bogus --help" is refused before the help is seen.
			fAction = help ? kShowHelp : kShowVersion;
			return;
		}
	}
	// Tested after the loop, so that "--force --no-input" and "--no-input --force" are equally
	// accepted.
	if (fForce && !withoutInput) {
		_Refuse("option '--force' is for runs with '--no-input'");
		return;
	}
	// A view needs a window, as on the project page.
	if (noWindow)
		fSettings.GenerateWindow = false;
	if (noWindow || noView)
		fSettings.GenerateView = false;
	fAction = withoutInput ? kRunWithoutInput : kRunWizard;
}

const char* CommandLine::EmptyRequiredOption() const
{
	for (const TextOption& option : kTextOptions) {
		const bool checked = option.required == Required::kAlways
			|| (option.required == Required::kWithWindow && fSettings.GenerateWindow);
		// With --no-window an empty window title passes, since GenerateWindow is then false.
		if (checked && (fSettings.*(option.field)).IsEmpty())
			return option.name;
	}
	return nullptr;
}

std::string CommandLine::Usage()
{
	const ProjectSettings defaults;
	std::string usage = "Usage: trellwick [OPTION]...\n"
						"Writes the skeleton of a new application project: a wizard of five pages "
						"asks\nfor the folder, the classes and their names, each page filled from "
						"the options.\n\n";
	for (const TextOption& option : kTextOptions) {
		std::string line = "  " + std::string(option.name) + " TEXT";
		// Pads the option to 26 columns: "  --app-file TEXT" has 17 characters and gets 9 spaces.
		// A name too long for the column still gets one space before its help.
		line.resize(std::max<size_t>(line.size() + 1, 26), ' ');
		line += option.help;
		line += " (\"";
		line += (defaults.*(option.field)).String();
		line += "\")\n";
		usage += line;
	}
	usage += "  --no-window             no window class, and so no view class\n"
			 "  --no-view               no view class\n"
			 "  --no-input              no pages, no terminal: check the values as the pages\n"
			 "                          do, make the folder and write the files\n"
			 "  --force                 with --no-input, replace files holding other content\n"
			 "  -h, --help              show this text\n"
			 "  -V, --version           show the version\n\n"
			 "An option's value may also follow an equals sign (--window-title=Main), and is\n"
			 "taken as it stands, empty too. Paths under /boot/home are in your home folder.\n"
			 "Options are given whole and one at a time: long ones are not abbreviated and\n"
			 "short ones not bundled (-h -V, not -hV). \"--\" ends the options.\n\n"
			 "Exit status: 0 when every file was written; 1 when a file or the folder could\n"
			 "not be written, or files would be replaced without --force; 2 when arguments or\n"
			 "an empty value are refused.\n";
	return usage;
}

// Only records the refusal; the constructor must return right after it, or its last line would
// overwrite the action.
void CommandLine::_Refuse(const std::string& problem)
{
	fAction = kRefuse;
	fProblem = problem;
}
