// BDeskbar and BDragger where Linux has neither a Deskbar nor replicants:
// they say so, and change nothing.
#include <Deskbar.h>
#include <Dragger.h>

#include <gtest/gtest.h>

namespace {

TEST(DeskbarDragger, TheDeskbarIsNotRunningAndRefusesEveryChange)
{
	BDeskbar deskbar;
	EXPECT_FALSE(deskbar.IsRunning());
	EXPECT_FALSE(deskbar.Frame().IsValid());
	// Starts as true, so that false afterwards shows that Location wrote to it.
	bool expanded = true;
	deskbar.Location(&expanded);
	EXPECT_FALSE(expanded);
	EXPECT_EQ(deskbar.SetLocation(B_DESKBAR_BOTTOM), B_UNSUPPORTED);
	EXPECT_EQ(deskbar.Expand(true), B_UNSUPPORTED);
	EXPECT_EQ(deskbar.SetAutoHide(true), B_UNSUPPORTED);
	EXPECT_FALSE(deskbar.IsAutoHide());
	BView item(BRect(0, 0, 15, 15), "item", B_FOLLOW_NONE, 0);
	// Starts at 0, so that the -1 checked below must come from AddItem, which sets the ID even as
	// it refuses.
	int32 id = 0;
	EXPECT_EQ(deskbar.AddItem(&item, &id), B_UNSUPPORTED);
	EXPECT_EQ(id, -1);
	EXPECT_FALSE(deskbar.HasItem("item"));
	EXPECT_EQ(deskbar.CountItems(), 0u);
	// A lookup by name reports that the name is not there, unlike the calls that would change
	// something, which answer B_UNSUPPORTED.
	EXPECT_EQ(deskbar.GetItemInfo("item", &id), B_NAME_NOT_FOUND);
	EXPECT_EQ(deskbar.RemoveItem("item"), B_UNSUPPORTED);
}

TEST(DeskbarDragger, ADraggerKeepsItsTargetAndIsInNoShelf)
{
	BView target(BRect(0, 0, 99, 99), "target", B_FOLLOW_NONE, 0);
	// Made with new because the target, itself on the stack, deletes its children when it goes.
	auto* dragger = new BDragger(BRect(90, 90, 97, 97), &target);
	target.AddChild(dragger);
	EXPECT_EQ(dragger->Target(), &target);
	EXPECT_FALSE(dragger->InShelf());
	EXPECT_EQ(dragger->Shelf(), nullptr);
	BPoint offset;
	drawing_mode mode = B_OP_COPY;
	EXPECT_EQ(dragger->DragBitmap(&offset, &mode), nullptr);
	EXPECT_EQ(BDragger::ShowAllDraggers(), B_UNSUPPORTED);
	EXPECT_FALSE(BDragger::AreDraggersDrawn());
	// A transparent view colour means no background is painted, so what lies beneath stays
	// visible.
	EXPECT_EQ(dragger->ViewColor(), B_TRANSPARENT_COLOR);
}

}  // namespace
