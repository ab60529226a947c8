#pragma once
// BView: a rectangle of a window, in a tree. A view's frame is in its
// parent's coordinates and its bounds in its own. The tree owns its
// children: deleting a view deletes them. A hidden view, and everything
// below it, is neither drawn nor given input.
//
// Views draw onto the window's cell surface when the window renders. The
// kit's own views draw in DrawContent (a kit hook); Draw is the program's,
// where the drawing functions below apply.
#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>

#include <vector>

class BWindow;
class BMessage;

namespace BPrivate {
class Painter;
}

class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~BView();

	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void Pulse();
	virtual void MessageReceived(BMessage* message);
	virtual void Show();
	virtual void Hide();
	virtual void GetPreferredSize(float* width, float* height);
	virtual void ResizeToPreferred();

	void AddChild(BView* child, BView* before = nullptr);
	bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* Parent() const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	BWindow* Window() const;
	BView* FindView(const char* name) const;

	BRect Frame() const;
	BRect Bounds() const;
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void MoveBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void ResizeBy(float dx, float dy);
	void ConvertToParent(BPoint* point) const;
	void ConvertFromParent(BPoint* point) const;
	void ConvertToScreen(BPoint* point) const;  // window coordinates here
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertToParent(BPoint point) const;
	BPoint ConvertFromParent(BPoint point) const;
	BRect ConvertToParent(BRect rect) const;
	BRect ConvertFromParent(BRect rect) const;

	bool IsHidden() const;  // hidden itself or through an ancestor
	bool IsHidden(const BView* lookingFrom) const;
	bool IsFocus() const;
	uint32 Flags() const;
	void SetFlags(uint32 flags);
	uint32 ResizingMode() const;
	void SetResizingMode(uint32 mode);

	void SetViewColor(rgb_color color);
	void SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ViewColor() const;
	void SetHighColor(rgb_color color);
	void SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color HighColor() const;
	void SetLowColor(rgb_color color);
	void SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color LowColor() const;
	void SetDrawingMode(drawing_mode mode);
	drawing_mode DrawingMode() const;
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	void SetFontSize(float size);
	void ForceFontAliasing(bool enable);
	bool IsFontAliasingForced() const;
	float StringWidth(const char* string) const;

	// Asks the window to render again; any thread that holds the window's
	// lock, or the window's own.
	void Invalidate();
	void Invalidate(BRect rect);

	// Drawing, inside Draw: cells whose centre the shape covers take the
	// high colour (or the low colour for B_SOLID_LOW).
	void MovePenTo(BPoint where);
	void MovePenTo(float x, float y);
	BPoint PenLocation() const;
	void DrawString(const char* string);
	void DrawString(const char* string, BPoint where);
	void FillRect(BRect rect, pattern fill = B_SOLID_HIGH);
	void StrokeRect(BRect rect, pattern stroke = B_SOLID_HIGH);
	void StrokeLine(BPoint start, BPoint end, pattern stroke = B_SOLID_HIGH);
	void StrokeLine(BPoint end, pattern stroke = B_SOLID_HIGH);

	// Kit hooks, not part of the platform's API.
	// The view's own look: the kit's views override it; the default draws
	// nothing. The painter is clipped to the view.
	virtual void _DrawContent(BPrivate::Painter& painter);
	// Drawn after the children, over them (a box's frame, which children
	// that reach its edge cells would otherwise cover); the default draws
	// nothing.
	virtual void _DrawAfterChildren(BPrivate::Painter& painter);
	// Whether keyboard navigation may stop here now: B_NAVIGABLE, shown,
	// and (for controls) enabled.
	virtual bool _IsNavigableNow() const;
	// Whether KeyDown takes several typed characters at once (a paste, or
	// keys typed faster than they are read), as the text views do. The
	// default is no: the window then hands the view a run of text a
	// character at a time, as it was typed.
	virtual bool _TakesTypedRuns() const;
	// The window this view would be in, for views not yet attached.
	void _SetWindow(BWindow* window);
	// The font as set, for the kit's views.
	const BFont& _Font() const;

private:
	friend class BWindow;
	friend class BPrivate::Painter;
	BView(const BView&) = delete;
	BView& operator=(const BView&) = delete;

	void _Attach(BWindow* window);
	void _Detach();
	// Drawing helpers for the program's drawing calls.
	BPrivate::Painter* _DrawingPainter() const;
	void _FillCells(BRect rect, pattern fill, bool line);

	BRect fFrame;
	uint32 fResizingMode;
	uint32 fFlags;
	bool fHidden;
	bool fFontAliasing;
	BView* fParent;
	BWindow* fWindow;
	std::vector<BView*> fChildren;
	rgb_color fViewColor;
	rgb_color fHighColor;
	rgb_color fLowColor;
	drawing_mode fDrawingMode;
	BFont fFont;
	BPoint fPen;
	BPrivate::Painter* fPainter;  // set while the window renders this view
	bool fIsTopView = false;      // the window's own root, which Parent() hides
	bool fAttached = false;       // in the window's tree and one of its handlers
};
