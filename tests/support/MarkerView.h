#pragma once
// MarkerView: a view for tests of windows. It shows its name in its first
// cell (">name" while it has the focus, with the caret there), counts how
// often it is drawn, and keeps the keys and clicks it gets. A test reads
// those with the window locked (HeadlessApp::Locked), as the window's
// thread changes them with the lock held.
#include <ControlLook.h>
#include <InterfaceDefs.h>
#include <View.h>
#include <Window.h>

#include <string>
#include <vector>

class MarkerView : public BView {
public:
	MarkerView(BRect frame, const char* name, uint32 flags = B_WILL_DRAW | B_NAVIGABLE)
		: BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags)
	{
	}

	void Draw(BRect) override
	{
		std::string text = IsFocus() ? ">" : " ";
		text += Name();
		font_height height;
		GetFontHeight(&height);
		PushState();
		SetDrawingMode(B_OP_COPY);
		SetHighColor(0, 0, 0);
		SetLowColor(ViewColor());
		DrawString(text.c_str(), BPoint(0, height.ascent));
		PopState();
		if (IsFocus())
			BPrivate::CurrentLook().DrawCaret(this, BPoint(0, 0), height.ascent + height.descent);
		draws++;
	}

	// A stand-in for a disabled control: keyboard navigation passes it by.
	bool _IsNavigableNow() const override { return enabled && BView::_IsNavigableNow(); }

	void SetEnabled(bool enable)
	{
		enabled = enable;
		if (Window() != nullptr)
			Window()->_FocusChanged();
		Invalidate();
	}

	void KeyDown(const char* bytes, int32 numBytes) override { keys.emplace_back(bytes, numBytes); }

	void MouseDown(BPoint where) override { clicks.push_back(where); }

	int draws = 0;
	bool enabled = true;
	std::vector<std::string> keys;
	std::vector<BPoint> clicks;
};
