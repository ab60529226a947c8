// BTextView's scripting: its text.
#include <TextView.h>

#include <AppDefs.h>
#include <Message.h>
#include <PropertyInfo.h>

#include "ScriptReply.h"

namespace {

property_info sTextViewProperties[] = {
	{"Text", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The whole text.", 0,
		{B_STRING_TYPE}, {}, {}},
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
	return status == B_OK ? BView::GetSupportedSuites(data) : status;
}

bool BTextView::_ScriptTextView(BMessage* message)
{
	const BPrivate::CurrentSpecifier current(message);
	BMessage reply;
	if (current.Is(message, "Text", B_GET_PROPERTY)) {
		reply.AddString("result", Text());
	} else if (current.Is(message, "Text", B_SET_PROPERTY)) {
		const char* text = nullptr;
		if (!BPrivate::SetData(message, &text, "the text view's Text"))
			return true;
		SetText(text);
	} else {
		return false;
	}
	BPrivate::ReplyDone(message, reply);
	return true;
}
