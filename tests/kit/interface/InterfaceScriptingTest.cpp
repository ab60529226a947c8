// Scripting a running application on the headless display: messages with
// specifiers sent to the application reach its windows, their views and
// controls, as the looper resolves them, and get the documented replies.
#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <Message.h>
#include <Messenger.h>
#include <PropertyInfo.h>
#include <TextView.h>
#include <View.h>
#include <Window.h>

#include "HeadlessApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One step of a request's path: a specifier, as AddSpecifier takes it.
struct Step {
	const char* property;
	// One of the B_..._SPECIFIER constants. It decides which of the fields below Request() reads;
	// the rest keep their defaults.
	int32 form;
	// Read for the index, reverse index and range forms; for a range it is the start.
	int32 index = 0;
	const char* name = nullptr;
	// How many items the range spans from index on, not where it ends.
	int32 range = 0;
};

// Direct() and the four helpers after it fill a Step by position, so they depend on the order of
// its fields: property, form, index, name, range. Reordering the struct means changing them too.
Step Direct(const char* property)
{
	return {property, B_DIRECT_SPECIFIER};
}

Step Index(const char* property, int32 index)
{
	return {property, B_INDEX_SPECIFIER, index};
}

// Counts from the end, starting at 1. With the three views of the window below, Reverse("View", 2)
// is the view at index 3 - 2 = 1, the one named "group".
Step Reverse(const char* property, int32 index)
{
	return {property, B_REVERSE_INDEX_SPECIFIER, index};
}

Step Named(const char* property, const char* name)
{
	// The 0 only fills the place of index, so that the name lands in its own field.
	return {property, B_NAME_SPECIFIER, 0, name};
}

Step Range(const char* property, int32 index, int32 range)
{
	// The nullptr holds the place of name, which a range does not use.
	return {property, B_RANGE_SPECIFIER, index, nullptr, range};
}

struct ScriptCase {
	// Goes into SCOPED_TRACE, so a failed check names the request it belongs to.
	const char* says;  // the request, in words
	uint32 what;
	// Specifiers are resolved from the last one added back to the first. For Direct("Label"),
	// Named("View", "ok"), Index("Window", 0) the application finds the window, the window finds
	// the view, and the view answers for its label.
	std::vector<Step> specifiers;         // in the order added: the property first
	// Left empty for requests without data. Request() tests for that first, since calling an empty
	// std::function throws.
	std::function<void(BMessage&)> data;  // adds "data", when the request has one
	// B_REPLY for a request that is carried out, B_MESSAGE_NOT_UNDERSTOOD for one that is refused.
	uint32 replyWhat;
	// Compared with the "error" field of the reply, not with what SendMessage() returns.
	status_t error;
	// Empty for the set requests that succeed: a later get in the table checks most of them by
	// reading the property back.
	std::function<void(const BMessage& reply)> result;  // checks it, when there is one
};

// Turns a table row into the message to send, adding the specifiers in the row's order, because
// that order is the path.
BMessage Request(const ScriptCase& c)
{
	BMessage message(c.what);
	for (const Step& step : c.specifiers) {
		// AddSpecifier() has overloads for the direct, index, range and name forms but none for
		// the reverse index, so this specifier is put together by hand with the "property" and
		// "index" fields a looper looks for.
		if (step.form == B_REVERSE_INDEX_SPECIFIER) {
			BMessage specifier(B_REVERSE_INDEX_SPECIFIER);
			specifier.AddString("property", step.property);
			specifier.AddInt32("index", step.index);
			message.AddSpecifier(&specifier);
		} else if (step.form == B_INDEX_SPECIFIER) {
			// The type of the second argument picks the overload: an int32 makes an index
			// specifier here, a string makes a name specifier below.
			message.AddSpecifier(step.property, step.index);
		} else if (step.form == B_RANGE_SPECIFIER) {
			message.AddSpecifier(step.property, step.index, step.range);
		} else if (step.form == B_NAME_SPECIFIER) {
			message.AddSpecifier(step.property, step.name);
		} else {
			// Whatever form is not named above ends up here as a direct specifier, so a new form
			// needs its own branch.
			message.AddSpecifier(step.property);
		}
	}
	if (c.data)
		c.data(message);
	return message;
}

