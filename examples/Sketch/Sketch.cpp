// Sketch: freehand strokes drawn into an offscreen bitmap, which the
// window shows; a pop-up chooses the colour, a slider the pen's size, and
// the window may be resized, the drawing kept.
#include <Application.h>
#include <Bitmap.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <Slider.h>
#include <View.h>
#include <Window.h>

// Turns mouse movement into line segments stroked into a bitmap through a painter view attached to
// it, then invalidates the touched area so that Draw copies the result to the screen. The window
// passes the menu's and slider's messages to the sketch as ink and pen size, which apply from the
// next segment on. Resizing builds a new bitmap and copies the old one into it.
enum {
	kColour = 'colr',
	kPen = 'pen ',
};

// Matched by position with kInkNames. The menu loop and the index check in MessageReceived both
// use a literal 3, so a new ink changes all four places.
const rgb_color kInks[] = {{0, 0, 0, 255}, {200, 0, 0, 255}, {0, 0, 200, 255}};
const char* const kInkNames[] = {"Black", "Red", "Blue"};

class SketchView : public BView {
public:
	SketchView(BRect frame)
		: BView(frame, "sketch", B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS),
		  fBitmap(NULL),
		  fPainter(NULL),
		  fInk(kInks[0]),
		  fPen(2),
		  fDrawing(false)
	{
		// Draw covers the view with the bitmap, so erasing to a background colour first would only
		// flicker.
		SetViewColor(B_TRANSPARENT_COLOR);
		_MakeBitmap();
	}

	~SketchView() { delete fBitmap; }

	void SetInk(rgb_color ink) { fInk = ink; }
	void SetPen(float pen) { fPen = pen; }

	void Draw(BRect) { DrawBitmap(fBitmap, BPoint(0, 0)); }

	void MouseDown(BPoint where)
	{
		// Keeps pointer events coming until the button is released, so a release outside the view
		// still ends the stroke.
		SetMouseEventMask(B_POINTER_EVENTS);
		fDrawing = true;
		// Set before _Stroke, which draws from fLast: a click gives a zero-length line.
		fLast = where;
		_Stroke(where);
	}

	void MouseMoved(BPoint where, uint32, const BMessage*)
	{
		if (fDrawing)
			_Stroke(where);
	}

	void MouseUp(BPoint) { fDrawing = false; }

	// A larger view takes a larger bitmap, with the drawing so far in it.
	void FrameResized(float, float) { _MakeBitmap(); }

private:
	void _MakeBitmap()
	{
		BBitmap* old = fBitmap;
		fBitmap = new BBitmap(Bounds(), B_RGB32, true);
		fPainter = new BView(Bounds(), "painter", B_FOLLOW_NONE, 0);
		// The bitmap now owns the painter, and deleting the bitmap deletes it too.
		fBitmap->AddChild(fPainter);
		fBitmap->Lock();
		fPainter->SetHighColor(255, 255, 255);
		fPainter->FillRect(fPainter->Bounds());
		if (old != NULL)
			fPainter->DrawBitmap(old, BPoint(0, 0));
		// Waits until the queued drawing is done, as it reads from old, which is deleted below.
		fPainter->Sync();
		fBitmap->Unlock();
		delete old;
		Invalidate();
	}

	void _Stroke(BPoint to)
	{
		fBitmap->Lock();
		fPainter->SetHighColor(fInk);
		fPainter->SetPenSize(fPen);
		fPainter->SetLineMode(B_ROUND_CAP, B_ROUND_JOIN);
		fPainter->StrokeLine(fLast, to);
		fPainter->Sync();
		fBitmap->Unlock();
		// The union orders the corners whichever way the mouse went: (50,40) to (30,60) gives
		// (30,40,50,60), and a pen of 2 widens it to (28,38,52,62).
		BRect changed(fLast, fLast);
		changed = changed | BRect(to, to);
		Invalidate(changed.InsetByCopy(-fPen, -fPen));
		fLast = to;
	}

	BBitmap* fBitmap;
	BView* fPainter;
	rgb_color fInk;
	float fPen;
	bool fDrawing;
	BPoint fLast;
};

class SketchWindow : public BWindow {
public:
	SketchWindow()
		: BWindow(BRect(100, 100, 419, 339), "Sketch", B_TITLED_WINDOW, B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* bar = new BView(BRect(0, 0, 319, 39), "bar", B_FOLLOW_LEFT_RIGHT, 0);
		bar->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(bar);
		BPopUpMenu* inks = new BPopUpMenu("ink");
		for (int i = 0; i < 3; i++) {
			BMessage* message = new BMessage(kColour);
			message->AddInt32("index", i);
			inks->AddItem(new BMenuItem(kInkNames[i], message));
		}
		inks->ItemAt(0)->SetMarked(true);
		bar->AddChild(new BMenuField(BRect(5, 10, 149, 29), "colour", "Colour", inks));
		BSlider* pen = new BSlider(BRect(160, 0, 314, 39), "pen", "Pen", new BMessage(kPen), 1, 8);
		pen->SetValue(2);
		// Sent while the knob is dragged, so the pen follows before it is let go.
		pen->SetModificationMessage(new BMessage(kPen));
		bar->AddChild(pen);
		fSketch = new SketchView(BRect(0, 40, 319, 239));
		AddChild(fSketch);
		SetSizeLimits(160, 2000, 120, 2000);
	}

	void MessageReceived(BMessage* message)
	{
		int32 value = 0;
		switch (message->what) {
			case kColour:
				if (message->FindInt32("index", &value) == B_OK && value >= 0 && value < 3)
					fSketch->SetInk(kInks[value]);
				break;
			case kPen:
				if (message->FindInt32("be:value", &value) == B_OK)
					fSketch->SetPen(value);
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	SketchView* fSketch;
};

class SketchApp : public BApplication {
public:
	SketchApp()
		: BApplication("application/x-vnd.Trellwick-Sketch")
	{
	}

	void ReadyToRun() { (new SketchWindow())->Show(); }
};

int main()
{
	SketchApp app;
	app.Run();
	return 0;
}
