#pragma once
// WizardTest: the program's own application object running on the headless
// display, its wizard window up, HOME pointing at a folder of the test's own
// (so "/boot/home/..." lands there) and standard output going to a file that
// the test reads back.
//
// Messages go to the real window (Post) or keys and clicks to the screen;
// Sync then waits until the window has handled everything sent before it.
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <Control.h>
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include <HeadlessDisplay.h>
#include <LooperSync.h>

#include "HeadlessApp.h"
#include "TemporaryHome.h"
#include "mApp.h"
#include "mFirstView.h"
#include "mMainView.h"
#include "mSelectView.h"
#include "mViewView.h"
#include "mWindow.h"
#include "mWindowView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace wizardtest {

inline constexpr bigtime_t kSyncMicros = 10000000;
inline constexpr const char* kAlertText = "Please fill in al the fields";
inline constexpr const char* kGreeting = "Welcome to Trellwick";

// Standard output into a file while it lives. Failure messages of the test
// framework written meanwhile land there too; they are shown on standard
// error when the test has failed.
class StdoutCapture {
public:
	explicit StdoutCapture(const std::string& file)
		: fFile(file)
	{
		std::fflush(stdout);
		fSaved = dup(STDOUT_FILENO);
		const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		dup2(fd, STDOUT_FILENO);
		close(fd);
	}

	~StdoutCapture() { Stop(); }

	void Stop()
	{
		if (fSaved < 0)
			return;
		std::fflush(stdout);
		dup2(fSaved, STDOUT_FILENO);
		close(fSaved);
		fSaved = -1;
	}

