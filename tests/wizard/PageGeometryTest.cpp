// Where the wizard's pages put their controls, in the cells of the
// terminal.
#include <Box.h>
#include <Button.h>
#include <Rect.h>

#include <CellGeometry.h>

#include "mSelectView.h"

#include <gtest/gtest.h>

#include <ostream>

namespace BPrivate {
static std::ostream& operator<<(std::ostream& out, const CellRect& r)
{
	return out << "cells[" << r.left << "," << r.top << " .. " << r.right << "," << r.bottom << ")";
}
}  // namespace BPrivate

namespace {

using BPrivate::CellRect;
using BPrivate::CellsOf;

// The two boxes of the project page stand one above the other and must not
// share a row, and the buttons stand in one row with gaps between them.
TEST(PageGeometry, ProjectPageFramesStayApart)
{
	// The page lays itself out from its own frame.
	mSelectView page(BRect(), "", 0, 0);
	const CellRect checkBoxes = CellsOf(page.mCheckBoxBox->Frame());
	const CellRect paths = CellsOf(page.mPathBox->Frame());
	EXPECT_LE(checkBoxes.bottom, paths.top) << checkBoxes << " above " << paths;

	const CellRect cancel = CellsOf(page.mCancelButton->Frame());
	const CellRect back = CellsOf(page.mBackButton->Frame());
	const CellRect next = CellsOf(page.mNextButton->Frame());
	EXPECT_EQ(cancel.top, back.top);
	EXPECT_EQ(back.top, next.top);
	EXPECT_LT(cancel.right, back.left) << cancel << " before " << back;
	EXPECT_LT(back.right, next.left) << back << " before " << next;
	EXPECT_LE(next.bottom, 21) << next << " inside the 20 content rows";
}

}  // namespace
