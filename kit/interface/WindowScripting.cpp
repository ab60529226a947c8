// BWindow's scripting: its views and its own properties.
#include <Window.h>

#include <AppDefs.h>
#include <Message.h>
#include <PropertyInfo.h>
#include <View.h>

#include "ScriptReply.h"
#include "WindowData.h"

#include <cstring>

namespace {

// The window's own scripting properties, matched in ResolveSpecifier and listed by
// GetSupportedSuites. The second View entry names no commands and no specifiers, which
// property_info takes as matching any, so a View message of whatever form is recognised. The empty
// entry ends the table for BPropertyInfo and must stay last.
property_info sWindowProperties[] = {
	{"View", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER}, "How many views the window holds.", 0,
		{B_INT32_TYPE}, {}, {}},
	{"View", {}, {}, "The window's views: its top view, or one by index or name.", 0, {}, {}, {}},
	{"Title", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The window's title.", 0,
		{B_STRING_TYPE}, {}, {}},
	{"Frame", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The window's frame on the screen.", 0, {B_RECT_TYPE}, {}, {}},
	{"Hidden", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the window is hidden.", 0, {B_BOOL_TYPE}, {}, {}},
	{"Look", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The window's look.", 0,
		{B_INT32_TYPE}, {}, {}},
	{"Feel", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The window's feel, set before it is first shown.", 0, {B_INT32_TYPE}, {}, {}},
	{"Flags", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The window's flags.", 0, {B_INT32_TYPE}, {},
		{}},
	{"Active", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the window is the active one.", 0, {B_BOOL_TYPE}, {}, {}},
	{"Minimize", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the window is minimized.", 0, {B_BOOL_TYPE}, {}, {}},
	{"Workspaces", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The workspaces the window is on.", 0, {B_INT32_TYPE}, {}, {}},
	{},
};

}  // namespace

// Picks the handler for the current specifier: the base class for what the table does not match,
// the top view for View, and the window itself for the rest, which _ScriptWindow carries out.
BHandler* BWindow::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	BPropertyInfo properties(sWindowProperties);
	if (properties.FindMatch(message, index, specifier, what, property) < 0)
		return BLooper::ResolveSpecifier(message, index, specifier, what, property);
	// Index 0 is the last specifier left to resolve, so a count there asks for the window's own
	// views. At a higher index View is only a step towards something deeper.
	if (strcmp(property, "View") != 0 || (index == 0 && message->what == B_COUNT_PROPERTIES))
		return this;
	// The top view takes a view by index or name among its own; named
	// directly, the view is the top view itself.
	if (what == B_DIRECT_SPECIFIER)
		message->PopSpecifier();
	return fData->top.get();
}

status_t BWindow::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	// The window's suite goes in before the base class adds its own; if that fails, the base class
	// is not asked.
	status_t status
		= BPrivate::AddSuite(data, "suite/vnd.Be-window", BPropertyInfo(sWindowProperties));
	return status == B_OK ? BLooper::GetSupportedSuites(data) : status;
}

// Returns false, with no reply sent, when the message is not one of the window's own, and true
// once it is taken, even if it failed. A set whose data SetData turns down ends at once, with the
// window unchanged.
bool BWindow::_ScriptWindow(BMessage* message)
{
	using BPrivate::SetData;
	const BPrivate::CurrentSpecifier current(message);
	if (!current.valid || current.form != B_DIRECT_SPECIFIER)
		return false;
	BMessage reply;
	status_t status = B_OK;
	if (current.Is(message, "View", B_COUNT_PROPERTIES)) {
		reply.AddInt32("result", CountChildren());
	} else if (current.Is(message, "Title", B_GET_PROPERTY)) {
		reply.AddString("result", Title());
	} else if (current.Is(message, "Title", B_SET_PROPERTY)) {
		const char* title = nullptr;
		if (!SetData(message, &title, "the window's Title"))
			return true;
		SetTitle(title);
	} else if (current.Is(message, "Frame", B_GET_PROPERTY)) {
		reply.AddRect("result", Frame());
	} else if (current.Is(message, "Frame", B_SET_PROPERTY)) {
		BRect frame;
		if (!SetData(message, &frame, "the window's Frame"))
			return true;
		// A BRect's width is right minus left, the measure ResizeTo takes: BRect(10, 20, 109, 69)
		// moves the window to (10, 20) and resizes it to 99 by 49, which covers 100 by 50 pixels.
		MoveTo(frame.LeftTop());
		ResizeTo(frame.Width(), frame.Height());
	} else if (current.Is(message, "Hidden", B_GET_PROPERTY)) {
		reply.AddBool("result", IsHidden());
	} else if (current.Is(message, "Hidden", B_SET_PROPERTY)) {
		bool hidden = false;
		if (!SetData(message, &hidden, "the window's Hidden"))
			return true;
		// Hide and Show nest: a window hidden twice needs two Shows, hence the loop. Hiding is
		// skipped when already hidden, so that repeated requests do not deepen the nesting.
		if (hidden && !IsHidden())
			Hide();
		while (!hidden && IsHidden())
			Show();
	} else if (current.Is(message, "Look", B_GET_PROPERTY)) {
		reply.AddInt32("result", Look());
	} else if (current.Is(message, "Look", B_SET_PROPERTY)) {
		int32 look = 0;
		if (!SetData(message, &look, "the window's Look"))
			return true;
		status = SetLook(window_look(look));
	} else if (current.Is(message, "Feel", B_GET_PROPERTY)) {
		reply.AddInt32("result", Feel());
	} else if (current.Is(message, "Feel", B_SET_PROPERTY)) {
		int32 feel = 0;
		if (!SetData(message, &feel, "the window's Feel"))
			return true;
		status = SetFeel(window_feel(feel));
	} else if (current.Is(message, "Flags", B_GET_PROPERTY)) {
		reply.AddInt32("result", int32(Flags()));
	} else if (current.Is(message, "Active", B_GET_PROPERTY)) {
		reply.AddBool("result", IsActive());
	} else if (current.Is(message, "Active", B_SET_PROPERTY)) {
		bool active = false;
		if (!SetData(message, &active, "the window's Active"))
			return true;
		Activate(active);
	} else if (current.Is(message, "Minimize", B_GET_PROPERTY)) {
		reply.AddBool("result", IsMinimized());
	} else if (current.Is(message, "Minimize", B_SET_PROPERTY)) {
		bool minimize = false;
		if (!SetData(message, &minimize, "the window's Minimize"))
			return true;
		Minimize(minimize);
	} else if (current.Is(message, "Workspaces", B_GET_PROPERTY)) {
		// The bits travel as a signed number: B_ALL_WORKSPACES, with all 32 bits set, is sent as
		// -1, and the cast on setting restores the same bits.
		reply.AddInt32("result", int32(Workspaces()));
	} else if (current.Is(message, "Workspaces", B_SET_PROPERTY)) {
		int32 workspaces = 0;
		if (!SetData(message, &workspaces, "the window's Workspaces"))
			return true;
		SetWorkspaces(uint32(workspaces));
	} else {
		// Also reached by a known property with a command it does not take, such as setting Flags.
		return false;
	}
	// Only SetLook and SetFeel change the status; the other setters count as done once called.
	if (status != B_OK)
		BPrivate::ReplyFailed(message, status,
			std::string("cannot set the window's ") + current.property + ": " + strerror(status));
	else
		BPrivate::ReplyDone(message, reply);
	return true;
}
