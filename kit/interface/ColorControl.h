#pragma once
// BColorControl: a choice of colour from the system palette, its 256
// colours in cells of the layout's columns and rows. A click on a cell, or
// an arrow key from the cell chosen, chooses a colour and invokes the
// control. The value is the colour, red in the top byte, then green and
// blue, alpha in the lowest.
#include <Control.h>

enum color_control_layout {
	B_CELLS_4x64 = 4,
	B_CELLS_8x32 = 8,
	B_CELLS_16x16 = 16,
	B_CELLS_32x8 = 32,
	B_CELLS_64x4 = 64,
};

class BColorControl : public BControl {
public:
	// The layout names the columns: B_CELLS_16x16 is 16 by 16 cells of
	// cellSize pixels each, from the point.
	BColorControl(BPoint start, color_control_layout layout, float cellSize, const char* name,
		BMessage* message = nullptr, bool useOffscreen = false);
	// Archives add the layout ("_layout") and the cell size ("_csize").
	BColorControl(BMessage* archive);
	virtual ~BColorControl();
	status_t Archive(BMessage* into, bool deep = true) const override;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void SetValue(int32 value);
	void SetValue(rgb_color color);
	rgb_color ValueAsColor();

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);

	virtual void SetCellSize(float size);
	float CellSize() const;
	virtual void SetLayout(color_control_layout layout);
	color_control_layout Layout() const;
	virtual void GetPreferredSize(float* width, float* height);

private:
	int32 _Columns() const;
	int32 _Rows() const;
	// The palette's index of the colour chosen (the nearest one).
	uint8 _Index() const;
	void _Choose(int32 index);

	color_control_layout fLayout;
	float fCellSize;
};
