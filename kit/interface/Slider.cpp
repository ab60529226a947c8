/*
 * Lets the user pick a whole number between two limits by dragging a thumb or pressing keys.
 * BarFrame() is the base of the geometry: _ThumbAt() turns the value into a place on the bar,
 * _ValueAt() turns a pointer position back into a value, and Draw() arranges the marks and limit
 * labels around it. Mouse and keys both change the value through _Choose(), which reports whether
 * it really changed. While the pointer moves, the modification message goes out for each change;
 * the control's own message follows on release. GetPreferredSize() counts the same rows as
 * BarFrame(), so the two must change together.
 */
#include <Slider.h>

#include <Message.h>

#include "ArchiveFields.h"
#include "ControlLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr rgb_color kDefaultBarColor = {190, 190, 190, 255};

}  // namespace

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
	int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode, uint32 flags)
	: BSlider(frame, name, label, message, minValue, maxValue, B_HORIZONTAL, thumbType,
		resizingMode, flags)
{
}

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
	int32 minValue, int32 maxValue, orientation posture, thumb_style thumbType, uint32 resizingMode,
	uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags),
	  fMinValue(std::min(minValue, maxValue)),
	  fMaxValue(std::max(minValue, maxValue)),
	  fKeyIncrement(1),
	  fStyle(thumbType),
	  fOrientation(posture),
	  fHashMarks(B_HASH_MARKS_NONE),
	  fHashMarkCount(0),
	  fHasMinLabel(false),
	  fHasMaxLabel(false),
	  fBarColor(kDefaultBarColor),
	  fFillColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR)),
	  fUseFillColor(false),
	  fTracking(false)
{
	// Starts at the lower limit, in whichever order the two were given: 100 and 0 are stored as 0
	// and 100, and the value starts at 0.
	BControl::SetValue(fMinValue);
}

BSlider::~BSlider() = default;

void BSlider::Draw(BRect)
{
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const uint32 flags = _LookFlags();
	const BRect bounds = Bounds();
	const float line = _LineHeight();
	const bool vertical = _IsVertical();
	// One text line across the whole slider. A BRect includes its last row of pixels, hence the
	// -1: a line of 15 at top 0 covers 0 to 14.
	auto row = [&](float top) { return BRect(bounds.left, top, bounds.right, top + line - 1); };
	const char* text = UpdateText();
	if (vertical) {
		float top = bounds.top;
		if (Label() != nullptr) {
			look.DrawLabel(this, Label(), row(top), flags, B_ALIGN_CENTER);
			top += line;
		}
		if (text != nullptr)
			look.DrawLabel(this, text, row(top), flags, B_ALIGN_CENTER);
	} else if (_TextRows() > 0) {
		if (Label() != nullptr)
			look.DrawLabel(this, Label(), row(bounds.top), flags);
		if (text != nullptr)
			look.DrawLabel(this, text, row(bounds.top), flags, B_ALIGN_RIGHT);
	}

	const BRect bar = BarFrame();
	const BRect marks = HashMarksFrame();
	const float thumb = _ThumbAt();
	// Fewer than two marks cannot sit at both ends of the bar, so none are drawn; _HashDepth()
	// applies the same limit and reserves no room for them.
	if (fHashMarkCount >= 2) {
		// Before the bar (above it, left of it) and after it.
		const float before = _HashDepth(B_HASH_MARKS_TOP);
		const float after = _HashDepth(B_HASH_MARKS_BOTTOM);
		if (before > 0) {
			// The strip stops one pixel short of the bar, so marks and bar do not overlap.
			look.DrawSliderHashMarks(this,
				vertical ? BRect(marks.left, bar.top, bar.left - 1, bar.bottom)
						 : BRect(bar.left, marks.top, bar.right, bar.top - 1),
				fHashMarkCount, fOrientation, true, flags);
		}
		if (after > 0) {
			look.DrawSliderHashMarks(this,
				vertical ? BRect(bar.right + 1, bar.top, marks.right, bar.bottom)
						 : BRect(bar.left, bar.bottom + 1, bar.right, marks.bottom),
				fHashMarkCount, fOrientation, false, flags);
		}
	}
	look.DrawSliderBar(
		this, bar, thumb, fOrientation, fBarColor, fUseFillColor ? &fFillColor : nullptr, flags);
	// Drawn after the bar so that the thumb lies on top of it.
	look.DrawSliderThumb(this, bar, thumb, fOrientation, fStyle, flags);

	if (vertical) {
		// At either limit the thumb reaches half its length past the bar, so the labels start
		// beyond that. The maximum goes on top because a vertical slider grows upwards.
		const float inset = std::ceil(look.SliderThumbLength(this, fOrientation) / 2);
		if (fHasMaxLabel)
			look.DrawLabel(
				this, fMaxLabel.c_str(), row(bar.top - inset - line), flags, B_ALIGN_CENTER);
		if (fHasMinLabel)
			look.DrawLabel(
				this, fMinLabel.c_str(), row(bar.bottom + inset + 1), flags, B_ALIGN_CENTER);
	} else if (_LimitRowsBelow() > 0) {
		const BRect limits = row(marks.bottom + 1);
		if (fHasMinLabel)
			look.DrawLabel(this, fMinLabel.c_str(), limits, flags);
		if (fHasMaxLabel)
			look.DrawLabel(this, fMaxLabel.c_str(), limits, flags, B_ALIGN_RIGHT);
	}
}

