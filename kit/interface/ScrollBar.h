#pragma once
// BScrollBar: a value within a range that scrolls a target view. Setting
// the value (by SetValue, or by the user: a click on an arrow moves it a
// small step, on the bar before or after the thumb a large step, and the
// thumb follows the pointer while it is held down) calls ValueChanged,
// which scrolls the target there; a target that scrolls sets the bars that
// target it in turn. The thumb is as long, of the bar between the arrows,
// as the proportion says (the part of the target's content that shows).
#include <View.h>

#include <string>

// The platform's thickness of a scroll bar; a display's look may lay its
// own bars out thinner or thicker (BScrollView asks the look).
constexpr float B_V_SCROLL_BAR_WIDTH = 14.0f;
constexpr float B_H_SCROLL_BAR_HEIGHT = 14.0f;

class BScrollBar : public BView {
public:
	BScrollBar(
		BRect frame, const char* name, BView* target, float min, float max, orientation direction);
	// Archives add the range ("_range", minimum and maximum), the value
	// ("_val"), the steps ("_steps", small and large), the proportion
	// ("_prop"), the orientation ("_orient") and the target's name
	// ("_target"), which the bar finds once it is attached.
	BScrollBar(BMessage* archive);
	virtual ~BScrollBar();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void GetPreferredSize(float* width, float* height);
	// Scrolls the target to the value along the bar's orientation.
	virtual void ValueChanged(float newValue);
	// The wheel over the bar moves it.
	virtual void MessageReceived(BMessage* message);

	// Kept within the range, to whole pixels.
	void SetValue(float value);
	float Value() const;
	// Between 0 and 1; 0 when unknown (the thumb is then as short as it
	// can be).
	void SetProportion(float proportion);
	float Proportion() const;
	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	void SetSteps(float smallStep, float largeStep);
	void GetSteps(float* smallStep, float* largeStep) const;

	// The view the bar scrolls; by name, the view of that name in the
	// bar's window, found once the bar is in one.
	void SetTarget(BView* target);
	void SetTarget(const char* targetName);
	BView* Target() const;
	orientation Orientation() const;

private:
	// The bar between its arrows, and the thumb in it (invalid when there
	// is nothing to scroll).
	BRect _Track() const;
	BRect _ThumbFrame() const;
	float _Along(BPoint point) const;
	// The value that puts the thumb's start at a point along the bar.
	float _ValueForThumbAt(float start) const;

	BView* fTarget;
	std::string fTargetName;  // to find when attached
	orientation fOrientation;
	float fMin;
	float fMax;
	float fValue;
	float fProportion;
	float fSmallStep;
	float fLargeStep;
	// While the thumb is dragged: how far into it the pointer took it.
	bool fDragging;
	float fDragOffset;
};