auto String(const char* expected)
{
	// The lambda keeps the pointer, not the text, so callers must pass a string that outlives the
	// table, such as a literal. A reply without "result" gives nullptr, which EXPECT_STREQ reports
	// as a mismatch.
	return [expected](const BMessage& reply) {
		EXPECT_STREQ(reply.GetString("result", nullptr), expected);
	};
}

// The fallback of -99 is a value no row expects, so a missing "result" fails even where 0 is the
// right answer.
auto Int32(int32 expected)
{
	return
		[expected](const BMessage& reply) { EXPECT_EQ(reply.GetInt32("result", -99), expected); };
}

auto Bool(bool expected)
{
	return [expected](const BMessage& reply) {
		// FindBool() gives false for a missing field, so without this check Bool(false) would pass
		// on a reply that holds no result. The ASSERT leaves only this lambda; the loop over the
		// cases goes on.
		ASSERT_TRUE(reply.HasBool("result"));
		EXPECT_EQ(reply.FindBool("result"), expected);
	};
}

// Both numbers are stored under the one name "result", told apart by their index 0 and 1.
auto Pair(int32 first, int32 second)
{
	return [first, second](const BMessage& reply) {
		EXPECT_EQ(reply.GetInt32("result", 0, -99), first);
		EXPECT_EQ(reply.GetInt32("result", 1, -99), second);
	};
}

auto Rect(BRect expected)
{
	return [expected](const BMessage& reply) {
		// Reports a missing rectangle as missing, instead of comparing the value FindRect() falls
		// back on.
		ASSERT_TRUE(reply.HasRect("result"));
		EXPECT_EQ(reply.FindRect("result"), expected);
	};
}

// The Set helpers return the function that Request() runs once the specifiers are in place.
auto SetString(const char* value)
{
	return [value](BMessage& message) { message.AddString("data", value); };
}

// Serves the refused requests as well: a number for a Title, and a lone int32 for a selection that
// needs two.
auto SetInt32(int32 value)
{
	return [value](BMessage& message) { message.AddInt32("data", value); };
}

auto SetBool(bool value)
{
	return [value](BMessage& message) { message.AddBool("data", value); };
}

// Looks for a fragment, so the wording around it may change. A reply without "message" reads as an
// empty string and fails, and the full text is printed on failure.
auto Says(const char* fragment)
{
	return [fragment](const BMessage& reply) {
		const char* text = reply.GetString("message", "");
		EXPECT_NE(std::string(text).find(fragment), std::string::npos) << text;
	};
}

}  // namespace