void BSlider::KeyDown(const char* bytes, int32 numBytes)
{
	// Keys of several bytes, keys not handled below, and all keys while the slider is disabled go
	// on to BControl.
	if (numBytes == 1 && IsEnabled()) {
		// Worked out in 64 bits, so that an increment at a limit cannot wrap.
		const int64 value = Value();
		switch (bytes[0]) {
			case B_LEFT_ARROW:
			case B_DOWN_ARROW:
				if (_Choose(static_cast<int32>(std::max<int64>(fMinValue, value - fKeyIncrement))))
					Invoke();
				return;
			case B_RIGHT_ARROW:
			case B_UP_ARROW:
				// Invokes only if the value moved. At 98 of 100 with an increment of 5 this key
				// goes to 100 and invokes; pressed again, it does nothing.
				if (_Choose(static_cast<int32>(std::min<int64>(fMaxValue, value + fKeyIncrement))))
					Invoke();
				return;
			case B_HOME:
				if (_Choose(fMinValue))
					Invoke();
				return;
			case B_END:
				if (_Choose(fMaxValue))
					Invoke();
				return;
		}
	}
	BControl::KeyDown(bytes, numBytes);
}

void BSlider::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	MakeFocus(true);
	// The value jumps to the pressed place at once, before any movement.
	_Track(where);
	// Without the pointer until the release (a press that no button
	// holds), the press is a click.
	if (SetMouseEventMask(B_POINTER_EVENTS) == B_OK)
		fTracking = true;
	else
		Invoke();
}

void BSlider::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (fTracking)
		_Track(where);
	BControl::MouseMoved(where, transit, dragMessage);
}

void BSlider::MouseUp(BPoint where)
{
	if (fTracking) {
		// The release counts as a last movement, and then the message is sent whether or not the
		// value changed, unlike with the keys.
		fTracking = false;
		_Track(where);
		Invoke();
	}
	BControl::MouseUp(where);
}

