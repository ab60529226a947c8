// docwindow: a document window for the tests that let the window manager
// move and resize it. "Document", 400 by 300, resizable, with a button,
// "Corner", that keeps to its right-bottom corner (B_FOLLOW_RIGHT |
// B_FOLLOW_BOTTOM). It prints "resized W H" for each FrameResized and
// "moved X Y" for each FrameMoved; asked to quit (its close box), it
// prints "frame L T R B" (Frame()) and "corner L T" (the button's frame in
// the window) and ends. Each zoom (the manager's maximise and restore
// buttons, or Alt-Z, which posts B_ZOOM) prints "zoom L T W H from L T W
// H", the frame the window zooms to and the one it has, before it zooms.
//
//     docwindow [--limits]
//
// --limits sets size limits of 300 to 700 wide and 200 to 500 high.
#include <Application.h>
#include <Button.h>
#include <View.h>
#include <Window.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Say(const std::string& line)
{
	std::printf("%s\n", line.c_str());
	std::fflush(stdout);
}

std::string Number(float value)
{
	return std::to_string(int(value));
}

class DocumentWindow : public BWindow {
public:
	explicit DocumentWindow(bool limits)
		: BWindow(BRect(100, 100, 499, 399), "Document", B_TITLED_WINDOW, 0)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);
		fCorner = new BButton(BRect(310, 260, 389, 289), "corner", "Corner", nullptr,
			B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
		panel->AddChild(fCorner);
		if (limits)
			SetSizeLimits(299, 699, 199, 499);
		AddShortcut('Z', 0, new BMessage(B_ZOOM));
	}

	void Zoom(BPoint origin, float width, float height) override
	{
		const BRect frame = Frame();
		Say("zoom " + Number(origin.x) + " " + Number(origin.y) + " " + Number(width) + " "
			+ Number(height) + " from " + Number(frame.left) + " " + Number(frame.top) + " "
			+ Number(frame.Width()) + " " + Number(frame.Height()));
		BWindow::Zoom(origin, width, height);
	}

	void FrameResized(float width, float height) override
	{
		Say("resized " + Number(width) + " " + Number(height));
	}

	void FrameMoved(BPoint where) override
	{
		Say("moved " + Number(where.x) + " " + Number(where.y));
	}

	bool QuitRequested() override
	{
		const BRect frame = Frame();
		Say("frame " + Number(frame.left) + " " + Number(frame.top) + " " + Number(frame.right)
			+ " " + Number(frame.bottom));
		const BRect corner = fCorner->Frame();
		Say("corner " + Number(corner.left) + " " + Number(corner.top));
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	BButton* fCorner;
};

}  // namespace

int main(int argc, char** argv)
{
	const bool limits = argc > 1 && std::strcmp(argv[1], "--limits") == 0;
	BApplication app("application/x-vnd.Trellwick-docwindow");
	(new DocumentWindow(limits))->Show();
	app.Run();
	return 0;
}
