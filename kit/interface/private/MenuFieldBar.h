#pragma once
// MenuFieldBar: the menu bar inside a BMenuField: one item, which opens the
// field's menu, drawn as the field's box by the look. It is never its
// window's key menu bar, and a click anywhere on it opens the menu.
#include <MenuBar.h>

namespace BPrivate {

class MenuFieldBar : public BMenuBar {
public:
	explicit MenuFieldBar(BRect frame);

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
};

}  // namespace BPrivate
