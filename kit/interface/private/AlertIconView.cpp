/*
 * Paints an alert's mark by handing its whole bounds and type to the current look at each draw.
 */
#include "AlertIconView.h"

#include "ControlLook.h"

namespace BPrivate {

AlertIconView::AlertIconView(BRect frame, alert_type type)
	: BView(frame, "mark", B_FOLLOW_NONE, B_WILL_DRAW),
	  fType(type)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

void AlertIconView::Draw(BRect)
{
	CurrentLook().DrawAlertIcon(this, Bounds(), fType);
}

}  // namespace BPrivate
