#include "ControlLook.h"

#include <View.h>

#include <atomic>
#include <cmath>

namespace BPrivate {

namespace {

// Null stands for the cell look; CurrentLook makes that choice.
std::atomic<const ControlLook*> sLook{nullptr};

}  // namespace

float ControlLook::LineHeight(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent + height.leading);
}

// An item is a space, the mark's place and a space (not for a bar's title),
// the label, two spaces and the shortcut, a space and the submenu's sign,
// and a space.
void ControlLook::GetMenuItemSize(const BView* menu, const char* label, const char* shortcut,
	uint32 flags, float* width, float* height) const
{
	// DrawMenuItem and DrawMenuItemTrigger step through the same spacing, so the three must change
	// together. With a space of 4, a label of 40, a mark of 10, a shortcut of 20 and a sign of 8,
	// the width is 48, then 62, 90 and 102.
	const float space = menu->StringWidth(" ");
	float total = space + menu->StringWidth(label != nullptr ? label : "") + space;
	if ((flags & kInBar) == 0)
		total += menu->StringWidth("✓") + space;
	if (shortcut != nullptr && shortcut[0] != '\0')
		total += 2 * space + menu->StringWidth(shortcut);
	if ((flags & kSubmenu) != 0)
		total += space + menu->StringWidth("▸");
	// Either result may be left out by passing null.
	if (width != nullptr)
		*width = total;
	if (height != nullptr)
		*height = LineHeight(menu);
}

const ControlLook& CurrentLook()
{
	const ControlLook* look = sLook.load(std::memory_order_acquire);
	return look != nullptr ? *look : DefaultLook();
}

void SetLook(const ControlLook* look)
{
	// Only the pointer is kept: the look must outlive its use, including references CurrentLook
	// has already handed out. Null brings the cell look back.
	sLook.store(look, std::memory_order_release);
}

}  // namespace BPrivate
