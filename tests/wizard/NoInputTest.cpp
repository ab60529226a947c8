// A run without pages (--no-input) against the wizard given the same
// values: the same lines on standard output, the same reports on standard
// error, the same files and the same exit status; where the wizard would
// ask or refuse, the run refuses.
#include "DevelopmentKit.h"
#include "OpenAlert.h"
#include "ProgramRun.h"
#include "WizardFixture.h"

#include <functional>
#include <map>

namespace wizardtest {
namespace {

// Every regular file below a folder, with its content.
using Snapshot = std::map<std::string, std::string>;

// Keys are paths relative to the folder, so snapshots of one home taken at different times compare
// entry by entry. Folders leave no entry: a run that makes an empty project folder gives the same
// snapshot as before.
Snapshot SnapshotOf(const std::string& folder)
{
	Snapshot files;
	// With an error code, a folder that cannot be opened gives an empty map instead of an
	// exception.
	std::error_code error;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
		if (!entry.is_regular_file())
			continue;
		std::ifstream in(entry.path(), std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		files[std::filesystem::relative(entry.path(), folder).string()] = text.str();
	}
	return files;
}

// Ties an option to the record's member and the wizard's control for the same value. The control
// is a function because the table is built before the test object that holds the pages.
struct TextField {
	const char* option;
	BString ProjectSettings::*field;
	std::function<BTextControl*(WizardTest&)> control;
};

// Both runs read this table: ArgumentsFor for the options, RunWizard for the controls. A text
// value missing here would stay at its default in both, and a case that changes it would compare
// two default runs.
const TextField kTextFields[] = {
	{"--project-path", &ProjectSettings::ProjectPath,
		[](WizardTest& t) { return t.fProject->mPathControl; }},
	{"--executable-name", &ProjectSettings::ExecutableName,
		[](WizardTest& t) { return t.fProject->mExecNameControl; }},
	{"--project-name", &ProjectSettings::ProjectName,
		[](WizardTest& t) { return t.fProject->mProjNameControl; }},
	{"--app-class", &ProjectSettings::AppClassName,
		[](WizardTest& t) { return t.fAppPage->mClassNameControl; }},
	{"--app-file", &ProjectSettings::AppFileName,
		[](WizardTest& t) { return t.fAppPage->mFileNameControl; }},
	{"--app-signature", &ProjectSettings::AppSignature,
		[](WizardTest& t) { return t.fAppPage->mAppSigControl; }},
	{"--window-class", &ProjectSettings::WindowClassName,
		[](WizardTest& t) { return t.fWindowPage->mClassNameControl; }},
	{"--window-title", &ProjectSettings::WindowTitle,
		[](WizardTest& t) { return t.fWindowPage->mWindowTitleControl; }},
	{"--window-file", &ProjectSettings::WindowFileName,
		[](WizardTest& t) { return t.fWindowPage->mFileNameControl; }},
	{"--view-class", &ProjectSettings::ViewClassName,
		[](WizardTest& t) { return t.fViewPage->mClassNameControl; }},
	{"--view-file", &ProjectSettings::ViewFileName,
		[](WizardTest& t) { return t.fViewPage->mFileNameControl; }},
};

// How the wizard's last step goes.
enum class Ending {
	// The application quits by itself, which includes a run where a file could not be written: the
	// status tells the two apart.
	kFinishes,
	kAsksAndCancels,
	kAsksAndReplaces,
	kRefusesEmptyField,  // the alert, on the page whose Next is the last code
	kRefusesFolder,      // the folder alert, on the project page
};

struct NoInputCase {
	const char* name;
	// Changes a record that starts from the defaults; the changed record feeds both runs.
	std::function<void(ProjectSettings&)> adjust;
	// Makes the situation in the home folder, before either run.
	std::function<void(const std::string& home)> prepare;
	// Picks the steps RunWizard takes and which parts of the two outcomes must agree.
	Ending ending;
	// The status of the run without pages. The wizard's is compared with it where the wizard ends
	// too, that is for kFinishes and kAsksAndReplaces.
	int status;
	// What the run without pages says on standard error; "<folder>" stands
	// for the project folder on this host, "<kit>" for the development kit
	// beside the program.
	std::vector<std::string> errors;
	std::vector<std::string> extra = {};  // arguments after the record's
	// Each value after a space, not after "=".
	bool spaced = false;
};

// The arguments that give the record: only what differs from the defaults.
std::vector<std::string> ArgumentsFor(const ProjectSettings& settings, bool spaced)
{
	const ProjectSettings defaults;
	std::vector<std::string> arguments = {"--no-input"};
	for (const TextField& field : kTextFields) {
		const BString& value = settings.*(field.field);
		// Skipping equal values leaves the program's own defaults to be tested: the record of
		// WindowOnly gives just --no-input and --no-view.
		if (value == defaults.*(field.field))
			continue;
		// Spaced, a value is an argument of its own, so the project name "--no-view" must be read
		// as a value and not as the option. Otherwise an empty title becomes "--window-title=".
		if (spaced) {
			arguments.push_back(field.option);
			arguments.push_back(value.String());
		} else {
			arguments.push_back(std::string(field.option) + "=" + value.String());
		}
	}
	// --no-window clears the view as well, so one option is enough. A record with a view but no
	// window cannot be given this way, so a case that clears the window clears both.
	if (!settings.GenerateWindow)
		arguments.push_back("--no-window");
	else if (!settings.GenerateView)
		arguments.push_back("--no-view");
	return arguments;
}

void Nothing(const std::string&) {}

// Puts a file with other content where the default record writes App.cpp, which is what makes the
// wizard ask and the run without --force refuse.
void OldApplicationSource(const std::string& home)
{
	std::filesystem::create_directories(home + "/develop/Project1");
	std::ofstream(home + "/develop/Project1/App.cpp") << "old\n";
}

// Seven files are the .cpp and .h of application, window and view, and the makefile. Without the
// view 5 are left, without the window too 3.
const char* const kSeven = "trellwick: 7 files in <folder>; build with: make BUILDHOME=<kit>";

const NoInputCase kNoInputCases[] = {
	{"Defaults", [](ProjectSettings&) {}, Nothing, Ending::kFinishes, 0, {kSeven}},
	{"BothBoxesCleared",
		[](ProjectSettings& s) {
			s.GenerateWindow = false;
			s.GenerateView = false;
		},
		Nothing, Ending::kFinishes, 0,
		{"trellwick: 3 files in <folder>; build with: make BUILDHOME=<kit>"}},
	{"WindowOnly", [](ProjectSettings& s) { s.GenerateView = false; }, Nothing, Ending::kFinishes,
		0, {"trellwick: 5 files in <folder>; build with: make BUILDHOME=<kit>"}},
	// Values as they are typed, some of which draw warnings; every value
	// after a space, including those that look like options.
	{"OddBytes",
		[](ProjectSettings& s) {
			s.ProjectPath = "/boot/home/my projects/caf\xc3\xa9";
			s.ExecutableName = R"(Be App %n\)";
			s.ProjectName = "--no-view";
			s.AppClassName = "My App";
			s.AppSignature = R"(application/x-"odd"\%d)";
			s.WindowTitle = R"( 50% "quoted" \n\\ %s )";
			s.WindowFileName = "-w=1";
			// An empty view class only draws a warning, while an empty executable name or window
			// title is refused in the cases below.
			s.ViewClassName = "";
			s.ViewFileName = "";
		},
		Nothing, Ending::kFinishes, 0,
		{"trellwick: warning: the application class name \"My App\" is not a C++ identifier",
			"trellwick: warning: the view class name \"\" is not a C++ identifier", kSeven},
		{}, true},
	{"EmptyExecutableName", [](ProjectSettings& s) { s.ExecutableName = ""; }, Nothing,
		Ending::kRefusesEmptyField, 2, {"trellwick: --executable-name must not be empty"}},
	{"EmptyWindowTitle", [](ProjectSettings& s) { s.WindowTitle = ""; }, Nothing,
		Ending::kRefusesEmptyField, 2, {"trellwick: --window-title must not be empty"}},
	{"ExistingFileKept", [](ProjectSettings&) {}, OldApplicationSource, Ending::kAsksAndCancels, 1,
		{"trellwick: not replacing 1 file in /boot/home/develop/Project1 that holds other "
		 "content: App.cpp (--force replaces it)"}},
	{"ExistingFileReplacedWithForce", [](ProjectSettings&) {}, OldApplicationSource,
		Ending::kAsksAndReplaces, 0, {kSeven}, {"--force"}},
	{"FolderCannotBeCreated",
		[](ProjectSettings& s) { s.ProjectPath = "/boot/home/blocker/project"; },
		[](const std::string& home) { std::ofstream(home + "/blocker") << "a file\n"; },
		Ending::kRefusesFolder, 1,
		{"trellwick: cannot create folder /boot/home/blocker/project: Not a directory"}},
	{"FileCannotBeWritten", [](ProjectSettings&) {},
		[](const std::string& home) {
			// A folder stands where App.h should go, so that one write fails and the other six
			// files are still written: 7 - 1 = 6, with status 1.
			std::filesystem::create_directories(home + "/develop/Project1/App.h");
		},
		Ending::kFinishes, 1,
		{"trellwick: cannot write /boot/home/develop/Project1/App.h: Is a directory",
			"trellwick: 6 files in <folder>; build with: make BUILDHOME=<kit>"}},
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of NoInputCase;
// failures then show the name instead of raw bytes.
void PrintTo(const NoInputCase& c, std::ostream* out)
{
	*out << c.name;
}

class NoInputTest : public WizardTest, public testing::WithParamInterface<NoInputCase> {
public:
	// RunWithoutInput fills this by position, so the order of the members matters.
	struct Outcome {
		std::vector<std::string> out;
		std::vector<std::string> err;
		Snapshot files;
		int status = -1;  // -1: the wizard is still up
		// Kept apart from the files because a snapshot does not show an empty folder.
		bool folderMade = false;
	};

	// The project folder on this host.
	std::string HostFolder(const ProjectSettings& settings) const
	{
		// Puts the test's home in place of the leading /boot/home, ten characters:
		// /boot/home/develop/Project1 becomes fHome + "/develop/Project1". The prefix is not
		// checked, and a path shorter than it would throw, so a case's path must begin with it.
		std::string path = settings.ProjectPath.String();
		return fHome + path.substr(std::string_view("/boot/home").size());
	}

	// The wizard, its fields given the record's values.
	Outcome RunWizard(const NoInputCase& c, const ProjectSettings& settings)
	{
		for (const TextField& field : kTextFields)
			SetText(field.control(*this), (settings.*(field.field)).String());
		SetValue(fProject->mWindowCheckBox, settings.GenerateWindow ? 1 : 0);
		SetValue(fProject->mViewCheckBox, settings.GenerateView ? 1 : 0);

		// The codes to post, in page order. The window and view add one each, so a full run has
		// five and one with both boxes cleared three.
		std::vector<uint32> codes = {'1001', '1003', '1005'};
		if (settings.GenerateWindow)
			codes.push_back('1007');
		if (settings.GenerateView)
			codes.push_back('1009');
		// The second code leaves the project page, where the folder is made, so nothing after it
		// is posted.
		if (c.ending == Ending::kRefusesFolder)
			codes.resize(2);
		// An empty executable name stops at the second code, on the project page. Any other case
		// of this ending is taken to stop at the fourth, on the window page, so it needs
		// GenerateWindow set.
		if (c.ending == Ending::kRefusesEmptyField) {
			// The page of the first empty field.
			codes.resize(settings.ExecutableName.IsEmpty() ? 2 : 4);
		}

		Outcome outcome;
		testing::internal::CaptureStderr();
		// All codes but the last are handled one at a time, so a page is done before the next code
		// arrives. The last is posted without Sync, since it may end the application or open an
		// alert.
		for (size_t i = 0; i + 1 < codes.size(); i++) {
			Post(codes[i]);
			EXPECT_TRUE(Sync()) << "code " << std::hex << codes[i];
		}
		Post(codes.back());
		switch (c.ending) {
			case Ending::kFinishes:
				EXPECT_TRUE(fApp->WaitForQuit());
				outcome.status = fApp->ExitStatus();
				break;
			case Ending::kAsksAndCancels:
			case Ending::kAsksAndReplaces:
				EXPECT_TRUE(Screen().WaitForText("[ Replace ]", HeadlessApp::kWait));
				if (c.ending == Ending::kAsksAndCancels) {
					// Enter takes the alert's default answer, which leaves the old file. The Sync
					// after it lets the window finish before the files are looked at, and the
					// status stays -1.
					Screen().Press(B_ENTER);
					EXPECT_TRUE(Screen().WaitForNoText("[ Replace ]", HeadlessApp::kWait));
					EXPECT_TRUE(Sync());
				} else {
					EXPECT_TRUE(Screen().ClickText("[ Replace ]"));
					EXPECT_TRUE(fApp->WaitForQuit());
					outcome.status = fApp->ExitStatus();
				}
				break;
			case Ending::kRefusesEmptyField:
				DismissAlert();
				break;
			case Ending::kRefusesFolder:
				EXPECT_TRUE(Screen().WaitForText("cannot create folder", HeadlessApp::kWait));
				EXPECT_NE(OpenAlertText(fApp), std::nullopt);
				Screen().Press(B_ENTER);
				EXPECT_TRUE(Sync());
				break;
		}
		// Read after the switch, when the wizard has quit or settled, so that late reports and
		// writes are included.
		outcome.err = LinesOf(testing::internal::GetCapturedStderr());
		outcome.out = fOutput->Lines();
		outcome.files = SnapshotOf(fHome);
		outcome.folderMade = IsFolder(HostFolder(settings));
		return outcome;
	}

	Outcome RunWithoutInput(const NoInputCase& c, const ProjectSettings& settings)
	{
		std::vector<std::string> arguments = ArgumentsFor(settings, c.spaced);
		arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
		ProgramRun run = RunProgram(arguments, fHome, fScratch);
		return {LinesOf(run.out), LinesOf(run.err), SnapshotOf(fHome), run.status,
			IsFolder(HostFolder(settings))};
	}
};

TEST_P(NoInputTest, DoesWhatTheWizardDoes)
{
	const NoInputCase& c = GetParam();
	ProjectSettings settings;
	c.adjust(settings);

	c.prepare(fHome);
	const Snapshot before = SnapshotOf(fHome);
	const Outcome alone = RunWithoutInput(c, settings);
	// The wizard starts from the same home, at the same path, as the first run did. Without this
	// it would meet the files that run wrote, and the reported paths could not be compared.
	std::filesystem::remove_all(fHome);
	std::filesystem::create_directory(fHome);
	c.prepare(fHome);
	const Outcome wizard = RunWizard(c, settings);

	EXPECT_EQ(alone.status, c.status);
	std::vector<std::string> errors;
	const std::string kit = DevelopmentKitFolder(TRELLWICK_PROGRAM);
	for (std::string line : c.errors) {
		// Replaces the first "<folder>" of a line, 8 characters, and below the first "<kit>", 5
		// characters; a second one in the same line would stay.
		if (size_t at = line.find("<folder>"); at != std::string::npos)
			line.replace(at, 8, HostFolder(settings));
		// With no kit found, the message is expected to carry a placeholder text in place of a
		// path.
		if (size_t at = line.find("<kit>"); at != std::string::npos)
			line.replace(at, 5, kit.empty() ? "<the development kit>" : kit);
		errors.push_back(line);
	}
	EXPECT_EQ(alone.err, errors);
	switch (c.ending) {
		case Ending::kFinishes:
		case Ending::kAsksAndReplaces:
		case Ending::kRefusesFolder:
			EXPECT_EQ(alone.out, wizard.out);
			EXPECT_EQ(alone.err, wizard.err);
			EXPECT_EQ(alone.files, wizard.files);
			// The wizard is still up after the folder alert, so it has no status to compare;
			// instead the home must be untouched.
			if (c.ending == Ending::kRefusesFolder) {
				EXPECT_EQ(alone.files, before);
			} else {
				EXPECT_EQ(alone.status, wizard.status);
				// Two runs that both wrote nothing would agree with each other; this catches them.
				EXPECT_NE(alone.files, before) << "the run wrote nothing";
			}
			break;
		// Standard error is not compared here: the wizard asks in an alert where the run prints
		// its refusal.
		case Ending::kAsksAndCancels:
			// The folder step, then the refusal.
			EXPECT_EQ(alone.out, wizard.out);
			EXPECT_EQ(alone.files, before);
			EXPECT_EQ(wizard.files, before);
			break;
		case Ending::kRefusesEmptyField:
			// Refused before anything is made.
			EXPECT_EQ(alone.out, std::vector<std::string>{});
			EXPECT_EQ(alone.files, before);
			EXPECT_FALSE(alone.folderMade);
			// The wizard makes the folder as it leaves the project page, but
			// writes nothing.
			EXPECT_EQ(wizard.files, before);
			EXPECT_TRUE(wizard.folderMade);
			break;
	}
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Records, NoInputTest, testing::ValuesIn(kNoInputCases),
	[](const testing::TestParamInfo<NoInputCase>& info) { return info.param.name; });

}  // namespace
}  // namespace wizardtest