void BSlider::GetPreferredSize(float* width, float* height)
{
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const float line = _LineHeight();
	const float label = StringWidth(Label() != nullptr ? Label() : "");
	const char* update = UpdateText();
	const float text = update != nullptr ? StringWidth(update) : 0;
	const float rows = line * (_TextRows() + _LimitRowsAbove() + _LimitRowsBelow());
	// The bar's thickness together with the marks on both sides of it; a side without marks adds
	// 0.
	const float across = _HashDepth(B_HASH_MARKS_TOP) + look.SliderBarThickness(this, fOrientation)
		+ _HashDepth(B_HASH_MARKS_BOTTOM);
	if (_IsVertical()) {
		if (width != nullptr) {
			*width = std::ceil(std::max({label, text, StringWidth(fMinLabel.c_str()),
				StringWidth(fMaxLabel.c_str()), across}));
		}
		// Room for the text rows, the thumb and about six lines of travel. The -1 is there because
		// a BRect's height is one less than the pixel rows it covers.
		if (height != nullptr) {
			*height = rows + std::ceil(look.SliderThumbLength(this, fOrientation)) + 6 * line - 1;
		}
		return;
	}
	if (width != nullptr) {
		// Label and update text share a row, as do the two limit labels, so each pair is measured
		// with a space between. The wider pair wins, but never less than ten Ms.
		const float top = update != nullptr ? label + StringWidth(" ") + text : label;
		const float limits
			= StringWidth(fMinLabel.c_str()) + StringWidth(" ") + StringWidth(fMaxLabel.c_str());
		*width = std::ceil(std::max({top, limits, 10 * StringWidth("M")}));
	}
	if (height != nullptr)
		*height = rows + across - 1;
}

void BSlider::SetValue(int32 value)
{
	// The value stays within the limits whoever sets it, which Position() relies on to stay
	// between 0 and 1.
	BControl::SetValue(std::clamp(value, fMinValue, fMaxValue));
}

void BSlider::SetPosition(float position)
{
	// Subtracted in 64 bits, since limits far apart on both sides of zero would overflow an int32.
	const float range = static_cast<float>(static_cast<int64>(fMaxValue) - fMinValue);
	// Rounds to the nearest value: with limits of 10 and 20, a position of 0.25 is 2.5 steps,
	// rounded to 3, and gives 13.
	SetValue(fMinValue + static_cast<int32>(std::lround(std::clamp(position, 0.0f, 1.0f) * range)));
}

float BSlider::Position() const
{
	const int64 range = static_cast<int64>(fMaxValue) - fMinValue;
	// With equal limits there is nothing to divide by, and the thumb rests at the start.
	if (range == 0)
		return 0;
	return static_cast<float>(static_cast<double>(Value() - static_cast<int64>(fMinValue)) / range);
}

void BSlider::SetLimits(int32 minimum, int32 maximum)
{
	fMinValue = std::min(minimum, maximum);
	fMaxValue = std::max(minimum, maximum);
	// Setting the value again pulls it inside the new limits. The redraw is needed even if it
	// stays the same, because its place on the bar depends on them.
	SetValue(Value());
	Invalidate();
}

void BSlider::GetLimits(int32* minimum, int32* maximum) const
{
	if (minimum != nullptr)
		*minimum = fMinValue;
	if (maximum != nullptr)
		*maximum = fMaxValue;
}

void BSlider::SetModificationMessage(BMessage* message)
{
	// The slider takes ownership: the message it held before is deleted, and null leaves it with
	// none.
	fModificationMessage.reset(message);
}

BMessage* BSlider::ModificationMessage() const
{
	return fModificationMessage.get();
}

void BSlider::SetHashMarks(hash_mark_location where)
{
	fHashMarks = where;
	Invalidate();
}

hash_mark_location BSlider::HashMarks() const
{
	return fHashMarks;
}

void BSlider::SetHashMarkCount(int32 count)
{
	fHashMarkCount = std::max<int32>(count, 0);
	Invalidate();
}

int32 BSlider::HashMarkCount() const
{
	return fHashMarkCount;
}

