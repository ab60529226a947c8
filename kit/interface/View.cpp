#include <View.h>

#include <Window.h>

#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using BPrivate::CellRect;
using BPrivate::CellStyle;
using BPrivate::Painter;
using BPrivate::StyleOf;
using BPrivate::Surface;

namespace {

constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};

// Text sits in the row that holds its middle: with an ascent of 15 and a
// descent of 5 pixels, 5 pixels above the baseline.
constexpr float kBaselineToMiddle = 5.0f;

void AllAttached(BView* view)
{
	for (int32 i = 0; i < view->CountChildren(); i++)
		AllAttached(view->ChildAt(i));
	view->AllAttached();
}

// Runs draw, then gives every cell of area its background back: strokes,
// and text in any mode but B_OP_COPY, leave the view's pixels between the
// glyphs alone.
template <typename Draw>
void KeepingBackground(Surface& surface, const CellRect& area, Draw draw)
{
	const CellRect cells = area.Intersect(CellRect{0, 0, surface.Columns(), surface.Rows()});
	std::vector<rgb_color> backs;
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++)
			backs.push_back(surface.At(column, row).style.back);
	}
	draw();
	size_t index = 0;
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++)
			surface.At(column, row).style.back = backs[index++];
	}
}

}  // namespace

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	: BHandler(name),
	  fFrame(frame),
	  fResizingMode(resizingMode),
	  fFlags(flags),
	  fHidden(false),
	  fFontAliasing(false),
	  fParent(nullptr),
	  fWindow(nullptr),
	  fViewColor(kWhite),
	  fHighColor(kBlack),
	  fLowColor(kWhite),
	  fDrawingMode(B_OP_COPY),
	  fFont(*be_plain_font),
	  fPen(0, 0),
	  fPainter(nullptr)
{
}

BView::~BView()
{
	if (fParent != nullptr)
		fParent->RemoveChild(this);
	else if (fAttached)
		_Detach();
	// The children go with the view: the tree owns them by plain pointer,
	// as AddChild hands them over. They are detached already, so each is
	// simply let go of and deleted.
	std::vector<BView*> children;
	children.swap(fChildren);
	for (BView* child : children) {
		child->fParent = nullptr;
		delete child;
	}
}

void BView::AttachedToWindow() {}

void BView::AllAttached() {}

void BView::DetachedFromWindow() {}

void BView::Draw(BRect) {}

void BView::MouseDown(BPoint) {}

void BView::MouseUp(BPoint) {}

void BView::KeyDown(const char*, int32) {}

void BView::MakeFocus(bool focus)
{
	if (fWindow == nullptr)
		return;
	if (focus)
		fWindow->_SetFocus(this);
	else if (fWindow->CurrentFocus() == this)
		fWindow->_SetFocus(nullptr);
}

void BView::FrameResized(float, float) {}

void BView::Pulse() {}

void BView::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

void BView::Show()
{
	if (!fHidden)
		return;
	fHidden = false;
	if (fAttached)
		fWindow->_UpdatePulse();
	Invalidate();
}

void BView::Hide()
{
	if (fHidden)
		return;
	fHidden = true;
	if (fWindow != nullptr) {
		BView* focus = fWindow->CurrentFocus();
		for (BView* view = focus; view != nullptr; view = view->fParent) {
			if (view == this) {
				fWindow->_FocusChanged();
				break;
			}
		}
		if (fAttached)
			fWindow->_UpdatePulse();
	}
	Invalidate();
}

void BView::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = fFrame.Width();
	if (height != nullptr)
		*height = fFrame.Height();
}

void BView::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void BView::AddChild(BView* child, BView* before)
{
	if (child == nullptr || child == this || child->fParent != nullptr)
		return;
	auto position = std::find(fChildren.begin(), fChildren.end(), before);
	fChildren.insert(position, child);
	child->fParent = this;
	if (fAttached) {
		child->_Attach(fWindow);
		::AllAttached(child);
		fWindow->_UpdatePulse();
	}
	Invalidate();
}

