// BWindow's archive constructor and Archive.
#include <Window.h>

#include <Message.h>

#include "ArchiveFields.h"
#include "WindowData.h"

using BPrivate::ArchiveFields;

// Saves a window as message fields and builds it again from them. Frame, title, look, feel, flags
// and workspaces pass through the ordinary constructor, with defaults for missing fields; the
// name, limits, pulse rate and views are then set on the constructed window. Field names and the
// order of the size limits must agree between Archive and this constructor.
BWindow::BWindow(BMessage* archive)
	: BWindow(ArchiveFields(archive).GetRect("_frame", BRect(0, 0, 99, 99)),
		ArchiveFields(archive).GetString("_title", ""),
		window_look(ArchiveFields(archive).GetInt32("_wlook", B_TITLED_WINDOW_LOOK)),
		window_feel(ArchiveFields(archive).GetInt32("_wfeel", B_NORMAL_WINDOW_FEEL)),
		uint32(ArchiveFields(archive).GetInt32("_flags", 0)),
		uint32(ArchiveFields(archive).GetInt32("_wspace", B_CURRENT_WORKSPACE)))
{
	const BMessage& fields = ArchiveFields(archive);
	if (const char* name = fields.GetString("_name", nullptr))
		SetName(name);
	float limits[4];
	bool haveLimits = true;
	// Limits come as minimum and maximum width, then height; if one is missing none are applied,
	// since the array would be partly unset.
	for (int32 i = 0; i < 4; i++)
		haveLimits = haveLimits && fields.FindFloat("_sizel", i, &limits[i]) == B_OK;
	if (haveLimits)
		SetSizeLimits(limits[0], limits[1], limits[2], limits[3]);
	fData->pulseRate = fields.GetInt64("_pulse", fData->pulseRate);
	const int32 views = BPrivate::CountField(archive, "_views");
	for (int32 i = 0; i < views; i++) {
		// A view that cannot be instantiated is skipped, and the others are still added.
		if (BView* view = BPrivate::InstantiateField<BView>(archive, "_views", i))
			AddChild(view);
	}
}

status_t BWindow::Archive(BMessage* into, bool deep) const
{
	status_t status = BLooper::Archive(into, deep);
	// Keeps the first error; later fields are still added, so a failed archive may be partly
	// filled.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	if (status != B_OK)
		return status;
	add(into->AddRect("_frame", fData->frame));
	add(into->AddString("_title", fData->title.c_str()));
	add(into->AddInt32("_wlook", int32(fData->look)));
	add(into->AddInt32("_wfeel", int32(fData->feel)));
	add(into->AddInt32("_flags", int32(fData->flags)));
	add(into->AddInt32("_wspace", int32(fData->workspace)));
	for (float limit : {fData->minWidth, fData->maxWidth, fData->minHeight, fData->maxHeight})
		add(into->AddFloat("_sizel", limit));
	add(into->AddInt64("_pulse", fData->pulseRate));
	if (deep) {
		for (int32 i = 0; i < fData->top->CountChildren(); i++)
			add(BPrivate::AddArchive(into, "_views", *fData->top->ChildAt(i), deep));
	}
	return status;
}

BArchivable* BWindow::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BWindow") ? new BWindow(archive) : nullptr;
}