void BSlider::SetLimitLabels(const char* minLabel, const char* maxLabel)
{
	fHasMinLabel = minLabel != nullptr;
	fMinLabel = minLabel != nullptr ? minLabel : "";
	fHasMaxLabel = maxLabel != nullptr;
	fMaxLabel = maxLabel != nullptr ? maxLabel : "";
	Invalidate();
}

const char* BSlider::MinLimitLabel() const
{
	return fHasMinLabel ? fMinLabel.c_str() : nullptr;
}

const char* BSlider::MaxLimitLabel() const
{
	return fHasMaxLabel ? fMaxLabel.c_str() : nullptr;
}

void BSlider::SetKeyIncrementValue(int32 value)
{
	// At least 1, as zero would make the arrow keys do nothing and a negative step would reverse
	// them.
	fKeyIncrement = std::max<int32>(value, 1);
}

int32 BSlider::KeyIncrementValue() const
{
	return fKeyIncrement;
}

void BSlider::SetStyle(thumb_style style)
{
	fStyle = style;
	Invalidate();
}

thumb_style BSlider::Style() const
{
	return fStyle;
}

void BSlider::SetOrientation(orientation posture)
{
	fOrientation = posture;
	Invalidate();
}

orientation BSlider::Orientation() const
{
	return fOrientation;
}

void BSlider::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Invalidate();
}

rgb_color BSlider::BarColor() const
{
	return fBarColor;
}

void BSlider::UseFillColor(bool useFill, const rgb_color* color)
{
	fUseFillColor = useFill;
	// A null colour keeps the one already stored, so the fill can be switched off and on without
	// naming it again.
	if (color != nullptr)
		fFillColor = *color;
	Invalidate();
}

bool BSlider::FillColor(rgb_color* color) const
{
	// The caller's colour is written only when the fill is in use; otherwise it is left untouched
	// and false is returned.
	if (color != nullptr && fUseFillColor)
		*color = fFillColor;
	return fUseFillColor;
}

const char* BSlider::UpdateText() const
{
	// A plain slider has no update text. Where there is some, _TextRows() makes room for it, so
	// whether this returns null also affects the layout.
	return nullptr;
}

BRect BSlider::BarFrame() const
{
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const BRect bounds = Bounds();
	const float line = _LineHeight();
	// The thumb's centre reaches the bar's ends, so the bar keeps half a
	// thumb in from the slider's.
	const float inset = std::ceil(look.SliderThumbLength(this, fOrientation) / 2);
	const float thickness = look.SliderBarThickness(this, fOrientation);
	if (_IsVertical()) {
		// Whole numbers keep the bar on pixel edges. With the middle at 50 and a thickness of 6,
		// it runs from 47 to 52.
		const float middle = std::floor((bounds.left + bounds.right) / 2);
		const float left = middle - std::floor(thickness / 2);
		return BRect(left, bounds.top + line * (_TextRows() + _LimitRowsAbove()) + inset,
			left + thickness - 1, bounds.bottom - line * _LimitRowsBelow() - inset);
	}
	const float top = bounds.top + line * _TextRows() + _HashDepth(B_HASH_MARKS_TOP);
	// For bounds from 0 to 200 and a thumb 11 long, the inset is 5.5 rounded up to 6, and the bar
	// runs from 6 to 194.
	return BRect(bounds.left + inset, top, bounds.right - inset, top + thickness - 1);
}

BRect BSlider::HashMarksFrame() const
{
	// Without marks this is the bar itself, which lets Draw() place the limit labels below it in
	// either case.
	const BRect bar = BarFrame();
	if (_IsVertical()) {
		return BRect(bar.left - _HashDepth(B_HASH_MARKS_LEFT), bar.top,
			bar.right + _HashDepth(B_HASH_MARKS_RIGHT), bar.bottom);
	}
	return BRect(bar.left, bar.top - _HashDepth(B_HASH_MARKS_TOP), bar.right,
		bar.bottom + _HashDepth(B_HASH_MARKS_BOTTOM));
}

