// Timer: Start fills a status bar in ten steps, one every tenth of a
// second, from a message runner; its text says "Done" at the end, and Start
// begins again.
#include <Application.h>
#include <Button.h>
#include <MessageRunner.h>
#include <StatusBar.h>
#include <String.h>
#include <Window.h>

#include <memory>

namespace {

const uint32 kStart = 'strt';
const uint32 kTick = 'tick';
const int32 kSteps = 10;
const bigtime_t kInterval = 100000;  // microseconds

// Start and the runner's ticks both arrive as messages to this window, so fStep and the bar change
// in one thread, one step for each tick.
class TimerWindow : public BWindow {
public:
	TimerWindow()
		: BWindow(BRect(100, 100, 399, 219), "Timer", B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE),
		  fStep(0)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);

		fBar = new BStatusBar(BRect(10, 10, 289, 49), "progress", "Progress:", "");
		fBar->SetMaxValue(kSteps);
		fBar->SetText("Waiting");
		panel->AddChild(fBar);

		BButton* start
			= new BButton(BRect(200, 80, 289, 99), "start", "Start", new BMessage(kStart));
		panel->AddChild(start);
		SetDefaultButton(start);
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case kStart: {
				fStep = 0;
				fBar->Reset("Progress:", "");
				// Reset also puts the maximum back to 100, so it has to be set again: otherwise
				// ten steps of 1 would fill only a tenth of the bar.
				fBar->SetMaxValue(kSteps);
				fBar->SetText("Running");
				BMessage tick(kTick);
				// Assigning the new runner deletes that of an unfinished run, which would
				// otherwise go on sending ticks.
				fRunner
					= std::make_unique<BMessageRunner>(BMessenger(this), &tick, kInterval, kSteps);
				break;
			}
			case kTick: {
				fStep++;
				BString trailing;
				trailing << fStep << "/" << kSteps;
				// The first argument is an amount to add, not a position. The third tick adds 1
				// and shows "3/10"; the null pointer leaves "Running" in place.
				fBar->Update(1, nullptr, trailing.String());
				if (fStep == kSteps) {
					fBar->SetText("Done");
					fRunner.reset();
				}
				break;
			}
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	BStatusBar* fBar;
	// Owned here, so closing the window in the middle of a run ends the ticks too.
	std::unique_ptr<BMessageRunner> fRunner;
	int32 fStep;
};

class TimerApp : public BApplication {
public:
	TimerApp()
		: BApplication("application/x-vnd.Trellwick-Timer")
	{
	}

	void ReadyToRun() override { (new TimerWindow())->Show(); }
};

}  // namespace

int main()
{
	TimerApp app;
	app.Run();
	return 0;
}
