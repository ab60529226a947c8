#pragma once
// BSlider: a value between two limits, chosen by moving a thumb along a
// bar. A horizontal slider shows, top to bottom in lines of its font: its
// label (and on the right the text UpdateText() returns), hash marks above
// the bar, the bar with its thumb, hash marks below, and the limit labels
// under the bar's ends. A vertical one shows, each centred: its label, the
// text UpdateText() returns (on a line of its own), the maximum's limit
// label, the bar down the middle with hash marks left and right of it, the
// minimum at the bottom, and the minimum's limit label.
//
// Keys, while it has the focus: Left and Down lower the value by the key
// increment, Right and Up raise it, Home and End go to the limits; each
// change invokes the slider. A press moves the thumb to where it lands,
// and the thumb follows the pointer while the button is held: each change
// of the value sends the modification message, and letting go invokes.
#include <Control.h>

#include <memory>
#include <string>

enum hash_mark_location {
	B_HASH_MARKS_NONE = 0,
	B_HASH_MARKS_TOP = 1,
	B_HASH_MARKS_LEFT = 1,
	B_HASH_MARKS_BOTTOM = 2,
	B_HASH_MARKS_RIGHT = 2,
	B_HASH_MARKS_BOTH = 3,
};

enum thumb_style {
	B_BLOCK_THUMB,
	B_TRIANGLE_THUMB,
};

class BSlider : public BControl {
public:
	BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
		int32 maxValue, thumb_style thumbType = B_BLOCK_THUMB,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
	BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
		int32 maxValue, orientation posture, thumb_style thumbType = B_TRIANGLE_THUMB,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
	// Archives add the limits ("_min", "_max"), the key increment
	// ("_incrementvalue"), hash marks ("_hashloc", "_hashcount"), the thumb
	// ("_sstyle"), the orientation ("_orient"), the limit labels ("_minlbl",
	// "_maxlbl"), the bar and fill colours ("_bcolor", "_fcolor") and the
	// modification message ("_mod_msg").
	BSlider(BMessage* archive);
	virtual ~BSlider();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void GetPreferredSize(float* width, float* height);

	// Kept within the limits.
	virtual void SetValue(int32 value);
	// What the bar's position (0 at the minimum, 1 at the maximum) is.
	void SetPosition(float position);
	float Position() const;
	virtual void SetLimits(int32 minimum, int32 maximum);
	void GetLimits(int32* minimum, int32* maximum) const;

	// Sent (with "when", "source" and "be:value") when the user moves the
	// thumb; the slider owns it.
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;

	virtual void SetHashMarks(hash_mark_location where);
	hash_mark_location HashMarks() const;
	// Marks from one end of the bar to the other; fewer than two show none.
	virtual void SetHashMarkCount(int32 count);
	int32 HashMarkCount() const;
	virtual void SetLimitLabels(const char* minLabel, const char* maxLabel);
	const char* MinLimitLabel() const;
	const char* MaxLimitLabel() const;
	virtual void SetKeyIncrementValue(int32 value);
	int32 KeyIncrementValue() const;
	virtual void SetStyle(thumb_style style);
	thumb_style Style() const;
	virtual void SetOrientation(orientation posture);
	orientation Orientation() const;
	virtual void SetBarColor(rgb_color color);
	rgb_color BarColor() const;
	// The part of the bar below the thumb in its own colour, or not.
	virtual void UseFillColor(bool useFill, const rgb_color* color = nullptr);
	bool FillColor(rgb_color* color) const;

	// The text shown right of the label, for the value: none by default.
	virtual const char* UpdateText() const;

	// The parts, in the view's coordinates. The thumb's centre travels
	// from the bar's left edge to its right, or from its bottom edge to its
	// top.
	BRect BarFrame() const;
	BRect HashMarksFrame() const;
	BRect ThumbFrame() const;

	virtual status_t Invoke(BMessage* message = nullptr);

private:
	float _LineHeight() const;
	bool _IsVertical() const;
	// The lines above the bar and its marks that show the label and the
	// text, and below them those that show the limit labels.
	int _TextRows() const;
	int _LimitRowsAbove() const;
	int _LimitRowsBelow() const;
	// How far the hash marks on a side reach out from the bar.
	float _HashDepth(hash_mark_location side) const;
	// Where the thumb's centre is along the bar, and the value a point
	// stands for.
	float _ThumbAt() const;
	int32 _ValueAt(BPoint where) const;
	// Sets the value as the user chose it; true when it changed.
	bool _Choose(int32 value);
	// Moves the thumb to the pointer, sending the modification message
	// when the value changes.
	void _Track(BPoint where);

	int32 fMinValue;
	int32 fMaxValue;
	int32 fKeyIncrement;
	thumb_style fStyle;
	orientation fOrientation;
	hash_mark_location fHashMarks;
	int32 fHashMarkCount;
	std::string fMinLabel;
	std::string fMaxLabel;
	bool fHasMinLabel;
	bool fHasMaxLabel;
	rgb_color fBarColor;
	rgb_color fFillColor;
	bool fUseFillColor;
	std::unique_ptr<BMessage> fModificationMessage;
	bool fTracking;  // the thumb follows the pointer until the release
};
