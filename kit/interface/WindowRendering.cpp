// BWindow's rendering: what changed (invalidation), drawing its views on
// the renderer's canvas, on its own thread, and drawing outside Draw.
#include <Window.h>

#include <View.h>

#include <OS.h>

#include "Canvas.h"
#include "MenuTracker.h"
#include "WindowData.h"
#include "WindowHost.h"

namespace {

// A view's rectangle in its window, as _DrawView reaches it: its bounds
// where they show, as it may be scrolled.
BRect FrameInWindow(const BView* view)
{
	const BRect bounds = view->Bounds();
	BPoint leftTop = bounds.LeftTop();
	view->_ConvertToWindow(&leftTop);
	return bounds.OffsetToCopy(leftTop.x, leftTop.y);
}

}  // namespace

void BWindow::UpdateIfNeeded()
{
	if (Thread() != find_thread(nullptr) || fData->updatesHeld > 0)
		return;
	if (fData->updatePending.exchange(false))
		_Render();
}

void BWindow::_Invalidate()
{
	// Drawing may set colours and fonts; that asks for nothing new.
	if (fData == nullptr || fData->destroying || fData->rendering)
		return;
	if (fData->renderer != nullptr)
		fData->renderer->DamageAll();
	_RenderSoon();
}

void BWindow::_Invalidate(BView* view)
{
	_Invalidate(view, view->Bounds());
}

void BWindow::_Invalidate(BView* view, BRect rect)
{
	if (fData == nullptr || fData->destroying || fData->rendering)
		return;
	BPoint offset(0, 0);
	view->_ConvertToWindow(&offset);
	const BRect area = rect.OffsetByCopy(offset.x, offset.y) & FrameInWindow(view);
	if (fData->renderer != nullptr && area.IsValid())
		fData->renderer->Damage(area);
	_RenderSoon();
}

void BWindow::_RenderSoon()
{
	// While updates are held, what is due waits for EnableUpdates.
	if (!fData->updatePending.exchange(true) && fData->updatesHeld == 0) {
		if (PostMessage(Data::kUpdateMessage) != B_OK)
			fData->updatePending = false;
	}
}

void BWindow::DisableUpdates()
{
	fData->updatesHeld++;
}

void BWindow::EnableUpdates()
{
	if (fData->updatesHeld == 0 || --fData->updatesHeld > 0)
		return;
	if (fData->updatePending && PostMessage(Data::kUpdateMessage) != B_OK)
		fData->updatePending = false;
}

void BWindow::BeginViewTransaction()
{
	DisableUpdates();
}

void BWindow::EndViewTransaction()
{
	EnableUpdates();
}

bool BWindow::NeedsUpdate() const
{
	return fData->updatePending;
}

// Draws a view and, clipped to it, its children: what the window draws
// again of it is the canvas's clip. The origin is where the view's frame
// starts on the canvas; a scrolled view's content starts above and left
// of it.
void BWindow::_DrawView(BView* view, BPoint frameOrigin, BPrivate::Canvas& canvas)
{
	const BRect bounds = view->Bounds();
	const BPoint origin = frameOrigin - bounds.LeftTop();
	const BRect frame = bounds.OffsetByCopy(origin.x, origin.y);
	canvas.PushClip(frame);
	const BRect clip = canvas.ClipBounds();
	if (!clip.IsValid()) {
		canvas.PopClip();
		return;
	}
	BPrivate::WindowRenderer& renderer = *fData->renderer;
	const bool focus = view == fData->focus;
	renderer.ViewBegins(focus);
	if (view->ViewColor() != B_TRANSPARENT_COLOR) {
		canvas.Fill(BPrivate::Shape::Rect(frame),
			BPrivate::Paint{view->HighColor(), view->ViewColor(), B_SOLID_LOW, B_OP_COPY});
	}
	view->_DrawViewBitmap(canvas, origin);
	const BRect updateRect = (clip & frame).OffsetByCopy(-origin.x, -origin.y);
	view->fCanvas = &canvas;
	view->fCanvasOrigin = origin;
	if ((view->Flags() & B_WILL_DRAW) != 0)
		view->Draw(updateRect);
	renderer.ViewDrawn(focus);
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (child->IsHidden(view))
			continue;
		_DrawView(child, origin + child->Frame().LeftTop(), canvas);
	}
	if ((view->Flags() & B_DRAW_ON_CHILDREN) != 0)
		view->DrawAfterChildren(updateRect);
	renderer.ViewDrawn(focus);
	view->fCanvas = nullptr;
	canvas.PopClip();
}

void BWindow::_Render()
{
	// Drawing done outside Draw is shown first, so that the image drawn
	// into next has it too.
	_FlushDirect();
	if (!fData->onDisplay || fData->renderer == nullptr)
		return;
	_DrawChanged();
	fData->renderer->Finish();
}

BPrivate::Canvas* BWindow::_DirectCanvas(BView* view)
{
	if (fData->rendering || !fData->onDisplay || fData->renderer == nullptr
		|| view->Window() != this)
		return nullptr;
	const bool begun = fData->direct == nullptr;
	if (begun) {
		// Drawn on the image as it is shown: what is due is shown first,
		// then the image caught up with it. The view's Draw runs for that
		// in the middle of its drawing call, so its state is kept.
		view->PushState();
		if (fData->updatePending.exchange(false))
			_Render();
		_DrawChanged();
		view->PopState();
		fData->direct = fData->renderer->BeginDirect();
		if (fData->direct == nullptr)
			return nullptr;
	}
	if (begun || fData->directView != view) {
		if (!begun)
			fData->direct->PopClip();
		// Clipped to the part of the view that shows, within its parents.
		BRect visible = FrameInWindow(view);
		for (const BView* v = view->fParent; v != nullptr; v = v->fParent)
			visible = visible & FrameInWindow(v);
		fData->direct->PushClip(visible);
		fData->directView = view;
		if (visible.IsValid()) {
			fData->directChanged
				= fData->directChanged.IsValid() ? fData->directChanged | visible : visible;
		}
	}
	return fData->direct;
}

void BWindow::_FlushDirect()
{
	if (fData->direct == nullptr)
		return;
	fData->direct = nullptr;
	fData->directView = nullptr;
	fData->renderer->FinishDirect(fData->directChanged);
	fData->directChanged = BRect();
}

void BWindow::Flush() const
{
	const_cast<BWindow*>(this)->_FlushDirect();
}

void BWindow::Sync() const
{
	// Shown as soon as it is presented: there is nothing more to wait for.
	Flush();
}

void BWindow::_DrawChanged()
{
	BView* focus = fData->focus;
	const BRect focusFrame
		= focus != nullptr && !focus->IsHidden() ? FrameInWindow(focus) : BRect();
	fData->rendering = true;
	if (BPrivate::Canvas* canvas = fData->renderer->Begin(focusFrame))
		_DrawView(fData->top.get(), B_ORIGIN, *canvas);
	fData->rendering = false;
	// An open menu has the keyboard: no caret shows meanwhile.
	fData->renderer->SetCaretShown(!fData->menus->IsOpen());
}
