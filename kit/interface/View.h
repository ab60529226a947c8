#pragma once
// BView: a rectangle of a window, in a tree. A view's frame is in its
// parent's coordinates and its bounds in its own. The tree owns its
// children: deleting a view deletes them. A hidden view, and everything
// below it, is neither drawn nor given input.
//
// Views draw when the window renders: Draw, for views with B_WILL_DRAW,
// and DrawAfterChildren, over the children, for views with
// B_DRAW_ON_CHILDREN. Both get the part of the view to draw again, and
// drawing is clipped to it. The drawing calls apply there, and outside them
// for a thread that holds the window's lock (see Flush); the kit's own
// views draw with them in Draw, and with the display's look for what each
// display draws its own way. Where the pixels land is the display's
// business: on the terminal, the cells whose centre a shape covers.
#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Region.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BBitmap;
class BPicture;
class BPolygon;
class BCursor;
class BShape;
class BWindow;
class BMessage;
class BScrollBar;

namespace BPrivate {
class BitmapDrawing;
class Canvas;
struct CursorPicture;
struct Paint;
struct Shape;
}  // namespace BPrivate

// How SetViewBitmap repeats the bitmap across the view.
enum {
	B_TILE_BITMAP_X = 0x00000001,
	B_TILE_BITMAP_Y = 0x00000002,
	B_TILE_BITMAP = 0x00000003,
};

// MouseMoved's transit: where the pointer is, and was, for the view.
enum {
	B_ENTERED_VIEW = 0,
	B_INSIDE_VIEW,
	B_EXITED_VIEW,
	B_OUTSIDE_VIEW,
};

// What SetEventMask and SetMouseEventMask ask for, and their options.
enum {
	B_POINTER_EVENTS = 0x00000001,
	B_KEYBOARD_EVENTS = 0x00000002,
};

enum {
	B_LOCK_WINDOW_FOCUS = 0x00000001,
	B_SUSPEND_VIEW_FOCUS = 0x00000002,
	B_NO_POINTER_HISTORY = 0x00000004,
	B_FULL_POINTER_HISTORY = 0x00000008,
};