bool BView::RemoveChild(BView* child)
{
	auto position = std::find(fChildren.begin(), fChildren.end(), child);
	if (child == nullptr || position == fChildren.end())
		return false;
	if (child->fAttached)
		child->_Detach();
	fChildren.erase(position);
	child->fParent = nullptr;
	if (fAttached)
		fWindow->_UpdatePulse();
	Invalidate();
	return true;
}

bool BView::RemoveSelf()
{
	return fParent != nullptr && fParent->RemoveChild(this);
}

int32 BView::CountChildren() const
{
	return static_cast<int32>(fChildren.size());
}

BView* BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return nullptr;
	return fChildren[index];
}

BView* BView::Parent() const
{
	if (fParent != nullptr && fParent->fIsTopView)
		return nullptr;
	return fParent;
}

BView* BView::NextSibling() const
{
	if (fParent == nullptr)
		return nullptr;
	const std::vector<BView*>& siblings = fParent->fChildren;
	auto position = std::find(siblings.begin(), siblings.end(), this);
	if (position == siblings.end() || position + 1 == siblings.end())
		return nullptr;
	return *(position + 1);
}

BView* BView::PreviousSibling() const
{
	if (fParent == nullptr)
		return nullptr;
	const std::vector<BView*>& siblings = fParent->fChildren;
	auto position = std::find(siblings.begin(), siblings.end(), this);
	if (position == siblings.end() || position == siblings.begin())
		return nullptr;
	return *(position - 1);
}

BWindow* BView::Window() const
{
	return fWindow;
}

BView* BView::FindView(const char* name) const
{
	if (name == nullptr)
		return nullptr;
	if (Name() != nullptr && std::strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (BView* child : fChildren) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return nullptr;
}

BRect BView::Frame() const
{
	return fFrame;
}

BRect BView::Bounds() const
{
	return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BView::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}

void BView::MoveTo(float x, float y)
{
	if (x == fFrame.left && y == fFrame.top)
		return;
	fFrame.OffsetTo(x, y);
	if (fParent != nullptr)
		fParent->Invalidate();
	Invalidate();
}

void BView::MoveBy(float dx, float dy)
{
	MoveTo(fFrame.left + dx, fFrame.top + dy);
}

void BView::ResizeTo(float width, float height)
{
	if (width == fFrame.Width() && height == fFrame.Height())
		return;
	fFrame.right = fFrame.left + width;
	fFrame.bottom = fFrame.top + height;
	FrameResized(width, height);
	// The parent draws where the view no longer reaches.
	if (fParent != nullptr)
		fParent->Invalidate();
	Invalidate();
}

void BView::ResizeBy(float dx, float dy)
{
	ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

void BView::ConvertToParent(BPoint* point) const
{
	*point += fFrame.LeftTop();
}

void BView::ConvertFromParent(BPoint* point) const
{
	*point -= fFrame.LeftTop();
}

void BView::ConvertToScreen(BPoint* point) const
{
	for (const BView* view = this; view != nullptr; view = view->fParent)
		view->ConvertToParent(point);
}

void BView::ConvertFromScreen(BPoint* point) const
{
	for (const BView* view = this; view != nullptr; view = view->fParent)
		view->ConvertFromParent(point);
}

BPoint BView::ConvertToParent(BPoint point) const
{
	ConvertToParent(&point);
	return point;
}

BPoint BView::ConvertFromParent(BPoint point) const
{
	ConvertFromParent(&point);
	return point;
}

BRect BView::ConvertToParent(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.left, fFrame.top);
}

BRect BView::ConvertFromParent(BRect rect) const
{
	return rect.OffsetByCopy(-fFrame.left, -fFrame.top);
}

bool BView::IsHidden() const
{
	return IsHidden(nullptr);
}

bool BView::IsHidden(const BView* lookingFrom) const
{
	for (const BView* view = this; view != nullptr && view != lookingFrom; view = view->fParent) {
		if (view->fHidden)
			return true;
	}
	return false;
}

bool BView::IsFocus() const
{
	return fWindow != nullptr && fWindow->CurrentFocus() == this;
}

uint32 BView::Flags() const
{
	return fFlags;
}

void BView::SetFlags(uint32 flags)
{
	const bool pulsed = (fFlags & B_PULSE_NEEDED) != 0;
	const bool pulses = (flags & B_PULSE_NEEDED) != 0;
	fFlags = flags;
	if (fAttached && pulsed != pulses)
		fWindow->_UpdatePulse();
	Invalidate();
}

uint32 BView::ResizingMode() const
{
	return fResizingMode;
}

void BView::SetResizingMode(uint32 mode)
{
	fResizingMode = mode;
}

void BView::SetViewColor(rgb_color color)
{
	fViewColor = color;
	Invalidate();
}

void BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetViewColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::ViewColor() const
{
	return fViewColor;
}

void BView::SetHighColor(rgb_color color)
{
	fHighColor = color;
	Invalidate();
}

void BView::SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetHighColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::HighColor() const
{
	return fHighColor;
}

void BView::SetLowColor(rgb_color color)
{
	fLowColor = color;
	Invalidate();
}

void BView::SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetLowColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::LowColor() const
{
	return fLowColor;
}

void BView::SetDrawingMode(drawing_mode mode)
{
	fDrawingMode = mode;
	Invalidate();
}

drawing_mode BView::DrawingMode() const
{
	return fDrawingMode;
}

void BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == nullptr)
		return;
	fFont.Apply(*font, mask);
	Invalidate();
}

