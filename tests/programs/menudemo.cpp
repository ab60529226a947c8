// menudemo: a window with a menu bar and a menu field, for the terminal
// tests. Every choice is written to standard output:
//
//     File    Say hello (Alt-H), Quit (Alt-Q)      "hello"
//     Colour  Red, Green, Blue, in radio mode       "colour=Green"
//     Help    About menudemo                        "about menudemo"
//     Size    a menu field: Small, Medium, Large    "size=Large"
//
// Alt-W (the close box) and Quit end the program.
#include <AppDefs.h>
#include <Application.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <View.h>
#include <Window.h>

#include <cstdio>

namespace {

enum { kHello = 'helo', kColour = 'colr', kSize = 'size' };

void Say(const char* format, const char* text)
{
	std::printf(format, text);
	std::fflush(stdout);
}

class MenuWindow : public BWindow {
public:
	MenuWindow()
		: BWindow(BRect(100, 100, 399, 239), "Menu demo", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
		BMenuBar* bar = new BMenuBar(Bounds(), "bar");
		BMenu* file = new BMenu("File");
		file->AddItem(new BMenuItem("Say hello", new BMessage(kHello), 'H'));
		file->AddSeparatorItem();
		BMenuItem* quit = new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q');
		quit->SetTarget(be_app);
		file->AddItem(quit);
		bar->AddItem(file);

		BMenu* colour = new BMenu("Colour");
		colour->SetRadioMode(true);
		for (const char* name : {"Red", "Green", "Blue"}) {
			BMessage* message = new BMessage(kColour);
			message->AddString("name", name);
			colour->AddItem(new BMenuItem(name, message));
		}
		colour->ItemAt(0)->SetMarked(true);
		bar->AddItem(colour);

		BMenu* help = new BMenu("Help");
		BMenuItem* about = new BMenuItem("About menudemo", new BMessage(B_ABOUT_REQUESTED));
		about->SetTarget(be_app);
		help->AddItem(about);
		bar->AddItem(help);
		AddChild(bar);

		BView* panel = new BView(BRect(0, bar->Frame().bottom + 1, Bounds().right, Bounds().bottom),
			"panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);
		BPopUpMenu* sizes = new BPopUpMenu("Size");
		for (const char* name : {"Small", "Medium", "Large"}) {
			BMessage* message = new BMessage(kSize);
			message->AddString("name", name);
			sizes->AddItem(new BMenuItem(name, message));
		}
		sizes->ItemAt(1)->SetMarked(true);
		panel->AddChild(new BMenuField(BRect(10, 20, 200, 39), "size", "Size", sizes));
	}

	void MessageReceived(BMessage* message) override
	{
		const char* name = "";
		message->FindString("name", &name);
		switch (message->what) {
			case kHello:
				Say("%s\n", "hello");
				break;
			case kColour:
				Say("colour=%s\n", name);
				break;
			case kSize:
				Say("size=%s\n", name);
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
};

class MenuApp : public BApplication {
public:
	MenuApp()
		: BApplication("application/x-vnd.Trellwick-MenuDemo")
	{
	}

	void ReadyToRun() override { (new MenuWindow())->Show(); }
	void AboutRequested() override { Say("%s\n", "about menudemo"); }
};

}  // namespace

int main()
{
	MenuApp app;
	app.Run();
	return 0;
}