BRect BSlider::ThumbFrame() const
{
	const BRect bar = BarFrame();
	const float half = BPrivate::CurrentLook().SliderThumbLength(this, fOrientation) / 2;
	const float at = _ThumbAt();
	if (_IsVertical())
		return BRect(bar.left, at - half, bar.right, at + half);
	return BRect(at - half, bar.top, at + half, bar.bottom);
}

status_t BSlider::Invoke(BMessage* message)
{
	// Null stands for the control's own message; if there is none either, nothing is sent.
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return B_BAD_VALUE;
	// The value goes into a copy because AddInt32() appends: the stored message would otherwise
	// gain another "be:value" at each call.
	BMessage copy(*message);
	copy.AddInt32("be:value", Value());
	return BControl::Invoke(&copy);
}

float BSlider::_LineHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent + height.leading);
}

bool BSlider::_IsVertical() const
{
	return fOrientation == B_VERTICAL;
}

int BSlider::_TextRows() const
{
	const int label = Label() != nullptr ? 1 : 0;
	const int text = UpdateText() != nullptr ? 1 : 0;
	// Side by side on one line across a horizontal slider.
	return _IsVertical() ? label + text : std::max(label, text);
}

int BSlider::_LimitRowsAbove() const
{
	return _IsVertical() && fHasMaxLabel ? 1 : 0;
}

int BSlider::_LimitRowsBelow() const
{
	if (_IsVertical())
		return fHasMinLabel ? 1 : 0;
	return fHasMinLabel || fHasMaxLabel ? 1 : 0;
}

float BSlider::_HashDepth(hash_mark_location side) const
{
	// Draw() asks for the top and bottom sides on a vertical slider too, where HashMarksFrame()
	// asks for left and right, so each pair of names has to share a bit.
	if (fHashMarkCount < 2 || (fHashMarks & side) == 0)
		return 0;
	return BPrivate::CurrentLook().SliderHashMarkDepth(this, fOrientation);
}

float BSlider::_ThumbAt() const
{
	const BRect bar = BarFrame();
	// Measured from the bottom, since y grows downwards while the value grows upwards. On a
	// horizontal bar from 6 to 194, position 0.5 is 6 + 94 = 100.
	if (_IsVertical())
		return bar.bottom - Position() * bar.Height();
	return bar.left + Position() * bar.Width();
}

int32 BSlider::_ValueAt(BPoint where) const
{
	const BRect bar = BarFrame();
	const float length = _IsVertical() ? bar.Height() : bar.Width();
	// A slider too small for its thumb insets can have a bar of no length, which must not reach
	// the division.
	if (length <= 0)
		return fMinValue;
	const float along = _IsVertical() ? bar.bottom - where.y : where.x - bar.left;
	const double position = std::clamp(along / length, 0.0f, 1.0f);
	const double range = static_cast<double>(static_cast<int64>(fMaxValue) - fMinValue);
	// The reverse of _ThumbAt(): on a bar from 6 to 194 with limits of 0 and 100, a press at x =
	// 53 is 47 / 188 = 0.25 of the way and gives 25. Places past either end were clamped to the
	// limit.
	return static_cast<int32>(fMinValue + std::llround(position * range));
}

void BSlider::_Track(BPoint where)
{
	// Movement that stays on the same value sends nothing. The null check matters because Invoke()
	// would take null as a request for the control's own message.
	if (_Choose(_ValueAt(where)) && fModificationMessage != nullptr)
		Invoke(fModificationMessage.get());
}

bool BSlider::_Choose(int32 value)
{
	const int32 before = Value();
	SetValue(value);
	// Compared after SetValue(), so a value that was clamped back to the old one does not count as
	// a change.
	return Value() != before;
}