void BView::GetFont(BFont* font) const
{
	if (font != nullptr)
		*font = fFont;
}

void BView::SetFontSize(float size)
{
	fFont.SetSize(size);
	Invalidate();
}

void BView::ForceFontAliasing(bool enable)
{
	fFontAliasing = enable;
}

bool BView::IsFontAliasingForced() const
{
	return fFontAliasing;
}

float BView::StringWidth(const char* string) const
{
	return fFont.StringWidth(string);
}

void BView::Invalidate()
{
	if (fWindow != nullptr)
		fWindow->_Invalidate(this);
}

void BView::Invalidate(BRect)
{
	Invalidate();
}

void BView::MovePenTo(BPoint where)
{
	fPen = where;
}

void BView::MovePenTo(float x, float y)
{
	fPen.Set(x, y);
}

BPoint BView::PenLocation() const
{
	return fPen;
}

void BView::DrawString(const char* string)
{
	DrawString(string, fPen);
}

void BView::DrawString(const char* string, BPoint where)
{
	Painter* painter = _DrawingPainter();
	if (string == nullptr)
		return;
	fPen = BPoint(where.x + StringWidth(string), where.y);
	if (painter == nullptr)
		return;
	int column;
	int row;
	painter->CellAt(BPoint(where.x, where.y - kBaselineToMiddle), &column, &row);
	const CellStyle style = StyleOf(fHighColor, fLowColor, fFont.IsBold() ? BPrivate::kBold : 0);
	if (fDrawingMode == B_OP_COPY) {
		painter->Print(column, row, string, style);
		return;
	}
	const int columns = BPrivate::TextColumns(string);
	KeepingBackground(painter->Target(), CellRect{column, row, column + columns, row + 1},
		[&] { painter->Print(column, row, string, style); });
}

void BView::FillRect(BRect rect, pattern fill)
{
	_FillCells(rect, fill, false);
}

void BView::StrokeRect(BRect rect, pattern stroke)
{
	_FillCells(rect, stroke, true);
}

