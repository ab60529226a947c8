// BTextView's scripting: its text and selection.
#include <TextView.h>

#include <AppDefs.h>
#include <Message.h>
#include <PropertyInfo.h>

#include "ScriptReply.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The empty last entry ends the table. ResolveSpecifier and GetSupportedSuites both read it, while
// _ScriptTextView compares the same names and specifier forms by hand, so a property added here
// also needs a branch there.
property_info sTextViewProperties[] = {
	{"Text", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER, B_RANGE_SPECIFIER},
		"The text, or the range of it from \"index\" for \"range\" bytes.", 0, {B_STRING_TYPE}, {},
		{}},
	{"selection", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER},
		"The selection: its start and end, two int32.", 0, {B_INT32_TYPE}, {}, {}},
	{},
};

}  // namespace

BHandler* BTextView::ResolveSpecifier(
	BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property)
{
	BPropertyInfo properties(sTextViewProperties);
	if (properties.FindMatch(message, index, specifier, what, property) >= 0)
		return this;
	return BView::ResolveSpecifier(message, index, specifier, what, property);
}

status_t BTextView::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	status_t status
		= BPrivate::AddSuite(data, "suite/vnd.Be-text-view", BPropertyInfo(sTextViewProperties));
	// BView's suites are added only once this one is in; the first failure is what the caller
	// gets.
	return status == B_OK ? BView::GetSupportedSuites(data) : status;
}

bool BTextView::_ScriptTextView(BMessage* message)
{
	const BPrivate::CurrentSpecifier current(message);
	if (!current.valid || current.property == nullptr
		|| (message->what != B_GET_PROPERTY && message->what != B_SET_PROPERTY))
		return false;
	const bool get = message->what == B_GET_PROPERTY;
	BMessage reply;
	if (strcmp(current.property, "Text") == 0
		&& (current.form == B_DIRECT_SPECIFIER || current.form == B_RANGE_SPECIFIER)) {
		// The range is clamped to the text, as Delete and GetText clamp.
		int32 start = 0;
		int32 end = TextLength();
		if (current.form == B_RANGE_SPECIFIER) {
			// With 10 bytes of text, index 8 and range 5 give start 8 and end 10. A negative range
			// counts as 0, which leaves start == end.
			start = std::clamp(current.specifier.GetInt32("index", 0), int32(0), TextLength());
			end = std::clamp(start + std::max(current.specifier.GetInt32("range", 0), int32(0)),
				start, TextLength());
		}
		if (get) {
			// The copy ends the string at end; Text() + start alone would run on to the end of the
			// text.
			reply.AddString("result", std::string(Text() + start, size_t(end - start)).c_str());
		} else {
			const char* text = nullptr;
			// True even though nothing was set: it tells the caller that the message was meant for
			// this view and needs no other handler.
			if (!BPrivate::SetData(message, &text, "the text view's Text"))
				return true;
			if (current.form == B_DIRECT_SPECIFIER) {
				SetText(text);
			} else {
				// Once the range is gone its start is where the new text belongs. With an empty
				// range this is a plain insertion. Both steps pass through the DeleteText and
				// InsertText hooks.
				Delete(start, end);
				Insert(start, text, int32(strlen(text)));
			}
		}
	} else if (strcmp(current.property, "selection") == 0 && current.form == B_DIRECT_SPECIFIER) {
		if (get) {
			int32 start = 0;
			int32 end = 0;
			GetSelection(&start, &end);
			reply.AddInt32("result", start);
			reply.AddInt32("result", end);
		} else {
			int32 start = 0;
			int32 end = 0;
			if (!BPrivate::SetData(message, &start, "the text view's selection"))
				return true;
			// The start is the field's first item and the end its second, at index 1. The
			// selection stays as it was unless both are there.
			if (message->FindInt32("data", 1, &end) != B_OK) {
				BPrivate::ReplyFailed(message, B_BAD_VALUE,
					"cannot set the text view's selection: the \"data\" field must hold two int32, "
					"its start and end");
				return true;
			}
			Select(start, end);
		}
	} else {
		return false;
	}
	BPrivate::ReplyDone(message, reply);
	return true;
}
