#pragma once
// BStatusBar: how far some work has come, as a bar that fills from the
// left up to CurrentValue() of MaxValue() (100 at first), under a line of
// text: the label and the text on the left, the trailing text and the
// trailing label on the right. When the line is too short for both, the
// left side is cut short with "…".
//
// Other threads may send it B_UPDATE_STATUS_BAR ("delta", and "text" and
// "trailing_text" when they change) and B_RESET_STATUS_BAR ("label",
// "trailing_label"), which do what Update and Reset do.
#include <View.h>

#include <string>

enum {
	B_UPDATE_STATUS_BAR = '_USB',
	B_RESET_STATUS_BAR = '_RSB',
};

class BStatusBar : public BView {
public:
	BStatusBar(BRect frame, const char* name, const char* label = nullptr,
		const char* trailingLabel = nullptr);
	// Archives add the labels ("_label", "_tlabel"), the texts ("_text",
	// "_ttext"), the maximum and current values ("_max", "_val"), the bar's
	// height ("_high") and colour ("_bcolor").
	BStatusBar(BMessage* archive);
	virtual ~BStatusBar();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void MessageReceived(BMessage* message);
	virtual void Draw(BRect updateRect);
	virtual void GetPreferredSize(float* width, float* height);

	virtual void SetBarColor(rgb_color color);
	rgb_color BarColor() const;
	virtual void SetBarHeight(float height);
	float BarHeight() const;

	virtual void SetText(const char* string);
	const char* Text() const;
	virtual void SetTrailingText(const char* string);
	const char* TrailingText() const;
	virtual void SetMaxValue(float max);
	float MaxValue() const;

	// Adds delta to the value, up to the maximum at most, and sets the
	// texts that are given.
	virtual void Update(
		float delta, const char* text = nullptr, const char* trailingText = nullptr);
	// Back to the start: value 0 of 100, no texts, these labels.
	virtual void Reset(const char* label = nullptr, const char* trailingLabel = nullptr);
	// The value itself, between 0 and the maximum.
	virtual void SetTo(float value, const char* text = nullptr, const char* trailingText = nullptr);
	float CurrentValue() const;

	const char* Label() const;
	const char* TrailingLabel() const;

private:
	float _LineHeight() const;
	BRect _BarFrame() const;

	std::string fLabel;
	std::string fTrailingLabel;
	std::string fText;
	std::string fTrailingText;
	float fMax;
	float fCurrent;
	float fBarHeight;
	rgb_color fBarColor;
};
