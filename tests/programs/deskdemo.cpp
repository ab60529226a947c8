// deskdemo: a small program on the kit, for the tests that run it on a
// desktop. One window, "Desk demo", with a text field and three buttons:
// "Copy" commits the field's text to the clipboard (be_clipboard,
// "text/plain") and prints "copied=TEXT"; "Paste" prints "pasted=TEXT
// (clip N)" for the clipboard's text and the count of the clip it is in,
// or "pasted nothing (clip N)";
// "Alert" opens an alert, "Desk alert", over the window, and prints
// "alert=N" for the button that closed it. Asked to quit (its close box),
// it prints "quit requested" and ends.
//
//     deskdemo [--not-closable] [--title TITLE]
//
// --not-closable makes the window B_NOT_CLOSABLE: then neither its close
// box nor the window manager's close ends it, only a quit of the
// application (Alt-Q). --title gives the window another title.
#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <Clipboard.h>
#include <Invoker.h>
#include <Message.h>
#include <TextControl.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

enum { kCopy = 'copy', kPaste = 'past', kAlert = 'alrt', kAlertDone = 'alrd' };

constexpr const char* kTextType = "text/plain";

void Say(const std::string& line)
{
	std::printf("%s\n", line.c_str());
	std::fflush(stdout);
}

class DeskWindow : public BWindow {
public:
	DeskWindow(const char* title, uint32 flags)
		: BWindow(BRect(100, 100, 399, 199), title, B_TITLED_WINDOW, B_NOT_RESIZABLE | flags)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);
		fText = new BTextControl(BRect(10, 10, 289, 29), "text", "Text", "", nullptr);
		panel->AddChild(fText);
		panel->AddChild(new BButton(BRect(10, 60, 89, 79), "copy", "Copy", new BMessage(kCopy)));
		panel->AddChild(
			new BButton(BRect(105, 60, 184, 79), "paste", "Paste", new BMessage(kPaste)));
		panel->AddChild(
			new BButton(BRect(200, 60, 279, 79), "alert", "Alert", new BMessage(kAlert)));
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case kCopy:
				_Copy();
				break;
			case kPaste:
				_Paste();
				break;
			case kAlert:
				(new BAlert("Desk alert", "An alert over the window.", "OK"))
					->Go(new BInvoker(new BMessage(kAlertDone), this));
				break;
			case kAlertDone: {
				int32 which = -1;
				message->FindInt32("which", &which);
				Say("alert=" + std::to_string(which));
				break;
			}
			default:
				BWindow::MessageReceived(message);
		}
	}

	bool QuitRequested() override
	{
		Say("quit requested");
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	void _Copy()
	{
		if (!be_clipboard->Lock())
			return;
		be_clipboard->Clear();
		const char* text = fText->Text();
		be_clipboard->Data()->AddData(kTextType, B_MIME_TYPE, text, ssize_t(std::strlen(text)));
		const status_t committed = be_clipboard->Commit();
		be_clipboard->Unlock();
		Say(committed == B_OK ? std::string("copied=") + text : "copy failed");
	}

	void _Paste()
	{
		if (!be_clipboard->Lock())
			return;
		const void* data = nullptr;
		ssize_t length = 0;
		std::string text;
		const bool found
			= be_clipboard->Data()->FindData(kTextType, B_MIME_TYPE, &data, &length) == B_OK;
		if (found)
			text.assign(static_cast<const char*>(data), size_t(length));
		const std::string clip = " (clip " + std::to_string(be_clipboard->LocalCount()) + ")";
		be_clipboard->Unlock();
		Say((found ? "pasted=" + text : std::string("pasted nothing")) + clip);
	}

	BTextControl* fText;
};

class DeskApp : public BApplication {
public:
	DeskApp(std::string title, uint32 flags)
		: BApplication("application/x-vnd.Trellwick-DeskDemo"),
		  fTitle(std::move(title)),
		  fFlags(flags)
	{
	}

	void ReadyToRun() override { (new DeskWindow(fTitle.c_str(), fFlags))->Show(); }

private:
	std::string fTitle;
	uint32 fFlags;
};

}  // namespace

int main(int argc, char** argv)
{
	uint32 flags = 0;
	std::string title = "Desk demo";
	for (int i = 1; i < argc; i++) {
		if (std::strcmp(argv[i], "--not-closable") == 0) {
			flags |= B_NOT_CLOSABLE;
		} else if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
			title = argv[++i];
		} else {
			std::fprintf(stderr, "usage: deskdemo [--not-closable] [--title TITLE]\n");
			return 2;
		}
	}
	DeskApp app(title, flags);
	app.Run();
	return 0;
}
