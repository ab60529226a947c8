#pragma once
// BPicture: drawing recorded to be drawn again. A view records its drawing
// calls into one between BeginPicture (or AppendToPicture) and EndPicture,
// drawing nothing meanwhile, and DrawPicture draws them again, moved to a
// point, with the view's clipping then. Flatten writes a picture to a
// stream in the kit's own form (not the platform's bytes), which Unflatten
// reads back.
#include <Archivable.h>
#include <SupportDefs.h>

#include <memory>

class BDataIO;

namespace BPrivate {
class PictureCanvas;
}  // namespace BPrivate

class BPicture : public BArchivable {
public:
	BPicture();
	BPicture(const BPicture& original);
	// Archives hold the picture in its flattened form ("_data").
	BPicture(BMessage* archive);
	virtual ~BPicture();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	status_t Flatten(BDataIO* stream);
	status_t Unflatten(BDataIO* stream);

	// For BView: what the picture holds, and records into.
	BPrivate::PictureCanvas& _Recording() const { return *fRecording; }

private:
	BPicture& operator=(const BPicture&) = delete;

	std::unique_ptr<BPrivate::PictureCanvas> fRecording;
};