BSlider::BSlider(BMessage* archive)
	: BControl(archive),
	  fMinValue(BPrivate::ArchiveFields(archive).GetInt32("_min", 0)),
	  fMaxValue(std::max(fMinValue, BPrivate::ArchiveFields(archive).GetInt32("_max", 100))),
	  fKeyIncrement(BPrivate::ArchiveFields(archive).GetInt32("_incrementvalue", 1)),
	  fStyle(thumb_style(BPrivate::ArchiveFields(archive).GetInt32("_sstyle", B_BLOCK_THUMB))),
	  fOrientation(orientation(BPrivate::ArchiveFields(archive).GetInt32("_orient", B_HORIZONTAL))),
	  fHashMarks(hash_mark_location(
		  BPrivate::ArchiveFields(archive).GetInt32("_hashloc", B_HASH_MARKS_NONE))),
	  fHashMarkCount(BPrivate::ArchiveFields(archive).GetInt32("_hashcount", 0)),
	  fHasMinLabel(BPrivate::ArchiveFields(archive).HasString("_minlbl")),
	  fHasMaxLabel(BPrivate::ArchiveFields(archive).HasString("_maxlbl")),
	  fBarColor(kDefaultBarColor),
	  fFillColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR)),
	  fUseFillColor(false),
	  fModificationMessage(BPrivate::ArchivedMessage(archive, "_mod_msg")),
	  fTracking(false)
{
	// The initialisers above raise the maximum to the minimum if it is lower, so 50 and 20 become
	// 50 and 50. That reads fMinValue, which must therefore stay declared before fMaxValue.
	const BMessage& fields = BPrivate::ArchiveFields(archive);
	fMinLabel = fields.GetString("_minlbl", "");
	fMaxLabel = fields.GetString("_maxlbl", "");
	int32 packed = 0;
	if (fields.FindInt32("_bcolor", &packed) == B_OK)
		fBarColor = BPrivate::UnpackedColor(packed);
	// The field's presence is itself the sign that the fill is in use; no separate flag is
	// archived.
	if (fields.FindInt32("_fcolor", &packed) == B_OK) {
		fFillColor = BPrivate::UnpackedColor(packed);
		fUseFillColor = true;
	}
	// The value restored by BControl may lie outside the limits. std::clamp needs them in order,
	// which the initialisers have ensured.
	BControl::SetValue(std::clamp(Value(), fMinValue, fMaxValue));
}

status_t BSlider::Archive(BMessage* into, bool deep) const
{
	status_t status = BControl::Archive(into, deep);
	// Keeps the first error. Later fields are still added after a failure, but their results no
	// longer change the status.
	auto add = [&status](status_t added) {
		if (status == B_OK)
			status = added;
	};
	add(into->AddInt32("_min", fMinValue));
	add(into->AddInt32("_max", fMaxValue));
	add(into->AddInt32("_incrementvalue", fKeyIncrement));
	add(into->AddInt32("_sstyle", fStyle));
	add(into->AddInt32("_orient", fOrientation));
	add(into->AddInt32("_hashloc", fHashMarks));
	add(into->AddInt32("_hashcount", fHashMarkCount));
	if (fHasMinLabel)
		add(into->AddString("_minlbl", fMinLabel.c_str()));
	if (fHasMaxLabel)
		add(into->AddString("_maxlbl", fMaxLabel.c_str()));
	add(into->AddInt32("_bcolor", BPrivate::PackedColor(fBarColor)));
	// A fill colour that is stored but switched off is left out, so a restored slider falls back
	// to the default one.
	if (fUseFillColor)
		add(into->AddInt32("_fcolor", BPrivate::PackedColor(fFillColor)));
	if (fModificationMessage != nullptr)
		add(into->AddMessage("_mod_msg", fModificationMessage.get()));
	return status;
}

BArchivable* BSlider::Instantiate(BMessage* archive)
{
	// Null if the archive is not for this class; otherwise the caller owns the new slider.
	return validate_instantiation(archive, "BSlider") ? new BSlider(archive) : nullptr;
}
