// kitdemo: a small program on the kit, for the terminal tests and the
// benchmark. One window, "Kit demo", with a text field, a check box and two
// buttons: "Print" writes the field's text and the box's value to standard
// output, "Quit" and the close box (Alt-W) end the program.
//
//     kitdemo [--lines N] [--copy] [--fail throw|abort|exit|overflow] [--hover]
//
// --lines N prints N numbered lines once the window shows, to show that
// output written meanwhile reaches the terminal. --copy makes "Print" put
// the field's text on the clipboard (be_clipboard, "text/plain") first. --fail makes "Print" end
// the program the hard way instead, from the window's thread: an uncaught
// exception, abort(), exit(3), or a recursion that overflows the thread's
// stack. --hover has the window's panel ask for every move of the pointer
// and print, for each, "pointer X,Y" and where it is for the panel
// (entered, inside, exited or outside).
#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <Clipboard.h>
#include <Message.h>
#include <TextControl.h>
#include <View.h>
#include <Window.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::string sFailure;
bool sCopy = false;
bool sHover = false;

// The window's ground; with --hover it hears every move of the pointer.
class Panel : public BView {
public:
	explicit Panel(BRect frame)
		: BView(frame, "panel", B_FOLLOW_ALL, B_WILL_DRAW)
	{
	}

	void AttachedToWindow() override
	{
		if (sHover)
			SetEventMask(B_POINTER_EVENTS);
	}

	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		static const char* const kTransits[] = {"entered", "inside", "exited", "outside"};
		std::printf("pointer %d,%d %s\n", int(where.x), int(where.y), kTransits[transit]);
		std::fflush(stdout);
	}
};
// Never reached: it only keeps the compiler from seeing the recursion
// below as endless.
int sDeepest = 1 << 30;

// A kilobyte of stack a call, with work after the call so that it stays a
// call.
[[gnu::noinline]] int Deeper(int depth)
{
	volatile char frame[1024];
	frame[depth % sizeof frame] = char(depth);
	if (depth >= sDeepest)
		return frame[0];
	return Deeper(depth + 1) + frame[depth % sizeof frame];
}

enum {
	kPrint = 'prnt',
	kQuit = 'quit',
	kName = 'name',
	kCheck = 'chck',
};

class DemoWindow : public BWindow {
public:
	DemoWindow()
		: BWindow(BRect(100, 100, 399, 239), "Kit demo", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
		BView* panel = new Panel(Bounds());
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);
		fName = new BTextControl(BRect(10, 10, 289, 29), "name", "Name", "", new BMessage(kName));
		panel->AddChild(fName);
		fCheck = new BCheckBox(BRect(10, 40, 289, 59), "check", "Check me", new BMessage(kCheck));
		panel->AddChild(fCheck);
		panel->AddChild(
			new BButton(BRect(10, 100, 99, 119), "print", "Print", new BMessage(kPrint)));
		panel->AddChild(
			new BButton(BRect(200, 100, 289, 119), "quit", "Quit", new BMessage(kQuit)));
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case kPrint:
				if (sFailure == "throw")
					throw std::runtime_error("kitdemo was asked to fail");
				if (sFailure == "abort")
					std::abort();
				if (sFailure == "exit")
					std::exit(3);
				if (sFailure == "overflow")
					Deeper(0);
				if (sCopy && be_clipboard->Lock()) {
					be_clipboard->Clear();
					be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, fName->Text(),
						ssize_t(std::strlen(fName->Text())));
					be_clipboard->Commit();
					be_clipboard->Unlock();
				}
				std::printf("name=%s check=%d\n", fName->Text(), int(fCheck->Value()));
				std::fflush(stdout);
				break;
			case kQuit:
				PostMessage(B_QUIT_REQUESTED);
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

	bool QuitRequested() override
	{
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	BTextControl* fName;
	BCheckBox* fCheck;
};

class DemoApp : public BApplication {
public:
	explicit DemoApp(int lines)
		: BApplication("application/x-vnd.Trellwick-KitDemo"),
		  fLines(lines)
	{
	}

	// The lines come once the window shows: output written before the
	// first window goes to the terminal as it stands, the display not being
	// open yet.
	void ReadyToRun() override
	{
		(new DemoWindow())->Show();
		for (int i = 1; i <= fLines; i++) {
			std::printf("line %d\n", i);
			std::fflush(stdout);
		}
	}

private:
	int fLines;
};

}  // namespace

int main(int argc, char** argv)
{
	int lines = 0;
	for (int i = 1; i < argc; i++) {
		if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc) {
			lines = std::atoi(argv[++i]);
		} else if (std::strcmp(argv[i], "--copy") == 0) {
			sCopy = true;
		} else if (std::strcmp(argv[i], "--fail") == 0 && i + 1 < argc) {
			sFailure = argv[++i];
		} else if (std::strcmp(argv[i], "--hover") == 0) {
			sHover = true;
		} else {
			std::fprintf(stderr,
				"usage: kitdemo [--lines N] [--copy] [--fail throw|abort|exit|overflow] "
				"[--hover]\n");
			return 2;
		}
	}
	DemoApp app(lines);
	app.Run();
	return 0;
}
