#pragma once
// The text of the alert that an application has up, read from the alert
// itself: on the screen, a long text is wrapped over several rows.
#include <Alert.h>
#include <Application.h>
#include <TextView.h>

#include "HeadlessApp.h"

#include <optional>
#include <string>

namespace wizardtest {

inline std::optional<std::string> OpenAlertText(BApplication* app)
{
	for (int32 i = 0; BWindow* window = app->WindowAt(i); i++) {
		BAlert* alert = dynamic_cast<BAlert*>(window);
		if (alert == nullptr)
			continue;
		std::string text;
		HeadlessApp::Locked(alert, [&] { text = alert->TextView()->Text(); });
		return text;
	}
	return std::nullopt;
}

}  // namespace wizardtest
