#pragma once
// PictureCanvas: the canvas a view draws on while it records a picture
// (BeginPicture). It keeps each primitive as it came, in the view's drawing
// coordinates, with its paint, its pen and its own copy of the points,
// text and bitmap; Replay gives them to another canvas moved by an offset,
// so that a picture drawn is the drawing it recorded. Its form in a stream
// (Flatten) is the kit's own.
#include "Canvas.h"

#include <Bitmap.h>

#include <memory>
#include <string>
#include <vector>

class BDataIO;

namespace BPrivate {

struct PictureOp {
	enum Kind : uint8 { kPushClip, kPopClip, kFill, kStroke, kText, kBitmap, kCopy };

	Kind kind = kFill;
	Shape shape;  // its points and contours are the op's own, below
	std::vector<BPoint> points;
	std::vector<Contour> contours;
	Paint paint;
	float penSize = 1;
	BRect rect;  // a clip; a bitmap's or a copy's source
	BRect destination;
	std::string text;
	BPoint baseline;
	BFont font;
	std::shared_ptr<const BBitmap> bitmap;
};

class PictureCanvas : public Canvas {
public:
	PictureCanvas() = default;
	PictureCanvas(const PictureCanvas& other);
	PictureCanvas& operator=(const PictureCanvas& other);

	void PushClip(BRect rect) override;
	void PopClip() override;
	// Everything may be drawn on: the clip is the replaying canvas's.
	BRect ClipBounds() const override;
	void Fill(const Shape& shape, const Paint& paint) override;
	void Stroke(const Shape& shape, const Paint& paint, float penSize) override;
	void DrawText(
		std::string_view text, BPoint baseline, const BFont& font, const Paint& paint) override;
	void DrawBitmap(
		const BBitmap& bitmap, BRect source, BRect destination, const Paint& paint) override;
	void CopyPixels(BRect source, BRect destination) override;

	// Draws what was recorded on the canvas, offset by so much; the clips
	// it pushes are popped again at the end.
	void Replay(Canvas& canvas, BPoint offset) const;
	void Clear() { fOps.clear(); }

	status_t Flatten(BDataIO& stream) const;
	// Replaces what was recorded; on failure nothing is recorded.
	status_t Unflatten(BDataIO& stream);

private:
	// The op's shape pointed at its own points and contours.
	static void Own(PictureOp& op);

	std::vector<PictureOp> fOps;
};

}  // namespace BPrivate
