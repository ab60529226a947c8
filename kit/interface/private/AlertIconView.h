#pragma once
// The mark of an alert's type, beside its text, drawn by the display's
// look.
#include <Alert.h>
#include <View.h>

namespace BPrivate {

class AlertIconView : public BView {
public:
	AlertIconView(BRect frame, alert_type type);

	void Draw(BRect updateRect) override;

private:
	alert_type fType;
};

}  // namespace BPrivate
