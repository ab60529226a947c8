// Counter: a number in a string view, counted up and reset from a menu bar
// or with the menu items' shortcuts. File > About shows an alert, File >
// Quit (Alt-Q) ends the program.
#include <Alert.h>
#include <Application.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <String.h>
#include <StringView.h>
#include <Window.h>

namespace {

const uint32 kIncrement = 'incr';
const uint32 kReset = 'rset';

// After construction the count changes only in the window's message handler, and each change is
// followed by _Show, which brings the label up to date.
class CounterWindow : public BWindow {
public:
	CounterWindow()
		: BWindow(BRect(100, 100, 339, 219), "Counter", B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE),
		  fCount(0)
	{
		BMenuBar* bar = new BMenuBar(Bounds(), "menu bar");
		BMenu* file = new BMenu("File");
		BMenuItem* about = new BMenuItem("About Counter", new BMessage(B_ABOUT_REQUESTED));
		// A menu item reports to its own window unless told otherwise. About and Quit concern the
		// whole program, so they go to the application, where About ends in AboutRequested;
		// Increment and Reset keep the window as their target.
		about->SetTarget(be_app);
		file->AddItem(about);
		file->AddSeparatorItem();
		BMenuItem* quit = new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q');
		quit->SetTarget(be_app);
		file->AddItem(quit);
		bar->AddItem(file);

		BMenu* count = new BMenu("Count");
		count->AddItem(new BMenuItem("Increment", new BMessage(kIncrement), 'I'));
		count->AddItem(new BMenuItem("Reset", new BMessage(kReset), 'R'));
		bar->AddItem(count);
		AddChild(bar);

		BRect frame = Bounds();
		// The bar was made with the window's full bounds and takes its own height when it is
		// attached, so its frame is read only after AddChild.
		frame.top = bar->Frame().bottom + 1;
		BView* panel = new BView(frame, "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);
		fLabel = new BStringView(BRect(10, 40, frame.Width() - 10, 59), "count", "");
		fLabel->SetAlignment(B_ALIGN_CENTER);
		panel->AddChild(fLabel);
		// The label was made with an empty text; this gives it "Count: 0" and needs fLabel to be
		// set.
		_Show();
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case kIncrement:
				fCount++;
				_Show();
				break;
			case kReset:
				fCount = 0;
				_Show();
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	void _Show()
	{
		BString text("Count: ");
		text << fCount;
		fLabel->SetText(text.String());
	}

	BStringView* fLabel;
	int32 fCount;
};

class CounterApp : public BApplication {
public:
	CounterApp()
		: BApplication("application/x-vnd.Trellwick-Counter")
	{
	}

	// The window deletes itself when it quits, so no pointer to it is kept.
	void ReadyToRun() override { (new CounterWindow())->Show(); }

	void AboutRequested() override
	{
		(new BAlert("About", "Counter: an example of the kit.", "OK"))->Go(nullptr);
	}
};

}  // namespace

int main()
{
	CounterApp app;
	app.Run();
	return 0;
}