class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	// An archive holds the frame ("_frame"), resizing mode, flags, colours,
	// font, pen, drawing mode and origin, "_hidden" for a hidden view, and,
	// archived deep, the children's archives under "_views", which the
	// archive constructor makes again and adds.
	BView(BMessage* archive);
	virtual ~BView();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	// After every view of a subtree taken from its window has had
	// DetachedFromWindow: the deepest first, as AllAttached.
	virtual void AllDetached();
	// The window became the active one, or stopped being it.
	virtual void WindowActivated(bool active);
	virtual void Draw(BRect updateRect);
	virtual void DrawAfterChildren(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	// The view under the pointer gets its moves, with the transit; so do
	// the one it has just left, and views that asked for pointer events.
	// There is no dragging of messages: dragMessage is nullptr.
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	// A terminal tells of no key releases: each key's B_KEY_UP comes right
	// after its B_KEY_DOWN.
	virtual void KeyUp(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	// With B_FRAME_EVENTS: the view's frame changed size or moved in its
	// parent, called from the ResizeTo or MoveTo that did it, the parent's
	// included (its children follow it by their resizing modes).
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void FrameMoved(BPoint newPosition);
	virtual void Pulse();
	virtual void MessageReceived(BMessage* message);
	// Scripting: "View" by index or reverse index (1 is the last) among
	// the children, or by name anywhere below, leads to that view, and
	// B_COUNT_PROPERTIES of "View" counts the children; "Frame" (in the
	// parent's coordinates) and "Hidden" are got and set. The suite is
	// "suite/vnd.Be-view".
	virtual BHandler* ResolveSpecifier(
		BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property);
	virtual status_t GetSupportedSuites(BMessage* data);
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
	// Scrolling moves what the view shows: Bounds() then starts at the
	// point, and the children move with the view's content. The scroll
	// bars that target the view are set to match.
	virtual void ScrollTo(BPoint where);
	void ScrollTo(float x, float y);
	void ScrollBy(float dx, float dy);
	// The scroll bar of that orientation that targets the view, or nullptr.
	BScrollBar* ScrollBar(orientation posture) const;
	void ConvertToParent(BPoint* point) const;
	void ConvertFromParent(BPoint* point) const;
	// The screen's coordinates are the window's with the window's frame
	// added; a view in no window has its top view's.
	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;
	// For the kit: to and from the coordinates of the window's content
	// (its top view's).
	void _ConvertToWindow(BPoint* point) const;
	void _ConvertFromWindow(BPoint* point) const;
	// For the kit: the wheel's turn in the message scrolls the bars given
	// (either may be nullptr); false when there are none.
	static bool _ScrollByWheel(BMessage* message, BScrollBar* horizontal, BScrollBar* vertical);
	BPoint ConvertToParent(BPoint point) const;
	BPoint ConvertFromParent(BPoint point) const;
	BRect ConvertToParent(BRect rect) const;
	BRect ConvertFromParent(BRect rect) const;

	bool IsHidden() const;  // hidden itself or through an ancestor
	bool IsHidden(const BView* lookingFrom) const;
	bool IsFocus() const;

	// B_POINTER_EVENTS: every move and release in the window, wherever the
	// pointer is; B_KEYBOARD_EVENTS: every key, focus or not. The event
	// mask holds until changed, the mouse event mask (only while a button
	// is held) until the buttons are let go.
	// The cursor the pointer takes over this view and its children that
	// have none of their own (Cursor.h); nullptr gives it back to the
	// parent's or the application's. sync does not wait for it to show.
	void SetViewCursor(const BCursor* cursor, bool sync = true);
	status_t SetEventMask(uint32 mask, uint32 options = 0);
	uint32 EventMask();
	status_t SetMouseEventMask(uint32 mask, uint32 options = 0);
	// While a mouse button is held: drags a copy of the message (which
	// the view keeps; the bitmap is taken over) from the rectangle or
	// bitmap, in the view's coordinates, until the button is let go. The
	// view under the pointer then gets it in MessageReceived, WasDropped()
	// true; views the pointer moves over see it in MouseMoved.
	void DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo = nullptr);
	void DragMessage(
		BMessage* message, BBitmap* bitmap, BPoint offset, BHandler* replyTo = nullptr);
	// Where the pointer was at the last mouse event the window handled, and
	// its buttons then.
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
	uint32 Flags() const;
	void SetFlags(uint32 flags);
	uint32 ResizingMode() const;
	void SetResizingMode(uint32 mode);

	void SetViewColor(rgb_color color);
	void SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ViewColor() const;
	// A copy of the bitmap's source rectangle is drawn at the destination
	// over the view colour, before Draw, and repeated across the view as
	// the options say (B_TILE_BITMAP_X, _Y, both, or 0 for once). The
	// follow flags are taken as B_FOLLOW_LEFT | B_FOLLOW_TOP.
	void SetViewBitmap(const BBitmap* bitmap, BRect source, BRect destination,
		uint32 followFlags = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 options = B_TILE_BITMAP);
	void SetViewBitmap(const BBitmap* bitmap, uint32 followFlags = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 options = B_TILE_BITMAP);
	void ClearViewBitmap();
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
	float StringWidth(const char* string, int32 length) const;
	void GetFontHeight(font_height* height) const;
	void SetPenSize(float size);
	float PenSize() const;
	// How strokes wider than a pixel end and turn; B_BUTT_CAP and
	// B_MITER_JOIN at first. In the terminal every stroke is line
	// characters, whatever its ends.
	void SetLineMode(
		cap_mode lineCap, join_mode lineJoin, float miterLimit = B_DEFAULT_MITER_LIMIT);
	join_mode LineJoinMode() const;
	cap_mode LineCapMode() const;
	float LineMiterLimit() const;
	// Where the drawing calls' (0, 0) lies in the view's coordinates; the
	// bounds, the children and the mouse's coordinates do not move.
	void SetOrigin(BPoint where);
	void SetOrigin(float x, float y);
	BPoint Origin() const;
	// Drawing lands only inside the region as well (in the drawing calls'
	// coordinates, taken as they are at the call); nullptr lifts it.
	void ConstrainClippingRegion(BRegion* region);
	// What the drawing calls may draw on now: the part to draw again while
	// the view draws, or all that shows of it; within the constraint.
	void GetClippingRegion(BRegion* region) const;
	// Saves the colours, drawing mode, pen, line mode, origin, clipping
	// constraint and font, which PopState puts back.
	void PushState();
	void PopState();

	// Asks the window to draw the view, or the rectangle of it, again; any
	// thread that holds the window's lock, or the window's own.
	void Invalidate();
	void Invalidate(BRect rect);
	// Drawing outside Draw (with the window locked) shows once the window
	// is flushed: by these, or at the end of the message it handles. It
	// stays until that part of the view is drawn again.
	void Flush() const;
	void Sync() const;

	// Drawing, in Draw and DrawAfterChildren (or outside them, see Flush),
	// with the view's colours, drawing mode and pen. Strings stand on their
	// baseline and move the pen to their end; angles are degrees
	// counter-clockwise from three o'clock.
	void MovePenTo(BPoint where);
	void MovePenTo(float x, float y);
	void MovePenBy(float dx, float dy);
	BPoint PenLocation() const;
	void DrawString(const char* string);
	void DrawString(const char* string, BPoint where);
	void DrawString(const char* string, int32 length);
	void DrawString(const char* string, int32 length, BPoint where);
	void DrawChar(char character);
	void DrawChar(char character, BPoint where);
	void FillRect(BRect rect, pattern fill = B_SOLID_HIGH);
	void FillRegion(BRegion* region, pattern fill = B_SOLID_HIGH);
	// Inverts the colours of the rectangle's pixels (B_OP_INVERT).
	void InvertRect(BRect rect);
	void StrokeRect(BRect rect, pattern stroke = B_SOLID_HIGH);
	void StrokeLine(BPoint start, BPoint end, pattern stroke = B_SOLID_HIGH);
	void StrokeLine(BPoint end, pattern stroke = B_SOLID_HIGH);
	void StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern stroke = B_SOLID_HIGH);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, pattern stroke = B_SOLID_HIGH);
	void StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern stroke = B_SOLID_HIGH);
	void FillEllipse(BRect rect, pattern fill = B_SOLID_HIGH);
	void FillEllipse(BPoint center, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
	void StrokeArc(BRect rect, float startAngle, float arcAngle, pattern stroke = B_SOLID_HIGH);
	void StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
		pattern stroke = B_SOLID_HIGH);
	void FillArc(BRect rect, float startAngle, float arcAngle, pattern fill = B_SOLID_HIGH);
	void FillArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
		pattern fill = B_SOLID_HIGH);
	void FillPolygon(const BPolygon* polygon, pattern fill = B_SOLID_HIGH);
	void FillPolygon(const BPoint* pointList, int32 numPoints, pattern fill = B_SOLID_HIGH);
	// The same, with the polygon's bounds given.
	void FillPolygon(
		const BPoint* pointList, int32 numPoints, BRect rect, pattern fill = B_SOLID_HIGH);
	// The polygon's edges in the pen, from each point to the next, and from
	// the last back to the first when closed; the pen ends where the last
	// edge does. A single point is a dot.
	void StrokePolygon(const BPolygon* polygon, bool closed = true, pattern stroke = B_SOLID_HIGH);
	void StrokePolygon(const BPoint* pointList, int32 numPoints, bool closed = true,
		pattern stroke = B_SOLID_HIGH);
	void StrokePolygon(const BPoint* pointList, int32 numPoints, BRect bounds, bool closed = true,
		pattern stroke = B_SOLID_HIGH);
	void FillTriangle(BPoint point1, BPoint point2, BPoint point3, pattern fill = B_SOLID_HIGH);
	void FillTriangle(
		BPoint point1, BPoint point2, BPoint point3, BRect bounds, pattern fill = B_SOLID_HIGH);
	void StrokeTriangle(BPoint point1, BPoint point2, BPoint point3, pattern stroke = B_SOLID_HIGH);
	void StrokeTriangle(
		BPoint point1, BPoint point2, BPoint point3, BRect bounds, pattern stroke = B_SOLID_HIGH);
	// The shape's curves are drawn as runs of short lines; filled, a point
	// is inside when a ray from it crosses the outline an odd number of
	// times. The pen does not move.
	void StrokeShape(BShape* shape, pattern stroke = B_SOLID_HIGH);
	void FillShape(BShape* shape, pattern fill = B_SOLID_HIGH);
	// Lines of their own colours, drawn together at EndLineArray in the
	// pen's size; the pen does not move. Lines past the count asked for are
	// drawn too.
	void BeginLineArray(int32 count);
	void AddLine(BPoint start, BPoint end, rgb_color color);
	void EndLineArray();
	// Copies what the view shows in the source rectangle to the
	// destination, scaled to it.
	void CopyBits(BRect source, BRect destination);
	// Nothing is printed: false.
	bool IsPrinting() const;
	// The bitmap's source rectangle scaled into the view's destination
	// one; or all of it at its own size, its left top at the point (the
	// pen by default). In the view's drawing mode. Drawing is never
	// deferred here, so the two kinds are the same.
	void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination);
	void DrawBitmap(const BBitmap* bitmap, BRect destination);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	void DrawBitmap(const BBitmap* bitmap);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect destination);
	void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);
	void DrawBitmapAsync(const BBitmap* bitmap);

	// Records the drawing calls into the picture, emptied first or not,
	// until EndPicture, which returns it; meanwhile nothing is drawn.
	void BeginPicture(BPicture* picture);
	void AppendToPicture(BPicture* picture);
	BPicture* EndPicture();
	// Draws the picture again, its (0, 0) at the point (the pen by default).
	void DrawPicture(const BPicture* picture);
	void DrawPicture(const BPicture* picture, BPoint where);
	void DrawPictureAsync(const BPicture* picture);
	void DrawPictureAsync(const BPicture* picture, BPoint where);

	// Kit hooks, not part of the platform's API.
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
	// What the view draws on while it draws, for the display's look;
	// nullptr at any other time.
	BPrivate::Canvas* _Canvas() const;
	// Narrows drawing to a rectangle of the view, until _PopClip; for the
	// kit's views, while they draw.
	void _PushClip(BRect rect);
	void _PopClip();
	// For BScrollBar::SetTarget: the bar that scrolls the view.
	void _SetScrollBar(BScrollBar* bar, orientation posture);
	// For the window: draws the view bitmap, the view's (0, 0) at the
	// origin on the canvas.
	void _DrawViewBitmap(BPrivate::Canvas& canvas, BPoint origin) const;
	// For BBitmap: the bitmap the view and its children draw into, or
	// nullptr; and its attachment hooks, down the tree.
	void _SetBitmap(BPrivate::BitmapDrawing* bitmap);
	BPrivate::BitmapDrawing* _Bitmap() const { return fBitmap; }
	void _AttachedToBitmap();
	void _DetachedFromBitmap();

