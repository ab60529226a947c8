// BView's scripting: its children and its own properties.
#include <View.h>

#include <AppDefs.h>
#include <Message.h>
#include <PropertyInfo.h>

#include "ScriptReply.h"

#include <cstring>
#include <string>

namespace {

// Lets scripts count and reach a view's children and get or set its frame and hidden state.
// ResolveSpecifier uses this table to choose the handler: a child for an indexed or named "View",
// this view for the rest, which _ScriptView then carries out. Properties not matched here go to
// BHandler.
property_info sViewProperties[] = {
	{"View", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER}, "How many children the view has.", 0,
		{B_INT32_TYPE}, {}, {}},
	{"View", {}, {B_INDEX_SPECIFIER, B_REVERSE_INDEX_SPECIFIER, B_NAME_SPECIFIER},
		"A child by index, or a view below by name.", 0, {}, {}, {}},
	{"Frame", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The view's frame in its parent.", 0, {B_RECT_TYPE}, {}, {}},
	{"Hidden", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"Whether the view is hidden.", 0, {B_BOOL_TYPE}, {}, {}},
	{},
};

}  // namespace

BHandler* BView::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	BPropertyInfo properties(sViewProperties);
	if (properties.FindMatch(message, index, specifier, what, property) < 0)
		return BHandler::ResolveSpecifier(message, index, specifier, what, property);
	if (strcmp(property, "View") != 0 || what == B_DIRECT_SPECIFIER)
		return this;
	BView* view = nullptr;
	std::string missing;
	if (what == B_NAME_SPECIFIER) {
		const char* name = specifier->GetString("name", "");
		view = FindView(name);
		missing = std::string("no view named \"") + name + "\"";
	} else {
		int32 at = specifier->GetInt32("index", -1);
		// Reverse indexes count from the end: with 4 children, 1 becomes 3, the last child, while
		// 0 becomes 4, past the end.
		if (what == B_REVERSE_INDEX_SPECIFIER)
			at = CountChildren() - at;
		view = ChildAt(at);
		// Reports the index as the script gave it, not the converted one.
		missing = "no view at index " + std::to_string(specifier->GetInt32("index", -1));
	}
	if (view == nullptr) {
		const std::string owner
			= Name() != nullptr ? "the view \"" + std::string(Name()) + "\"" : "the view";
		BPrivate::ReplyFailed(message, what == B_NAME_SPECIFIER ? B_NAME_NOT_FOUND : B_BAD_INDEX,
			owner + " has " + missing);
		// The failure has already been answered, so no handler is returned.
		return nullptr;
	}
	// This specifier is used up; the child must resolve the next one, not this one again.
	message->PopSpecifier();
	return view;
}

status_t BView::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	status_t status = BPrivate::AddSuite(data, "suite/vnd.Be-view", BPropertyInfo(sViewProperties));
	return status == B_OK ? BHandler::GetSupportedSuites(data) : status;
}

bool BView::_ScriptView(BMessage* message)
{
	using BPrivate::SetData;
	const BPrivate::CurrentSpecifier current(message);
	// False leaves the message unanswered for the caller to pass on.
	if (!current.valid || current.form != B_DIRECT_SPECIFIER)
		return false;
	BMessage reply;
	if (current.Is(message, "View", B_COUNT_PROPERTIES)) {
		reply.AddInt32("result", CountChildren());
	} else if (current.Is(message, "Frame", B_GET_PROPERTY)) {
		reply.AddRect("result", Frame());
	} else if (current.Is(message, "Frame", B_SET_PROPERTY)) {
		BRect frame;
		// Without usable data the message still counts as handled, but ReplyDone is skipped.
		if (!SetData(message, &frame, "the view's Frame"))
			return true;
		// A frame of (10, 20, 110, 70) moves the view to (10, 20) and makes it 100 by 50.
		MoveTo(frame.LeftTop());
		ResizeTo(frame.Width(), frame.Height());
	} else if (current.Is(message, "Hidden", B_GET_PROPERTY)) {
		reply.AddBool("result", fHideLevel > 0);
	} else if (current.Is(message, "Hidden", B_SET_PROPERTY)) {
		bool hidden = false;
		if (!SetData(message, &hidden, "the view's Hidden"))
			return true;
		// Hiding a hidden view adds no further level, whereas showing it repeats until nested
		// hides are all undone.
		if (hidden && fHideLevel == 0)
			Hide();
		while (!hidden && fHideLevel > 0)
			Show();
	} else {
		return false;
	}
	BPrivate::ReplyDone(message, reply);
	return true;
}
