/*
 * Lets views draw into a bitmap: CanvasFor opens the canvas at the first drawing call and keeps
 * it, with one view's clip pushed, until Finish closes it. Views that take turns share that
 * canvas, and only the clip changes.
 */
#include "BitmapDrawing.h"

#include <Bitmap.h>
#include <View.h>

#include "Canvas.h"
#include "WindowHost.h"

namespace BPrivate {

BitmapDrawing::BitmapDrawing(BBitmap& bitmap)
	: fBitmap(bitmap),
	  fLock("bitmap")
{
}

BitmapDrawing::~BitmapDrawing()
{
	Finish();
	std::vector<BView*> views;
	// The list is emptied first, so that a view calling Forget as it is deleted cannot change the
	// list being walked.
	views.swap(fViews);
	for (BView* view : views) {
		view->_SetBitmap(nullptr);
		delete view;
	}
}

Canvas* BitmapDrawing::CanvasFor(BView* view)
{
	// Tried only once: a failure is remembered, and later calls return nullptr.
	if (!fMadeRenderer) {
		fMadeRenderer = true;
		if (WindowHost* host = CurrentWindowHost())
			fRenderer = host->MakeBitmapRenderer(fBitmap);
	}
	if (fRenderer == nullptr)
		return nullptr;
	const bool begun = fCanvas == nullptr;
	if (begun) {
		fCanvas = fRenderer->Begin();
		if (fCanvas == nullptr)
			return nullptr;
	}
	if (begun || fClipView != view) {
		if (!begun)
			fCanvas->PopClip();
		// What of the view lies within its parents, in the bitmap.
		BRect visible;
		bool first = true;
		for (const BView* v = view; v != nullptr; v = v->Parent()) {
			BRect frame = v->Bounds();
			BPoint origin(0, 0);
			v->_ConvertToWindow(&origin);
			frame.OffsetTo(origin);
			visible = first ? frame : visible & frame;
			first = false;
		}
		fCanvas->PushClip(visible);
		fClipView = view;
	}
	return fCanvas;
}

void BitmapDrawing::Finish()
{
	if (fCanvas == nullptr)
		return;
	fCanvas = nullptr;
	fClipView = nullptr;
	fRenderer->Finish();
}

void BitmapDrawing::Forget(const BView* view)
{
	if (fClipView == view)
		Finish();
	std::erase(fViews, view);
}

}  // namespace BPrivate
