#pragma once
// BitmapDrawing: what a bitmap that accepts views keeps for them: its lock,
// its views (their frames in the bitmap's coordinates), and while they draw
// the canvas on its pixels, which the display makes (BitmapRenderer).
// Views draw only when called to, never by themselves: the program locks
// the bitmap, calls their drawing calls, and Sync, Flush or Unlock leave
// the result in the bitmap's bits.
#include <Locker.h>
#include <Rect.h>

#include <memory>
#include <vector>

class BBitmap;
class BView;

namespace BPrivate {

class BitmapRenderer;
class Canvas;

class BitmapDrawing {
public:
	explicit BitmapDrawing(BBitmap& bitmap);
	// Deletes the views still attached.
	~BitmapDrawing();

	BLocker& Lock() { return fLock; }
	std::vector<BView*>& Views() { return fViews; }

	// The canvas the view draws on, clipped to what of it lies in the
	// bitmap and its parents; nullptr when the display draws into no
	// bitmaps.
	Canvas* CanvasFor(BView* view);
	// Leaves what was drawn in the bits.
	void Finish();
	// The view is going: it draws no more.
	void Forget(const BView* view);
	const BitmapRenderer* Renderer() const { return fRenderer.get(); }

private:
	BBitmap& fBitmap;
	BLocker fLock;
	std::vector<BView*> fViews;
	std::unique_ptr<BitmapRenderer> fRenderer;
	bool fMadeRenderer = false;
	Canvas* fCanvas = nullptr;  // between the first drawing call and Finish
	const BView* fClipView = nullptr;
};

}  // namespace BPrivate