void BView::StrokeLine(BPoint start, BPoint end, pattern stroke)
{
	fPen = end;
	Painter* painter = _DrawingPainter();
	if (painter == nullptr)
		return;
	const bool low = std::memcmp(stroke.data, B_SOLID_LOW.data, sizeof(stroke.data)) == 0;
	const CellStyle style = StyleOf(low ? fLowColor : fHighColor, fLowColor);
	const BRect bounds(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
		std::max(start.y, end.y));
	const CellRect cells = painter->CellsOf(bounds);
	KeepingBackground(painter->Target(), cells, [&] {
		if (cells.Height() == 1) {
			for (int column = cells.left; column < cells.right; column++)
				painter->Print(column, cells.top, "─", style);
		} else if (cells.Width() == 1) {
			for (int row = cells.top; row < cells.bottom; row++)
				painter->Print(cells.left, row, "│", style);
		} else {
			// A slanted line: one mark a step along its longer extent.
			const bool falling = (end.x - start.x) * (end.y - start.y) > 0;
			const int steps = std::max(cells.Width(), cells.Height());
			for (int i = 0; i < steps; i++) {
				const float t = steps > 1 ? static_cast<float>(i) / (steps - 1) : 0;
				int column;
				int row;
				painter->CellAt(
					BPoint(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t),
					&column, &row);
				painter->Print(column, row, falling ? "╲" : "╱", style);
			}
		}
	});
}

void BView::StrokeLine(BPoint end, pattern stroke)
{
	StrokeLine(fPen, end, stroke);
}

void BView::_DrawContent(BPrivate::Painter&) {}

void BView::_DrawAfterChildren(BPrivate::Painter&) {}

bool BView::_TakesTypedRuns() const
{
	return false;
}

bool BView::_IsNavigableNow() const
{
	return (fFlags & B_NAVIGABLE) != 0 && !IsHidden();
}

void BView::_SetWindow(BWindow* window)
{
	fWindow = window;
}

const BFont& BView::_Font() const
{
	return fFont;
}

void BView::_Attach(BWindow* window)
{
	fWindow = window;
	fAttached = true;
	window->AddHandler(this);
	SetNextHandler(
		fParent != nullptr ? static_cast<BHandler*>(fParent) : static_cast<BHandler*>(window));
	AttachedToWindow();
	for (BView* child : fChildren)
		child->_Attach(window);
}

void BView::_Detach()
{
	BWindow* window = fWindow;
	window->_ViewRemoved(this);
	DetachedFromWindow();
	for (BView* child : fChildren) {
		if (child->fAttached)
			child->_Detach();
	}
	window->RemoveHandler(this);
	SetNextHandler(nullptr);
	fWindow = nullptr;
	fAttached = false;
}

BPrivate::Painter* BView::_DrawingPainter() const
{
	return fPainter;
}

void BView::_FillCells(BRect rect, pattern fill, bool line)
{
	Painter* painter = _DrawingPainter();
	if (painter == nullptr)
		return;
	const bool high = std::memcmp(fill.data, B_SOLID_HIGH.data, sizeof(fill.data)) == 0;
	const bool low = std::memcmp(fill.data, B_SOLID_LOW.data, sizeof(fill.data)) == 0;
	const CellRect cells = painter->CellsOf(rect);
	if (line) {
		const CellStyle style = StyleOf(low ? fLowColor : fHighColor, fLowColor);
		KeepingBackground(painter->Target(), cells, [&] { painter->Frame(cells, style, false); });
		return;
	}
	if (high || low) {
		const rgb_color color = low ? fLowColor : fHighColor;
		painter->Fill(cells, StyleOf(color, color));
		return;
	}
	// A mixed pattern is shaded in both colours.
	const CellStyle style = StyleOf(fHighColor, fLowColor);
	for (int row = cells.top; row < cells.bottom; row++) {
		for (int column = cells.left; column < cells.right; column++)
			painter->Print(column, row, "▒", style);
	}
}
