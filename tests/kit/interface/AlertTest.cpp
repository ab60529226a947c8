/*
 * Runs alerts on a headless screen, presses their buttons by key, click and shortcut, and checks
 * what comes back. A test posts a message to an AlertingWindow, whose own thread builds the alert,
 * calls Go and records the outcome as a kDone message; the test thread then reads it through
 * Answer or Received. Each alert opened this way also counts its destruction in a Disposals that
 * the test owns. That object has to outlive the alerts, so tests wait for the count before they
 * end. The last test calls Go from its own thread and needs a helper thread to press Enter.
 */
#include <Alert.h>
#include <Button.h>
#include <Invoker.h>
#include <TextControl.h>
#include <TextView.h>

#include "ControlTestWindow.h"
#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace {

// The window makes kDone itself once Go has returned; kAnswer is what the invoker of an
// asynchronous alert delivers on a press.
enum { kShowAlert = 'alrt', kShowAlertAsync = 'alra', kDone = 'done', kAnswer = 'answ' };

const char* kText = "Please fill in al the fields";

// Counts the alerts that have been destroyed.
struct Disposals {
	std::mutex lock;
	std::condition_variable changed;
	int count = 0;

	// The count is never reset, so wanted is the total since the Disposals was made, not the
	// number of new ones. Returns false when kWait runs out first.
	bool WaitFor(int wanted)
	{
		std::unique_lock<std::mutex> guard(lock);
		// The condition is tested before sleeping and after each wake-up, so an alert destroyed
		// before this call is still noticed and a spurious wake-up does no harm.
		return changed.wait_for(guard, HeadlessApp::kWait, [&] { return count >= wanted; });
	}
};

class CountedAlert : public BAlert {
public:
	CountedAlert(
		Disposals& disposals, const char* button0, const char* button1, const char* button2)
		: BAlert("BALert", kText, button0, button1, button2),
		  fDisposals(disposals)
	{
	}

	// Runs before BAlert's own destructor, so the count says that destruction has begun, not that
	// the alert has left the screen. Tests that care about the screen wait for the text to vanish
	// as well.
	~CountedAlert() override
	{
		std::lock_guard<std::mutex> guard(fDisposals.lock);
		fDisposals.count++;
		// Notifying with the lock still held keeps the waiter from returning, and its test from
		// destroying the Disposals, while this call is using it.
		fDisposals.changed.notify_all();
	}

private:
	Disposals& fDisposals;
};

// A window with a text field that, on kShowAlert, runs an alert with the
// buttons given and records what Go returned as a kDone message.
class AlertingWindow : public ControlTestWindow {
public:
	AlertingWindow(Disposals& disposals, const char* button0, const char* button1 = nullptr,
		const char* button2 = nullptr)
		: ControlTestWindow(BRect(0, 0, 300, 100), "Wizard"),
		  fDisposals(disposals),
		  fButtons{button0, button1, button2}
	{
		field = new BTextControl(BRect(10, 20, 200, 40), "field", "Name", "", new BMessage('fld '));
		AddChild(field);
	}

	// Both alert branches hand a kDone to the base class instead of the message that came in, so
	// tests see a record only after Go has returned. Other messages pass through unchanged.
	void MessageReceived(BMessage* message) override
	{
		if (message->what == kShowAlert) {
			CountedAlert* alert
				= new CountedAlert(fDisposals, fButtons[0], fButtons[1], fButtons[2]);
			// The shortcut belongs to button 1, so it needs an alert with at least two buttons.
			if (shortcut != 0)
				alert->SetShortcut(1, shortcut);
			BMessage done(kDone);
			// Go blocks this thread until a button is pressed, then gives the button's index. The
			// alert is not touched afterwards: the tests expect it to be destroyed after a press.
			done.AddInt32("which", alert->Go());
			ControlTestWindow::MessageReceived(&done);
			return;
		}
		if (message->what == kShowAlertAsync) {
			CountedAlert* alert
				= new CountedAlert(fDisposals, fButtons[0], fButtons[1], fButtons[2]);
			BMessage done(kDone);
			// With an invoker Go returns a status, not an index, so it is stored under another
			// name and Answer is of no use for it.
			done.AddInt32("status", alert->Go(new BInvoker(new BMessage(kAnswer), this)));
			ControlTestWindow::MessageReceived(&done);
			return;
		}
		ControlTestWindow::MessageReceived(message);
	}

