#pragma once
// BControl: a view that the user invokes (a button, a check box, a text
// field). It has a label, a value and an enabled state, and posts a copy of
// its message when invoked: to its target, or, when it has none, to the
// window it is in. A disabled control is drawn dimmed, takes no input and
// is skipped by keyboard navigation.
#include <Invoker.h>
#include <View.h>

#include <string>

enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1,
};

class BControl : public BView, public BInvoker {
public:
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode, uint32 flags);
	// Archives add the label ("_label"), the value ("_val"), "_disable"
	// for a disabled control and the message ("_msg"); not the target.
	BControl(BMessage* archive);
	virtual ~BControl();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void MakeFocus(bool focus = true);
	virtual void MessageReceived(BMessage* message);
	// Scripting: "Label", "Value" and "Enabled" are got and set. The suite
	// is "suite/vnd.Be-control".
	virtual BHandler* ResolveSpecifier(
		BMessage* message, int32 index, BMessage* specifier, int32 what, const char* property);
	virtual status_t GetSupportedSuites(BMessage* data);

	virtual void SetLabel(const char* label);
	const char* Label() const;

	// Posts nothing; the control is drawn again.
	virtual void SetValue(int32 value);
	int32 Value() const;

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// Adds "when" (system_time()) and "source" (this
	// control) to the copy it sends.
	virtual status_t Invoke(BMessage* message = nullptr);

	virtual bool _IsNavigableNow() const;

protected:
	// The state the display's look shows: disabled, or focused.
	uint32 _LookFlags() const;

private:
	std::string fLabel;
	bool fHasLabel;
	int32 fValue;
	bool fEnabled;
};
