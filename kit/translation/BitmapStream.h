#pragma once
// BBitmapStream: a bitmap as a stream of its flat form (a TranslatorBitmap
// header, then its rows), for translators to read a bitmap from or write
// one into. The stream owns the bitmap until DetachBitmap hands it over.
#include <Bitmap.h>
#include <DataIO.h>
#include <TranslatorFormats.h>

#include <vector>

class BBitmapStream : public BPositionIO {
public:
	explicit BBitmapStream(BBitmap* bitmap = nullptr);
	~BBitmapStream() override;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	off_t Size() const;
	status_t SetSize(off_t size) override;

	// The bitmap written into the stream (or the one it was made with);
	// B_ERROR when what was written is not a whole bitmap, or it was
	// detached already.
	status_t DetachBitmap(BBitmap** bitmap);

private:
	std::vector<uint8> fData;  // the flat form
	off_t fPosition = 0;
	BBitmap* fBitmap = nullptr;  // the one given, while the stream is unchanged
	bool fDetached = false;
};
