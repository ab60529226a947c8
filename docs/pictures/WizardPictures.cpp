// wizard-pictures: renders the wizard's pages as the window display shows
// them, into PNG files, for the README.
//
//     wizard-pictures FOLDER
//
// writes FOLDER/window-1-welcome.png ... FOLDER/window-5-view.png. The
// wizard runs on the offscreen window display with HOME set to a scratch
// folder, so the project folder it makes on the way lands there.
#include <AppDefs.h>
#include <Application.h>
#include <View.h>
#include <Window.h>

#include <LooperSync.h>

#include "OffscreenDisplay.h"
#include "mApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct Page {
	const char* view;
	const char* file;
};

const Page kPages[] = {
	{"mfirstview", "window-1-welcome.png"},
	{"mSelectViewFrame", "window-2-project.png"},
	{"mMainViewFrame", "window-3-application.png"},
	{"mWindowViewFrame", "window-4-window.png"},
	{"mViewViewFrame", "window-5-view.png"},
};

bool Settle(BWindow* window)
{
	for (int i = 0; i < 4; i++) {
		if (!BPrivate::SyncLooper(window, 10000000))
			return false;
	}
	return true;
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: wizard-pictures FOLDER\n");
		return 2;
	}
	const std::filesystem::path folder = argv[1];
	char scratch[] = "/tmp/wizard-pictures-XXXXXX";
	if (mkdtemp(scratch) == nullptr) {
		std::perror("wizard-pictures: scratch folder");
		return 1;
	}
	setenv("HOME", scratch, 1);

	BPrivate::SetDisplayFactory(BPrivate::MakeOffscreenDisplay);
	auto* app = new mApp();
	BPrivate::OffscreenDisplay* display = BPrivate::OffscreenDisplay::Current();
	app->Unlock();
	std::thread loop([app] { app->Run(); });

	int status = 0;
	std::optional<BPrivate::DeskWindow> wizard;
	if (!display->WaitFor(
			[&](BPrivate::OffscreenDisplay& d) {
				wizard = d.Find("Trellwick");
				return wizard && d.ImageOf(wizard->id).width > 0;
			},
			10s)) {
		std::fprintf(stderr, "wizard-pictures: the wizard's window did not come up\n");
		status = 1;
	}
	BWindow* window = app->WindowAt(0);
	for (const Page& page : kPages) {
		if (status != 0 || !Settle(window))
			break;
		const std::string path = (folder / page.file).string();
		if (!display->WritePng(wizard->id, path.c_str())) {
			std::fprintf(stderr, "wizard-pictures: cannot write %s\n", path.c_str());
			status = 1;
			break;
		}
		std::printf("%s\n", path.c_str());
		// On to the next page with its Next button, as a click would.
		BRect next;
		window->Lock();
		if (BView* view = window->FindView(page.view)) {
			if (BView* button = view->FindView("mNextButton")) {
				BPoint origin(0, 0);
				button->ConvertToScreen(&origin);
				window->ConvertFromScreen(&origin);
				next = button->Bounds().OffsetByCopy(origin.x, origin.y);
			}
		}
		window->Unlock();
		if (&page != &kPages[std::size(kPages) - 1])
			display->Click(wizard->id, BPoint(next.left + 5, next.top + 5));
	}
	app->PostMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
	std::filesystem::remove_all(scratch);
	return status;
}
