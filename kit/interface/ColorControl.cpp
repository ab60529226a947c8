/*
 * Shows the system palette as a grid of cells and keeps the chosen colour packed in the control's
 * value. A click or an arrow key is turned into a palette index, and _Choose stores that index's
 * colour and then invokes the control. Drawing and key handling go the other way, asking the
 * screen for the index of the stored colour. The column count from the layout and the cell size
 * fix the grid's geometry, so drawing, hit testing and the preferred size have to use the same two
 * values.
 */
#include <ColorControl.h>

#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>

#include "ArchiveFields.h"

#include <algorithm>
#include <cmath>

namespace {

// Opaque red (255, 0, 0, 255) becomes 0xFF0000FF. The channels are widened to uint32 first, as a
// red of 128 or more shifted by 24 would not fit a signed int.
int32 Pack(rgb_color color)
{
	return int32(uint32(color.red) << 24 | uint32(color.green) << 16 | uint32(color.blue) << 8
		| color.alpha);
}

// The palette's colours, the transparent index left out.
constexpr int32 kColours = B_TRANSPARENT_MAGIC_CMAP8;

}  // namespace

BColorControl::BColorControl(BPoint start, color_control_layout layout, float cellSize,
	const char* name, BMessage* message, bool)
	: BControl(BRect(start, start), name, nullptr, message, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE),
	  fLayout(layout),
	  fCellSize(std::max(1.0f, cellSize))
{
	// Needs fLayout and fCellSize, which the initialiser list has set by now.
	ResizeToPreferred();
	BControl::SetValue(Pack(system_colors()->color_list[0]));
}

BColorControl::~BColorControl() = default;

int32 BColorControl::_Columns() const
{
	// An archive or a cast can give any number as the layout. The clamp keeps the count at 1 or
	// more, so the divisions by it in _Rows and Draw hold.
	return std::clamp(int32(fLayout), int32(1), int32(256));
}

int32 BColorControl::_Rows() const
{
	// Rounds up, so a last row that is partly filled still counts: 32 columns give 287 / 32 = 8
	// rows, 100 columns give 355 / 100 = 3.
	return (256 + _Columns() - 1) / _Columns();
}

void BColorControl::SetValue(int32 value)
{
	BControl::SetValue(value);
}

void BColorControl::SetValue(rgb_color color)
{
	// With alpha fixed, equal colours pack to equal values, and BControl::SetValue can tell that
	// nothing changed.
	color.alpha = 255;
	SetValue(Pack(color));
}

rgb_color BColorControl::ValueAsColor()
{
	const uint32 value = uint32(Value());
	return rgb_color{uint8(value >> 24), uint8(value >> 16), uint8(value >> 8), 255};
}

uint8 BColorControl::_Index() const
{
	const uint32 value = uint32(Value());
	return BScreen().IndexForColor(uint8(value >> 24), uint8(value >> 16), uint8(value >> 8));
}

void BColorControl::_Choose(int32 index)
{
	// The arrow keys pass indexes beyond either end, such as -1 for left from cell 0; those change
	// nothing and invoke nothing.
	if (index < 0 || index >= kColours)
		return;
	// The value is set before the invocation, so that a receiver reading it finds the new colour.
	// Choosing the current cell again still invokes.
	SetValue(system_colors()->color_list[index]);
	Invoke();
}

void BColorControl::Draw(BRect)
{
	const color_map* map = system_colors();
	const int32 columns = _Columns();
	PushState();
	for (int32 index = 0; index < kColours; index++) {
		// Index 35 in 32 columns is column 3, row 1. BRect includes its right and bottom edges,
		// hence the - 1: at cell size 10 the cell spans x 30 to 39.
		const float x = float(index % columns) * fCellSize;
		const float y = float(index / columns) * fCellSize;
		SetHighColor(map->color_list[index]);
		FillRect(BRect(x, y, x + fCellSize - 1, y + fCellSize - 1));
	}
	// The chosen cell framed, in the keyboard's colour while focused.
	const int32 chosen = _Index();
	const float x = float(chosen % columns) * fCellSize;
	const float y = float(chosen / columns) * fCellSize;
	SetHighColor(IsFocus() ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : rgb_color{0, 0, 0, 255});
	StrokeRect(BRect(x, y, x + fCellSize - 1, y + fCellSize - 1));
	// Blending the panel colour over the finished grid dims it, so this has to come last; PopState
	// then restores the drawing mode and colour.
	if (!IsEnabled()) {
		SetDrawingMode(B_OP_BLEND);
		SetHighColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		FillRect(Bounds());
	}
	PopState();
}

void BColorControl::MouseDown(BPoint where)
{
	if (!IsEnabled() || where.x < 0 || where.y < 0)
		return;
	const int32 column = int32(std::floor(where.x / fCellSize));
	const int32 row = int32(std::floor(where.y / fCellSize));
	// Without the column test a click right of the grid would land in the next row. At cell size
	// 10 with 32 columns, (35, 12) gives column 3, row 1, index 35.
	if (column < _Columns() && row < _Rows())
		_Choose(row * _Columns() + column);
}

void BColorControl::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1 || !IsEnabled()) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	const int32 index = _Index();
	// Left and right step through the palette order and so run on from one row's end to the next
	// row; up and down move by a whole row.
	switch (bytes[0]) {
		case B_LEFT_ARROW:
			_Choose(index - 1);
			return;
		case B_RIGHT_ARROW:
			_Choose(index + 1);
			return;
		case B_UP_ARROW:
			_Choose(index - _Columns());
			return;
		case B_DOWN_ARROW:
			_Choose(index + _Columns());
			return;
		default:
			BControl::KeyDown(bytes, numBytes);
	}
}

void BColorControl::SetCellSize(float size)
{
	// At least one pixel, because MouseDown divides by the cell size.
	fCellSize = std::max(1.0f, size);
	ResizeToPreferred();
	Invalidate();
}

float BColorControl::CellSize() const
{
	return fCellSize;
}

void BColorControl::SetLayout(color_control_layout layout)
{
	fLayout = layout;
	ResizeToPreferred();
	Invalidate();
}

color_control_layout BColorControl::Layout() const
{
	return fLayout;
}

void BColorControl::GetPreferredSize(float* width, float* height)
{
	// One less than the cells cover, as a view's width counts from 0: 32 columns of 10 pixels give
	// 319, and 8 rows give 79.
	if (width != nullptr)
		*width = float(_Columns()) * fCellSize - 1;
	if (height != nullptr)
		*height = float(_Rows()) * fCellSize - 1;
}

// Missing fields fall back to 32 columns and cells of 10 pixels, and the cell size gets the same
// lower limit as in SetCellSize.
BColorControl::BColorControl(BMessage* archive)
	: BControl(archive),
	  fLayout(
		  color_control_layout(BPrivate::ArchiveFields(archive).GetInt32("_layout", B_CELLS_32x8))),
	  fCellSize(std::max(1.0f, BPrivate::ArchiveFields(archive).GetFloat("_csize", 10)))
{
}

status_t BColorControl::Archive(BMessage* into, bool deep) const
{
	status_t status = BControl::Archive(into, deep);
	if (status == B_OK)
		status = into->AddInt32("_layout", fLayout);
	if (status == B_OK)
		status = into->AddFloat("_csize", fCellSize);
	return status;
}

BArchivable* BColorControl::Instantiate(BMessage* archive)
{
	return validate_instantiation(archive, "BColorControl") ? new BColorControl(archive) : nullptr;
}
