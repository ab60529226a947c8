// BView's archive constructor and Archive.
#include <View.h>

#include <Message.h>

#include "ArchiveFields.h"

using BPrivate::ArchiveFields;

// Saves a view into a message and builds one back from it. Archive and this constructor share
// field names and the order of repeated entries, so a change to either side needs the same change
// in the other. A missing field leaves a default, and children are nested under "_views" when the
// archive is deep.
BView::BView(BMessage* archive)
	: BView(ArchiveFields(archive).GetRect("_frame", BRect()),
		ArchiveFields(archive).GetString("_name", nullptr),
		uint32(ArchiveFields(archive).GetInt32("_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP)),
		uint32(ArchiveFields(archive).GetInt32("_flags", 0)))
{
	const BMessage& fields = ArchiveFields(archive);
	// Same order as Archive writes "_color": index 0 high, 1 low, 2 view.
	rgb_color* colors[] = {&fHighColor, &fLowColor, &fViewColor};
	for (int32 i = 0; i < 3; i++) {
		int32 packed = 0;
		if (fields.FindInt32("_color", i, &packed) == B_OK)
			*colors[i] = BPrivate::UnpackedColor(packed);
	}
	const char* family = nullptr;
	const char* style = nullptr;
	// Family is entry 0 and style entry 1; unless both are found, the font keeps its own.
	if (fields.FindString("_fname", 0, &family) == B_OK
		&& fields.FindString("_fname", 1, &style) == B_OK)
		fFont.SetFamilyAndStyle(family, style);
	fFont.SetSize(fields.GetFloat("_fflt", fFont.Size()));
	fPenSize = fields.GetFloat("_psize", fPenSize);
	fPen = fields.GetPoint("_ploc", fPen);
	fDrawingMode = drawing_mode(fields.GetInt32("_dmod", fDrawingMode));
	fOrigin = fields.GetPoint("_origin", fOrigin);
	if (fields.GetBool("_hidden", false))
		fHideLevel = 1;
	const int32 children = BPrivate::CountField(archive, "_views");
	for (int32 i = 0; i < children; i++) {
		// A child that can't be instantiated is skipped; the rest keep their order.
		if (BView* child = BPrivate::InstantiateField<BView>(archive, "_views", i))
			AddChild(child);
	}
}

status_t BView::Archive(BMessage* into, bool deep) const
{
	status_t status = BHandler::Archive(into, deep);
	// Keeps the first error: later fields are still added, but their results no longer change
	// status.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	if (status != B_OK)
		return status;
	add(into->AddRect("_frame", fFrame));
	add(into->AddInt32("_resize_mode", int32(fResizingMode)));
	add(into->AddInt32("_flags", int32(fFlags)));
	for (rgb_color color : {fHighColor, fLowColor, fViewColor})
		add(into->AddInt32("_color", BPrivate::PackedColor(color)));
	font_family family;
	font_style style;
	fFont.GetFamilyAndStyle(&family, &style);
	add(into->AddString("_fname", family));
	add(into->AddString("_fname", style));
	add(into->AddFloat("_fflt", fFont.Size()));
	add(into->AddFloat("_psize", fPenSize));
	add(into->AddPoint("_ploc", fPen));
	add(into->AddInt32("_dmod", int32(fDrawingMode)));
	add(into->AddPoint("_origin", fOrigin));
	// Only hidden or not is kept: a hide level of 3 comes back as 1.
	if (fHideLevel > 0)
		add(into->AddBool("_hidden", true));
	if (deep) {
		for (const BView* child : fChildren)
			add(BPrivate::AddArchive(into, "_views", *child, deep));
	}
	return status;
}

BArchivable* BView::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BView") ? new BView(archive) : nullptr;
}