	std::string Text() const
	{
		std::ifstream in(fFile, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	// The lines written so far, each without its newline. A last line
	// without a newline is kept too, so that it shows in a comparison.
	std::vector<std::string> Lines() const
	{
		std::vector<std::string> lines;
		std::string text = Text();
		size_t start = 0;
		while (start < text.size()) {
			const size_t end = text.find('\n', start);
			if (end == std::string::npos) {
				lines.push_back(text.substr(start) + "<no newline>");
				break;
			}
			lines.push_back(text.substr(start, end - start));
			start = end + 1;
		}
		return lines;
	}

private:
	std::string fFile;
	int fSaved = -1;
};

// The program's application, watched: the test learns when its loop has
// been told to end and when it has handled a reference message. Everything
// else is mApp's own.
class WatchedApp : public mApp {
public:
	void Quit() override
	{
		mApp::Quit();
		std::lock_guard<std::mutex> lock(fLock);
		fQuit = true;
		fChanged.notify_all();
	}

	void RefsReceived(BMessage* message) override
	{
		mApp::RefsReceived(message);
		std::lock_guard<std::mutex> lock(fLock);
		fRefsHandled++;
		fChanged.notify_all();
	}

	bool WaitForQuit()
	{
		std::unique_lock<std::mutex> lock(fLock);
		return fChanged.wait_for(lock, HeadlessApp::kWait, [this] { return fQuit; });
	}

	bool WaitForRefs(int count)
	{
		std::unique_lock<std::mutex> lock(fLock);
		return fChanged.wait_for(
			lock, HeadlessApp::kWait, [this, count] { return fRefsHandled >= count; });
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	bool fQuit = false;
	int fRefsHandled = 0;
};

// The visible page, by name, for messages that compare them.
inline std::string PageName(BView* page)
{
	return page == nullptr ? "none" : page->Name();
}

// Its helpers and members are public, so that tables of cases outside the
// fixture can name them.
class WizardTest : public ::testing::Test {
public:
	// Called on the constructing thread, with the application locked and
	// before its loop runs; for tests that deliver something that early.
	virtual void BeforeRun(WatchedApp*) {}

	void SetUp() override
	{
		fHome = fTemporaryHome.Path();
		ASSERT_FALSE(fHome.empty());
		fScratch = fTemporaryHome.Outside().Path();
		fOutput = std::make_unique<StdoutCapture>(fScratch + "/stdout.txt");
		fHeadless = std::make_unique<HeadlessApp>(80, 24, [this]() -> BApplication* {
			fApp = new WatchedApp();
			BeforeRun(fApp);
			return fApp;
		});
		ASSERT_TRUE(Screen().WaitForText(kGreeting, HeadlessApp::kWait));
		fWindow = dynamic_cast<mWindow*>(fApp->WindowAt(0));
		ASSERT_NE(fWindow, nullptr);
		fMessenger = BMessenger(fWindow);
		Locked([this] {
			fWelcome = dynamic_cast<mFirstView*>(fWindow->FindView("mfirstview"));
			fProject = dynamic_cast<mSelectView*>(fWindow->FindView("mSelectViewFrame"));
			fAppPage = dynamic_cast<mMainView*>(fWindow->FindView("mMainViewFrame"));
			fWindowPage = dynamic_cast<mWindowView*>(fWindow->FindView("mWindowViewFrame"));
			fViewPage = dynamic_cast<mViewView*>(fWindow->FindView("mViewViewFrame"));
		});
		ASSERT_TRUE(fWelcome && fProject && fAppPage && fWindowPage && fViewPage);
	}

	void TearDown() override
	{
		// An alert left up by a failed test would keep the window, and so
		// the application, from quitting.
		if (fHeadless && Screen().WaitForText(kAlertText, std::chrono::milliseconds(0)))
			Screen().Press(B_ENTER);
		fHeadless.reset();
		if (!fOutput)
			return;
		fOutput->Stop();
		if (HasFailure())
			std::fprintf(stderr, "standard output of the test:\n%s", fOutput->Text().c_str());
	}

	BPrivate::HeadlessDisplay& Screen() { return fHeadless->Screen(); }

	void Post(uint32 what) { fWindow->PostMessage(what); }
	void Post(BMessage* message, BHandler* handler = nullptr)
	{
		if (handler != nullptr)
			fWindow->PostMessage(message, handler);
		else
			fWindow->PostMessage(message);
	}

	// Everything sent to the window so far has been handled. Fails while
	// the window waits in an alert; that alert is then dismissed, since
	// nothing could lock the window, nor the test end, while it is up.
	bool Sync()
	{
		if (BPrivate::SyncLooper(fWindow, kSyncMicros))
			return true;
		if (Screen().WaitForText(kAlertText, std::chrono::milliseconds(0))) {
			ADD_FAILURE() << "an alert came up";
			Screen().Press(B_ENTER);
			BPrivate::SyncLooper(fWindow, kSyncMicros);
		}
		return false;
	}
	// After a key or a click: the control it reached posts its command
	// behind the first marker, so a second one waits for that too.
	bool SyncInput() { return Sync() && Sync(); }

	template <typename Function>
	void Locked(Function function)
	{
		HeadlessApp::Locked(fWindow, function);
	}

	// Posts the codes one after the other, each handled before the next.
	void Walk(std::initializer_list<uint32> codes)
	{
		for (uint32 code : codes) {
			Post(code);
			ASSERT_TRUE(Sync()) << "code " << std::hex << code;
		}
	}

	// The one page shown, or nullptr when none or several are.
	BView* VisiblePage()
	{
		BView* visible = nullptr;
		int count = 0;
		Locked([&] {
			for (BView* page : Pages()) {
				if (!page->IsHidden()) {
					visible = page;
					count++;
				}
			}
		});
		return count == 1 ? visible : nullptr;
	}

	std::vector<BView*> Pages() const
	{
		return {fWelcome, fProject, fAppPage, fWindowPage, fViewPage};
	}

	// The alert is up; presses its button and waits until the window goes
	// on.
	void DismissAlert()
	{
		ASSERT_TRUE(Screen().WaitForText(kAlertText, HeadlessApp::kWait));
		EXPECT_TRUE(Screen().WaitForText("BALert", HeadlessApp::kWait));
		Screen().Press(B_ENTER);
		ASSERT_TRUE(Screen().WaitForNoText(kAlertText, HeadlessApp::kWait));
		ASSERT_TRUE(Sync());
	}

	// Presses Tab until the focused control is the one labelled so; fails
	// once the focus comes round to a control it has already been on.
	void TabTo(const std::string& label)
	{
		std::vector<BView*> visited;
		std::string labels;
		for (;;) {
			Screen().Press(B_TAB);
			ASSERT_TRUE(SyncInput());
			BView* focus = nullptr;
			std::string focusLabel;
			Locked([&] {
				focus = fWindow->CurrentFocus();
				// A field's text view has the focus on behalf of its control.
				for (BView* view = focus; view != nullptr; view = view->Parent()) {
					if (BControl* control = dynamic_cast<BControl*>(view)) {
						focusLabel = control->Label() != nullptr ? control->Label() : "";
						break;
					}
				}
			});
			if (focus != nullptr && focusLabel == label)
				return;
			if (std::find(visited.begin(), visited.end(), focus) != visited.end())
				FAIL() << "Tab never reaches \"" << label << "\"; it visits:" << labels;
			visited.push_back(focus);
			labels += focus == nullptr ? " (nothing)" : " \"" + focusLabel + "\"";
		}
	}

	std::string Text(BTextControl* field)
	{
		std::string text;
		Locked([&] { text = field->Text(); });
		return text;
	}

	void SetText(BTextControl* field, const char* text)
	{
		Locked([&] { field->SetText(text); });
	}

	std::string Label(BControl* control)
	{
		std::string label;
		Locked([&] { label = control->Label(); });
		return label;
	}

	int32 Value(BControl* control)
	{
		int32 value = -1;
		Locked([&] { value = control->Value(); });
		return value;
	}

	void SetValue(BControl* control, int32 value)
	{
		Locked([&] { control->SetValue(value); });
	}

	// The names of the files in a folder, sorted; empty when there is none.
	static std::vector<std::string> FilesIn(const std::string& folder)
	{
		std::vector<std::string> names;
		std::error_code error;
		for (const auto& entry : std::filesystem::directory_iterator(folder, error))
			names.push_back(entry.path().filename().string());
		std::sort(names.begin(), names.end());
		return names;
	}

	static bool IsFolder(const std::string& path)
	{
		std::error_code error;
		return std::filesystem::is_directory(path, error);
	}

	// Every regular file below the folder, as paths relative to it.
	static std::vector<std::string> AllFilesBelow(const std::string& folder)
	{
		std::vector<std::string> names;
		std::error_code error;
		for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
			if (entry.is_regular_file())
				names.push_back(std::filesystem::relative(entry.path(), folder).string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	// $HOME from before the application starts until after it has gone.
	TemporaryHome fTemporaryHome;
	// The folder around the home folder, for what lies outside it.
	std::string fScratch;
	std::string fHome;
	std::unique_ptr<StdoutCapture> fOutput;
	std::unique_ptr<HeadlessApp> fHeadless;
	WatchedApp* fApp = nullptr;
	mWindow* fWindow = nullptr;
	BMessenger fMessenger;
	mFirstView* fWelcome = nullptr;
	mSelectView* fProject = nullptr;
	mMainView* fAppPage = nullptr;
	mWindowView* fWindowPage = nullptr;
	mViewView* fViewPage = nullptr;
};

}  // namespace wizardtest