// One window serves all the cases, and they run in order: later rows rely on what earlier ones
// set. The window is found as "Renamed" only after its title was set, and the button's label reads
// "Fine" only after the row that changes it. Moving or dropping a set row breaks the gets behind
// it.
TEST(InterfaceScripting, MessagesWithSpecifiersReachWindowsViewsAndControls)
{
	HeadlessApp app;
	// The frame and the flags of 0 are read back by the Frame and Flags cases, so they change
	// together.
	auto* window = new BWindow(BRect(10, 20, 309, 219), "Scripted", B_TITLED_WINDOW, 0);
	// The order of the AddChild() calls gives the indices used below: the button is View 0,
	// "group" is View 1 and "editor" is View 2.
	window->AddChild(new BButton(BRect(10, 10, 89, 29), "ok", "OK", new BMessage('okay')));
	auto* group = new BView(BRect(10, 40, 200, 100), "group", B_FOLLOW_NONE, 0);
	// One level down, so the window counts 3 views and not 4. The cases still reach it by name
	// straight from the window, and as View 0 of "group".
	group->AddChild(new BCheckBox(BRect(0, 0, 100, 19), "check", "Check", nullptr));
	window->AddChild(group);
	auto* editor = new BTextView(
		BRect(10, 110, 200, 180), "editor", BRect(0, 0, 190, 70), B_FOLLOW_NONE, B_WILL_DRAW);
	editor->SetText("Hello");
	window->AddChild(editor);
	window->Show();
	// The cases need a window that is up: Hidden must read false, and setting Feel is refused
	// because the window is shown.
	ASSERT_TRUE(app.Screen().WaitForText("Scripted", HeadlessApp::kWait));

	// The Text rows build on each other. "Hello" is replaced by "World", from which 3 characters
	// starting at 1 are "orl". Replacing 1 character at 0 with "w" makes it "world". Asking for 50
	// characters from 3 gives just "ld", since the range is cut at the end of the text.
	const ScriptCase cases[] = {
		{"get Name", B_GET_PROPERTY, {Direct("Name")}, {}, B_REPLY, B_OK,
			String("application/x-vnd.Trellwick-test")},
		{"count Window", B_COUNT_PROPERTIES, {Direct("Window")}, {}, B_REPLY, B_OK, Int32(1)},
		{"get Title of Window 0", B_GET_PROPERTY, {Direct("Title"), Index("Window", 0)}, {},
			B_REPLY, B_OK, String("Scripted")},
		{"get Title of Window \"Scripted\"", B_GET_PROPERTY,
			{Direct("Title"), Named("Window", "Scripted")}, {}, B_REPLY, B_OK, String("Scripted")},
		{"set Title of Window 0 to \"Renamed\"", B_SET_PROPERTY,
			{Direct("Title"), Index("Window", 0)}, SetString("Renamed"), B_REPLY, B_OK, {}},
		{"get Title of Window \"Renamed\"", B_GET_PROPERTY,
			{Direct("Title"), Named("Window", "Renamed")}, {}, B_REPLY, B_OK, String("Renamed")},
		{"get Frame of the last Window", B_GET_PROPERTY, {Direct("Frame"), Reverse("Window", 1)},
			{}, B_REPLY, B_OK, Rect(BRect(10, 20, 309, 219))},
		{"get Hidden of Window 0", B_GET_PROPERTY, {Direct("Hidden"), Index("Window", 0)}, {},
			B_REPLY, B_OK, Bool(false)},
		{"get Look of Window 0", B_GET_PROPERTY, {Direct("Look"), Index("Window", 0)}, {}, B_REPLY,
			B_OK, Int32(B_TITLED_WINDOW_LOOK)},
		{"get Feel of Window 0", B_GET_PROPERTY, {Direct("Feel"), Index("Window", 0)}, {}, B_REPLY,
			B_OK, Int32(B_NORMAL_WINDOW_FEEL)},
		{"set Look of Window 0", B_SET_PROPERTY, {Direct("Look"), Index("Window", 0)},
			SetInt32(B_DOCUMENT_WINDOW_LOOK), B_REPLY, B_OK, {}},
		{"get Look of Window 0 again", B_GET_PROPERTY, {Direct("Look"), Index("Window", 0)}, {},
			B_REPLY, B_OK, Int32(B_DOCUMENT_WINDOW_LOOK)},
		{"get Flags of Window 0", B_GET_PROPERTY, {Direct("Flags"), Index("Window", 0)}, {},
			B_REPLY, B_OK, Int32(0)},
		{"count View of Window 0", B_COUNT_PROPERTIES, {Direct("View"), Index("Window", 0)}, {},
			B_REPLY, B_OK, Int32(3)},
		{"get Label of View 0 of Window 0", B_GET_PROPERTY,
			{Direct("Label"), Index("View", 0), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("OK")},
		{"get Label of View \"ok\" of Window 0", B_GET_PROPERTY,
			{Direct("Label"), Named("View", "ok"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("OK")},
		{"get Frame of View \"ok\" of Window 0", B_GET_PROPERTY,
			{Direct("Frame"), Named("View", "ok"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			Rect(BRect(10, 10, 89, 29))},
		{"get InternalName of View 0 of Window 0", B_GET_PROPERTY,
			{Direct("InternalName"), Index("View", 0), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("ok")},
		{"set Enabled of View \"ok\" to false", B_SET_PROPERTY,
			{Direct("Enabled"), Named("View", "ok"), Index("Window", 0)}, SetBool(false), B_REPLY,
			B_OK, {}},
		{"get Enabled of View \"ok\"", B_GET_PROPERTY,
			{Direct("Enabled"), Named("View", "ok"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			Bool(false)},
		{"set Label of View \"ok\"", B_SET_PROPERTY,
			{Direct("Label"), Named("View", "ok"), Index("Window", 0)}, SetString("Fine"), B_REPLY,
			B_OK, {}},
		{"get Label of View 0", B_GET_PROPERTY,
			{Direct("Label"), Index("View", 0), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("Fine")},
		{"set Value of View \"check\" (below \"group\")", B_SET_PROPERTY,
			{Direct("Value"), Named("View", "check"), Index("Window", 0)}, SetInt32(1), B_REPLY,
			B_OK, {}},
		{"get Value of View 0 of View \"group\"", B_GET_PROPERTY,
			{Direct("Value"), Index("View", 0), Named("View", "group"), Index("Window", 0)}, {},
			B_REPLY, B_OK, Int32(1)},
		{"count View of View \"group\"", B_COUNT_PROPERTIES,
			{Direct("View"), Named("View", "group"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			Int32(1)},
		{"set Hidden of View \"group\"", B_SET_PROPERTY,
			{Direct("Hidden"), Named("View", "group"), Index("Window", 0)}, SetBool(true), B_REPLY,
			B_OK, {}},
		{"get Hidden of the last View but one", B_GET_PROPERTY,
			{Direct("Hidden"), Reverse("View", 2), Index("Window", 0)}, {}, B_REPLY, B_OK,
			Bool(true)},
		{"set Frame of View \"group\"", B_SET_PROPERTY,
			{Direct("Frame"), Named("View", "group"), Index("Window", 0)},
			[](BMessage& message) { message.AddRect("data", BRect(20, 50, 120, 90)); }, B_REPLY,
			B_OK, {}},
		{"get Frame of View \"group\"", B_GET_PROPERTY,
			{Direct("Frame"), Named("View", "group"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			Rect(BRect(20, 50, 120, 90))},
		{"get Text of View \"editor\"", B_GET_PROPERTY,
			{Direct("Text"), Named("View", "editor"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("Hello")},
		{"set Text of View \"editor\"", B_SET_PROPERTY,
			{Direct("Text"), Named("View", "editor"), Index("Window", 0)}, SetString("World"),
			B_REPLY, B_OK, {}},
		{"get Text of View 2", B_GET_PROPERTY,
			{Direct("Text"), Index("View", 2), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("World")},

		{"get Text from 1 for 3 of View \"editor\"", B_GET_PROPERTY,
			{Range("Text", 1, 3), Named("View", "editor"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("orl")},
		{"set Text from 0 for 1 of View \"editor\"", B_SET_PROPERTY,
			{Range("Text", 0, 1), Named("View", "editor"), Index("Window", 0)}, SetString("w"),
			B_REPLY, B_OK, {}},
		{"get Text past its end", B_GET_PROPERTY,
			{Range("Text", 3, 50), Named("View", "editor"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("ld")},
		{"set selection of View \"editor\"", B_SET_PROPERTY,
			{Direct("selection"), Named("View", "editor"), Index("Window", 0)},
			[](BMessage& message) {
				// Start and end go under the same name, in this order. The row that sends a single
				// int32 is refused with B_BAD_VALUE.
				message.AddInt32("data", 1);
				message.AddInt32("data", 4);
			},
			B_REPLY, B_OK, {}},
		{"get selection of View \"editor\"", B_GET_PROPERTY,
			{Direct("selection"), Named("View", "editor"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			Pair(1, 4)},
		{"get Text of View \"editor\" after the edit", B_GET_PROPERTY,
			{Direct("Text"), Named("View", "editor"), Index("Window", 0)}, {}, B_REPLY, B_OK,
			String("world")},
		{"set Workspaces of Window 0", B_SET_PROPERTY, {Direct("Workspaces"), Index("Window", 0)},
			SetInt32(3), B_REPLY, B_OK, {}},
		{"get Workspaces of Window 0", B_GET_PROPERTY, {Direct("Workspaces"), Index("Window", 0)},
			{}, B_REPLY, B_OK, Int32(3)},
		{"set Minimize of Window 0", B_SET_PROPERTY, {Direct("Minimize"), Index("Window", 0)},
			SetBool(true), B_REPLY, B_OK, {}},
		{"get Minimize of Window 0", B_GET_PROPERTY, {Direct("Minimize"), Index("Window", 0)}, {},
			B_REPLY, B_OK, Bool(true)},

		// What cannot be done is answered, saying why.
		{"set selection with its start alone", B_SET_PROPERTY,
			{Direct("selection"), Named("View", "editor"), Index("Window", 0)}, SetInt32(2),
			B_MESSAGE_NOT_UNDERSTOOD, B_BAD_VALUE, Says("two int32")},
		{"get Title of Window 5", B_GET_PROPERTY, {Direct("Title"), Index("Window", 5)}, {},
			B_MESSAGE_NOT_UNDERSTOOD, B_BAD_INDEX, Says("no window at index 5")},
		{"get Title of Window \"Nowhere\"", B_GET_PROPERTY,
			{Direct("Title"), Named("Window", "Nowhere")}, {}, B_MESSAGE_NOT_UNDERSTOOD,
			B_NAME_NOT_FOUND, Says("\"Nowhere\"")},
		{"get Colour of Window 0", B_GET_PROPERTY, {Direct("Colour"), Index("Window", 0)}, {},
			B_MESSAGE_NOT_UNDERSTOOD, B_BAD_SCRIPT_SYNTAX, Says("\"Colour\"")},
		{"delete Title of Window 0", B_DELETE_PROPERTY, {Direct("Title"), Index("Window", 0)}, {},
			B_MESSAGE_NOT_UNDERSTOOD, B_BAD_SCRIPT_SYNTAX, {}},
		{"get Label of View \"missing\"", B_GET_PROPERTY,
			{Direct("Label"), Named("View", "missing"), Index("Window", 0)}, {},
			B_MESSAGE_NOT_UNDERSTOOD, B_NAME_NOT_FOUND, Says("no view named \"missing\"")},
		{"get Label of View 9", B_GET_PROPERTY,
			{Direct("Label"), Index("View", 9), Index("Window", 0)}, {}, B_MESSAGE_NOT_UNDERSTOOD,
			B_BAD_INDEX, Says("no view at index 9")},
		{"get Label of View \"group\" (a plain view)", B_GET_PROPERTY,
			{Direct("Label"), Named("View", "group"), Index("Window", 0)}, {},
			B_MESSAGE_NOT_UNDERSTOOD, B_BAD_SCRIPT_SYNTAX, {}},
		{"set Title of Window 0 to a number", B_SET_PROPERTY, {Direct("Title"), Index("Window", 0)},
			SetInt32(3), B_MESSAGE_NOT_UNDERSTOOD, B_BAD_VALUE, Says("must hold a string")},
		{"set Feel of a shown Window", B_SET_PROPERTY, {Direct("Feel"), Index("Window", 0)},
			SetInt32(B_FLOATING_APP_WINDOW_FEEL), B_MESSAGE_NOT_UNDERSTOOD, B_NOT_ALLOWED,
			Says("Feel")},
		{"get Value of the application", B_GET_PROPERTY, {Direct("Value")}, {},
			B_MESSAGE_NOT_UNDERSTOOD, B_BAD_SCRIPT_SYNTAX, {}},
	};
	// Each request goes to the application, never to the window directly, so the path through
	// windows and views is resolved from the top.
	BMessenger application(app.App());
	for (const ScriptCase& c : cases) {
		SCOPED_TRACE(c.says);
		BMessage request = Request(c);
		// A new reply for each case, so no field of the previous answer can satisfy a check.
		BMessage reply;
		// Waits up to 10,000,000 microseconds, or 10 seconds, for the reply. B_OK means only that
		// an answer came; a refused request returns it too. The ASSERT ends the test, as later
		// cases depend on this one.
		ASSERT_EQ(application.SendMessage(&request, &reply, B_INFINITE_TIMEOUT, 10000000), B_OK);
		EXPECT_EQ(reply.what, c.replyWhat);
		// The fallback of 1 is neither B_OK, which is 0, nor one of the negative error codes, so a
		// reply without "error" fails.
		EXPECT_EQ(reply.GetInt32("error", 1), c.error);
		if (c.result)
			c.result(reply);
	}
}

// Suites come from the most derived class to the base: text view, view, handler. The order is part
// of what is checked.
TEST(InterfaceScripting, AViewListsTheSuitesOfItsClasses)
{
	HeadlessApp app;
	auto* window = new BWindow(BRect(0, 0, 199, 99), "Suites", B_TITLED_WINDOW, 0);
	window->AddChild(new BTextView(
		BRect(0, 0, 100, 50), "editor", BRect(0, 0, 100, 50), B_FOLLOW_NONE, B_WILL_DRAW));
	window->Show();
	BMessage request(B_GET_SUPPORTED_SUITES);
	// The view goes in before the window, because the specifier added last is resolved first.
	request.AddSpecifier("View", "editor");
	request.AddSpecifier("Window", 0);
	BMessage reply;
	ASSERT_EQ(
		BMessenger(app.App()).SendMessage(&request, &reply, B_INFINITE_TIMEOUT, 10000000), B_OK);
	EXPECT_EQ(reply.what, uint32(B_REPLY));
	std::vector<std::string> suites;
	// Ends at the first index without a string, where GetString() returns the nullptr passed as
	// its default.
	for (int32 i = 0; const char* suite = reply.GetString("suites", i, nullptr); i++)
		suites.push_back(suite);
	EXPECT_EQ(suites,
		(std::vector<std::string>{
			"suite/vnd.Be-text-view", "suite/vnd.Be-view", "suite/vnd.Be-handler"}));
	BPropertyInfo textView;
	// Index 0 of "messages" goes with index 0 of "suites", so this is the property list of the
	// text view alone.
	ASSERT_EQ(reply.FindFlat("messages", 0, &textView), B_OK);
	// Must be an ASSERT, since the lines below index the array up to 1.
	ASSERT_EQ(textView.CountProperties(), 2);
	EXPECT_STREQ(textView.Properties()[0].name, "Text");
	EXPECT_STREQ(textView.Properties()[1].name, "selection");

	// The same through the handler's own "Suites" property.
	BMessage suitesRequest(B_GET_PROPERTY);
	// "Suites" appears twice with different meanings: here it is the property, in the next line
	// the title of the window. With no view in the path the window itself answers, so its own
	// suite comes first.
	suitesRequest.AddSpecifier("Suites");
	suitesRequest.AddSpecifier("Window", "Suites");
	ASSERT_EQ(
		BMessenger(app.App()).SendMessage(&suitesRequest, &reply, B_INFINITE_TIMEOUT, 10000000),
		B_OK);
	EXPECT_STREQ(reply.GetString("suites", 0, nullptr), "suite/vnd.Be-window");
	EXPECT_STREQ(reply.GetString("suites", 1, nullptr), "suite/vnd.Be-handler");
}
