#pragma once
// BStringView: a line of text that the user does not edit, in the view's
// high colour and font, aligned left, centred or right, on the line
// through the middle of the view.
//
// Text wider than the view is cut at its end with "…" in its place (as
// the platform's later versions do), on every display.
#include <View.h>

#include <string>

class BStringView : public BView {
public:
	BStringView(BRect frame, const char* name, const char* text,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	// Archives add the text ("_text") and the alignment ("_align").
	BStringView(BMessage* archive);
	virtual ~BStringView();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void GetPreferredSize(float* width, float* height);

	void SetText(const char* text);
	const char* Text() const;
	void SetAlignment(alignment flag);
	alignment Alignment() const;

private:
	std::string fText;
	bool fHasText;
	alignment fAlignment;
};