	// What the last alert's Go returned, once it has.
	int32 Answer(int count = 1)
	{
		// Waiting for the count-th kDone lets a test that opens several alerts ask for the newest
		// result. The -100 given on a timeout cannot be mistaken for a button index.
		if (!WaitForCount(kDone, count))
			return -100;
		int32 which = -100;
		int seen = 0;
		for (const BMessage& message : Received()) {
			// Only kDone messages advance seen, because && stops at the first false operand. With
			// count 2, the first kDone makes seen 1 and is passed over; the second makes it 2 and
			// is read.
			if (message.what == kDone && ++seen == count)
				message.FindInt32("which", &which);
		}
		return which;
	}

	BTextControl* field;
	// Zero means no shortcut. Set it before Show, since the window's thread reads it without
	// further locking on the test's side.
	char shortcut = 0;

private:
	Disposals& fDisposals;
	// Buttons that were not given stay null and are passed to BAlert like that.
	const char* fButtons[3];
};

}  // namespace

TEST(Alert, GoHoldsTheWindowUntilOKAndTheAlertAloneGetsInput)
{
	HeadlessApp app;
	Disposals disposals;
	AlertingWindow* window = new AlertingWindow(disposals, "OK");
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));

	// The alert is asked for right behind the typing: the window shows
	// the typed text while it waits all the same.
	app.Screen().Press(B_TAB);
	app.Screen().Type("ab");
	window->PostMessage(kShowAlert);
	ASSERT_TRUE(app.Screen().WaitForText(kText, HeadlessApp::kWait)) << app.Screen().Text();
	EXPECT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));
	int column = 0;
	int row = 0;
	ASSERT_TRUE(app.Screen().Find("Name", &column, &row));
	// "Name" takes four columns and a gap follows, so the typed text starts five columns after the
	// label.
	EXPECT_EQ(app.Screen().Rows()[size_t(row)].substr(size_t(column + 5), 2), "ab")
		<< app.Screen().Text();
	EXPECT_TRUE(app.Screen().Find("(i)", &column, &row)) << app.Screen().Text();
	EXPECT_TRUE(app.Screen().Find("OK", &column, &row)) << app.Screen().Text();

	// The window's thread is inside Go, holding the window's lock.
	EXPECT_NE(window->LockWithTimeout(50000), B_OK);
	// None of these keys may reach the field behind the alert or press its button. If they leaked
	// through, the field would go from "ab" to "abzz" to "abz" and end as "abzc" rather than
	// "abc".
	app.Screen().Type("zz");
	app.Screen().Press(B_BACKSPACE);
	EXPECT_EQ(window->Count(kDone), 0);

	app.Screen().Press(B_ENTER);
	EXPECT_EQ(window->Answer(), 0);
	EXPECT_TRUE(disposals.WaitFor(1));
	EXPECT_TRUE(app.Screen().WaitForNoText(kText, HeadlessApp::kWait)) << app.Screen().Text();
	EXPECT_EQ(app.Screen().CountWindows(), 1);

	// The window has the keyboard again, its field still focused.
	app.Screen().Type("c");
	// The typed key must have been handled before the field's text is read.
	ASSERT_TRUE(window->Sync());
	HeadlessApp::Locked(window, [&] {
		EXPECT_STREQ(window->field->Text(), "abc");
		EXPECT_EQ(window->CurrentFocus(), static_cast<BView*>(window->field->TextView()));
	});
}

