#include "WindowHost.h"

#include <Application.h>

namespace BPrivate {

WindowHost* CurrentWindowHost()
{
	if (be_app == nullptr)
		return nullptr;
	return dynamic_cast<WindowHost*>(be_app->_Display());
}

}  // namespace BPrivate