private:
	friend class BWindow;
	BView(const BView&) = delete;
	BView& operator=(const BView&) = delete;

	// Answers the view's own properties; false for other messages.
	bool _ScriptView(BMessage* message);
	void _Attach(BWindow* window);
	void _Detach();
	// The parent's size changed by so much: follow it as the resizing
	// mode says.
	void _FollowParent(float dx, float dy);
	struct State {
		rgb_color high;
		rgb_color low;
		drawing_mode mode;
		float penSize;
		BPoint pen;
		BFont font;
		cap_mode cap;
		join_mode join;
		float miterLimit;
		BPoint origin;
		std::optional<BRegion> clip;
	};
	// Runs a drawing step on the canvas the drawing calls draw on, once
	// for each rectangle of the clipping constraint.
	void _Draw(const std::function<void(BPrivate::Canvas&)>& draw);

	// The paint of a drawing call, and a view rectangle or point where the
	// canvas has it.
	BPrivate::Paint _Paint(const pattern& fill) const;
	BRect _OnCanvas(BRect rect) const;
	BPoint _OnCanvas(BPoint point) const;
	// Where the view's (0, 0) lies on the canvas: window coordinates.
	BPoint _CanvasOrigin() const;
	// What the drawing calls draw on: the window's canvas while it draws
	// the view, or outside Draw its image, when the caller holds the lock.
	BPrivate::Canvas* _Target();
	void _Fill(BPrivate::Shape shape, const pattern& fill);
	void _Stroke(BPrivate::Shape shape, const pattern& stroke);
	// The polygon's bounds, or nullptr to have them worked out.
	void _FillPolygon(
		const BPoint* pointList, int32 numPoints, const BRect* bounds, const pattern& fill);

	BRect fFrame;
	BPoint fScroll;  // where Bounds() starts
	BScrollBar* fHorizontalBar = nullptr;
	BScrollBar* fVerticalBar = nullptr;
	uint32 fResizingMode;
	uint32 fFlags;
	int32 fHideLevel;  // Hide and Show nest: hidden while above 0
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
	float fPenSize;
	cap_mode fCap = B_BUTT_CAP;
	join_mode fJoin = B_MITER_JOIN;
	float fMiterLimit = B_DEFAULT_MITER_LIMIT;
	BPoint fOrigin;                // of the drawing calls
	std::optional<BRegion> fClip;  // the constraint, in view coordinates
	// Between BeginLineArray and EndLineArray.
	struct ArrayLine {
		BPoint start;
		BPoint end;
		rgb_color color;
	};
	std::optional<std::vector<ArrayLine>> fLineArray;
	std::vector<State> fStates;  // pushed by PushState
	// Set while the window renders this view: what it draws on, and where
	// its (0, 0) lies there.
	BPrivate::Canvas* fCanvas = nullptr;
	BPoint fCanvasOrigin;
	BPrivate::BitmapDrawing* fBitmap = nullptr;  // a bitmap's view draws there
	std::shared_ptr<const BBitmap> fViewBitmap;  // SetViewBitmap's copy
	BRect fViewBitmapSource;
	BRect fViewBitmapDestination;
	uint32 fViewBitmapOptions = 0;
	BPicture* fPicture = nullptr;  // recording, between Begin and EndPicture
	uint32 fEventMask = 0;
	std::shared_ptr<const BPrivate::CursorPicture> fViewCursor;  // SetViewCursor's
	bool fIsTopView = false;  // the window's own root, which Parent() hides
	bool fAttached = false;   // in the window's tree and one of its handlers
};
