/*
 * Finds the application's display, giving nullptr when it is no WindowHost, and judges from a
 * window's look whether it has a tab.
 */
#include "WindowHost.h"

#include <Application.h>
#include <Window.h>

namespace BPrivate {

WindowHost* CurrentWindowHost()
{
	if (be_app == nullptr)
		return nullptr;
	return dynamic_cast<WindowHost*>(be_app->_Display());
}

bool ShowsTab(const BWindow* window)
{
	const window_look look = window->Look();
	return look != B_BORDERED_WINDOW_LOOK && look != B_NO_BORDER_WINDOW_LOOK;
}

}  // namespace BPrivate