TEST(Alert, EveryWayOfPressingTheOnlyButtonReturnsItsIndex)
{
	struct Case {
		const char* how;
		std::function<void(BPrivate::HeadlessDisplay&)> press;
	};
	// An ASSERT inside one of these lambdas leaves only the lambda. The loop then goes on, and the
	// missing press shows up again as a failed Answer.
	const Case cases[] = {
		{"Enter", [](BPrivate::HeadlessDisplay& screen) { screen.Press(B_ENTER); }},
		{"Escape", [](BPrivate::HeadlessDisplay& screen) { screen.Press(B_ESCAPE); }},
		{"a click", [](BPrivate::HeadlessDisplay& screen) { ASSERT_TRUE(screen.ClickText("OK")); }},
		{"Tab and Space",
			[](BPrivate::HeadlessDisplay& screen) {
				screen.Press(B_TAB);
				screen.Press(B_SPACE);
			}},
	};

	HeadlessApp app;
	Disposals disposals;
	AlertingWindow* window = new AlertingWindow(disposals, "OK");
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));
	int count = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		window->PostMessage(kShowAlert);
		ASSERT_TRUE(app.Screen().WaitForText(kText, HeadlessApp::kWait));
		c.press(app.Screen());
		// One window and one Disposals serve all the cases, so the expected totals grow: the third
		// case waits for three kDone messages and three destroyed alerts.
		EXPECT_EQ(window->Answer(++count), 0);
		EXPECT_TRUE(disposals.WaitFor(count));
		EXPECT_TRUE(app.Screen().WaitForNoText(kText, HeadlessApp::kWait));
	}
}

TEST(Alert, WithThreeButtonsEnterPressesTheLastAndEscapeNone)
{
	struct Case {
		const char* how;
		std::function<void(BPrivate::HeadlessDisplay&)> press;
		int32 which;
	};
	const Case cases[] = {
		{"Enter", [](BPrivate::HeadlessDisplay& screen) { screen.Press(B_ENTER); }, 2},
		{"a click on the first",
			[](BPrivate::HeadlessDisplay& screen) { ASSERT_TRUE(screen.ClickText("Stop")); }, 0},
		{"a click on the middle one",
			[](BPrivate::HeadlessDisplay& screen) { ASSERT_TRUE(screen.ClickText("Maybe")); }, 1},
		{"its shortcut", [](BPrivate::HeadlessDisplay& screen) { screen.Type("m"); }, 1},
		{"Escape, then Enter",
			[](BPrivate::HeadlessDisplay& screen) {
				// Escape alone would give no return to wait for, so Enter follows to end the
				// alert. A result of 2 shows that Escape chose neither of the first two buttons.
				screen.Press(B_ESCAPE);
				screen.Press(B_ENTER);
			},
			2},
	};

	HeadlessApp app;
	Disposals disposals;
	AlertingWindow* window = new AlertingWindow(disposals, "Stop", "Maybe", "Go on");
	window->shortcut = 'm';
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Name", HeadlessApp::kWait));
	int count = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		window->PostMessage(kShowAlert);
		ASSERT_TRUE(app.Screen().WaitForText(kText, HeadlessApp::kWait));
		// The default button, last, is on the right.
		int stop = 0;
		int goOn = 0;
		int row = 0;
		ASSERT_TRUE(app.Screen().Find("Stop", &stop, &row));
		ASSERT_TRUE(app.Screen().Find("Go on", &goOn, &row));
		// Only the columns are compared; the second Find overwrites the row of the first.
		EXPECT_LT(stop, goOn);
		c.press(app.Screen());
		EXPECT_EQ(window->Answer(++count), c.which);
		EXPECT_TRUE(disposals.WaitFor(count));
		EXPECT_TRUE(app.Screen().WaitForNoText(kText, HeadlessApp::kWait));
	}
}

