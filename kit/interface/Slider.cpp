#include <Slider.h>

#include <Message.h>

#include "ControlLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr rgb_color kDefaultBarColor = {190, 190, 190, 255};

}  // namespace

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
	int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags),
	  fMinValue(std::min(minValue, maxValue)),
	  fMaxValue(std::max(minValue, maxValue)),
	  fKeyIncrement(1),
	  fStyle(thumbType),
	  fHashMarks(B_HASH_MARKS_NONE),
	  fHashMarkCount(0),
	  fHasMinLabel(false),
	  fHasMaxLabel(false),
	  fBarColor(kDefaultBarColor),
	  fFillColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR)),
	  fUseFillColor(false),
	  fTracking(false)
{
	BControl::SetValue(fMinValue);
}

BSlider::~BSlider() = default;

void BSlider::Draw(BRect)
{
	const BPrivate::ControlLook& look = BPrivate::CurrentLook();
	const uint32 flags = _LookFlags();
	const BRect bounds = Bounds();
	const float line = _LineHeight();
	if (_HasTextRow()) {
		const BRect row(bounds.left, bounds.top, bounds.right, bounds.top + line - 1);
		if (Label() != nullptr)
			look.DrawLabel(this, Label(), row, flags);
		if (const char* text = UpdateText())
			look.DrawLabel(this, text, row, flags, B_ALIGN_RIGHT);
	}
	const BRect bar = BarFrame();
	const float thumb = _ThumbX();
	if (fHashMarkCount >= 2) {
		if ((fHashMarks & B_HASH_MARKS_TOP) != 0) {
			const float height = _HashHeight(B_HASH_MARKS_TOP);
			look.DrawSliderHashMarks(this,
				BRect(bar.left, bar.top - height, bar.right, bar.top - 1), fHashMarkCount, true,
				flags);
		}
		if ((fHashMarks & B_HASH_MARKS_BOTTOM) != 0) {
			const float height = _HashHeight(B_HASH_MARKS_BOTTOM);
			look.DrawSliderHashMarks(this,
				BRect(bar.left, bar.bottom + 1, bar.right, bar.bottom + height), fHashMarkCount,
				false, flags);
		}
	}
	look.DrawSliderBar(this, bar, thumb, fBarColor, fUseFillColor ? &fFillColor : nullptr, flags);
	look.DrawSliderThumb(this, bar, thumb, fStyle, flags);
	if (_HasLimitRow()) {
		const float top = bar.bottom + 1 + _HashHeight(B_HASH_MARKS_BOTTOM);
		const BRect row(bounds.left, top, bounds.right, top + line - 1);
		if (fHasMinLabel)
			look.DrawLabel(this, fMinLabel.c_str(), row, flags);
		if (fHasMaxLabel)
			look.DrawLabel(this, fMaxLabel.c_str(), row, flags, B_ALIGN_RIGHT);
	}
}

void BSlider::KeyDown(const char* bytes, int32 numBytes)
{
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
		fTracking = false;
		_Track(where);
		Invoke();
	}
	BControl::MouseUp(where);
}

void BSlider::GetPreferredSize(float* width, float* height)
{
	const float line = _LineHeight();
	if (width != nullptr) {
		float text = StringWidth(Label() != nullptr ? Label() : "");
		if (const char* update = UpdateText())
			text += StringWidth(" ") + StringWidth(update);
		const float limits
			= StringWidth(fMinLabel.c_str()) + StringWidth(" ") + StringWidth(fMaxLabel.c_str());
		*width = std::ceil(std::max({text, limits, 10 * StringWidth("M")}));
	}
	if (height != nullptr) {
		*height = (_HasTextRow() ? line : 0) + _HashHeight(B_HASH_MARKS_TOP) + line
			+ _HashHeight(B_HASH_MARKS_BOTTOM) + (_HasLimitRow() ? line : 0) - 1;
	}
}

void BSlider::SetValue(int32 value)
{
	BControl::SetValue(std::clamp(value, fMinValue, fMaxValue));
}

void BSlider::SetPosition(float position)
{
	const float range = static_cast<float>(static_cast<int64>(fMaxValue) - fMinValue);
	SetValue(fMinValue + static_cast<int32>(std::lround(std::clamp(position, 0.0f, 1.0f) * range)));
}

float BSlider::Position() const
{
	const int64 range = static_cast<int64>(fMaxValue) - fMinValue;
	if (range == 0)
		return 0;
	return static_cast<float>(static_cast<double>(Value() - static_cast<int64>(fMinValue)) / range);
}

void BSlider::SetLimits(int32 minimum, int32 maximum)
{
	fMinValue = std::min(minimum, maximum);
	fMaxValue = std::max(minimum, maximum);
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
	if (color != nullptr)
		fFillColor = *color;
	Invalidate();
}

bool BSlider::FillColor(rgb_color* color) const
{
	if (color != nullptr && fUseFillColor)
		*color = fFillColor;
	return fUseFillColor;
}

const char* BSlider::UpdateText() const
{
	return nullptr;
}

BRect BSlider::BarFrame() const
{
	const BRect bounds = Bounds();
	const float inset = std::ceil(BPrivate::CurrentLook().SliderThumbWidth(this) / 2);
	const float top
		= bounds.top + (_HasTextRow() ? _LineHeight() : 0) + _HashHeight(B_HASH_MARKS_TOP);
	return BRect(bounds.left + inset, top, bounds.right - inset, top + _LineHeight() - 1);
}

BRect BSlider::HashMarksFrame() const
{
	const BRect bar = BarFrame();
	return BRect(bar.left, bar.top - _HashHeight(B_HASH_MARKS_TOP), bar.right,
		bar.bottom + _HashHeight(B_HASH_MARKS_BOTTOM));
}

BRect BSlider::ThumbFrame() const
{
	const BRect bar = BarFrame();
	const float half = BPrivate::CurrentLook().SliderThumbWidth(this) / 2;
	const float x = _ThumbX();
	return BRect(x - half, bar.top, x + half, bar.bottom);
}

status_t BSlider::Invoke(BMessage* message)
{
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return B_BAD_VALUE;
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

bool BSlider::_HasTextRow() const
{
	return Label() != nullptr || UpdateText() != nullptr;
}

bool BSlider::_HasLimitRow() const
{
	return fHasMinLabel || fHasMaxLabel;
}

float BSlider::_HashHeight(hash_mark_location side) const
{
	if (fHashMarkCount < 2 || (fHashMarks & side) == 0)
		return 0;
	return BPrivate::CurrentLook().SliderHashMarkHeight(this);
}

float BSlider::_ThumbX() const
{
	const BRect bar = BarFrame();
	return bar.left + Position() * bar.Width();
}

int32 BSlider::_ValueAt(float x) const
{
	const BRect bar = BarFrame();
	if (bar.Width() <= 0)
		return fMinValue;
	const double position = std::clamp((x - bar.left) / bar.Width(), 0.0f, 1.0f);
	const double range = static_cast<double>(static_cast<int64>(fMaxValue) - fMinValue);
	return static_cast<int32>(fMinValue + std::llround(position * range));
}

void BSlider::_Track(BPoint where)
{
	if (_Choose(_ValueAt(where.x)) && fModificationMessage != nullptr)
		Invoke(fModificationMessage.get());
}

bool BSlider::_Choose(int32 value)
{
	const int32 before = Value();
	SetValue(value);
	return Value() != before;
}