TEST(Alert, GoWithAnInvokerReturnsAtOnceAndReportsThePressLater)
{
	HeadlessApp app;
	Disposals disposals;
	AlertingWindow* window = new AlertingWindow(disposals, "No", "Yes");
	window->Show();
	window->PostMessage(kShowAlertAsync);
	ASSERT_TRUE(app.Screen().WaitForText(kText, HeadlessApp::kWait));
	// No button has been pressed yet, so a kDone at this point proves that Go did not wait.
	ASSERT_TRUE(window->WaitForCount(kDone, 1));
	// The window goes on handling messages while the alert is up.
	ASSERT_TRUE(window->Sync());
	EXPECT_EQ(window->Count(kAnswer), 0);

	ASSERT_TRUE(app.Screen().ClickText("No"));
	ASSERT_TRUE(window->WaitForCount(kAnswer, 1));
	// The two waits above make sure that both kinds of message are present, so neither check in
	// this loop can be skipped unnoticed.
	for (const BMessage& message : window->Received()) {
		int32 value = -1;
		if (message.what == kDone) {
			EXPECT_EQ(message.FindInt32("status", &value), B_OK);
			EXPECT_EQ(value, B_OK);
		}
		if (message.what == kAnswer) {
			EXPECT_EQ(message.FindInt32("which", &value), B_OK);
			EXPECT_EQ(value, 0);
		}
	}
	EXPECT_TRUE(disposals.WaitFor(1));
}

TEST(Alert, ALongTextWrapsInsideTheAlertWithEveryWordShown)
{
	const char* text = "The project folder could not be created because a file of the same "
					   "name is in the way, so nothing was written";
	HeadlessApp app;
	ControlTestWindow* window = new ControlTestWindow(BRect(0, 0, 300, 100), "Behind");
	window->Show();
	ASSERT_TRUE(app.Screen().WaitForText("Behind", HeadlessApp::kWait));

	BAlert* alert
		= new BAlert("Trouble", text, "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_STOP_ALERT);
	// The alert has not been shown yet: its text, wrapping and buttons are already there once it
	// is constructed.
	HeadlessApp::Locked(alert, [&] {
		EXPECT_EQ(alert->Type(), B_STOP_ALERT);
		EXPECT_STREQ(alert->TextView()->Text(), text);
		EXPECT_GT(alert->TextView()->CountLines(), 1);
		ASSERT_NE(alert->ButtonAt(0), nullptr);
		EXPECT_STREQ(alert->ButtonAt(0)->Label(), "OK");
		EXPECT_EQ(alert->ButtonAt(1), nullptr);
	});
	// Go from a thread that is no window's (this one, which made the
	// alert): it just waits, while another thread looks and presses Enter.
	std::string shown;
	// Started before Go, which blocks this thread until the press.
	std::thread presser([&] {
		if (!app.Screen().WaitForText("could not", HeadlessApp::kWait))
			return;
		// The screen is copied before Enter, because the alert is gone afterwards.
		shown = app.Screen().Text();
		app.Screen().Press(B_ENTER);
	});
	int32 which = alert->Go();
	// Joining also makes the other thread's write to shown visible here, so the string can be read
	// without a lock.
	presser.join();
	EXPECT_EQ(which, 0);

	// Each word of the text, whole and in order, on the alert's rows.
	size_t from = 0;
	// Each search starts where the previous word was found, so a word that appears only earlier on
	// the screen does not count.
	for (const char* word : {"The", "project", "folder", "could", "created", "because", "same",
			 "name", "way,", "nothing", "written"}) {
		size_t at = shown.find(word, from);
		EXPECT_NE(at, std::string::npos) << word << "\n" << shown;
		if (at != std::string::npos)
			from = at;
	}
	// The mark stands left of the text's first line.
	std::vector<std::string> rows;
	// Splits at newlines and keeps a last row that has none. For "a\nb", at goes 0, 2, 4: rows "a"
	// and "b" are stored, and 4 is past the size of 3, which ends the loop.
	for (size_t at = 0, next; at <= shown.size(); at = next + 1) {
		next = shown.find('\n', at);
		if (next == std::string::npos)
			next = shown.size();
		rows.push_back(shown.substr(at, next - at));
	}
	bool markBeforeText = false;
	for (const std::string& row : rows) {
		size_t mark = row.find("(x)");
		size_t first = row.find("The project");
		// One row with both the mark and the start of the text, in that order, is enough.
		markBeforeText |= mark != std::string::npos && first != std::string::npos && mark < first;
	}
	EXPECT_TRUE(markBeforeText) << shown;
	EXPECT_TRUE(app.Screen().WaitForNoText("could not", HeadlessApp::kWait));
}
