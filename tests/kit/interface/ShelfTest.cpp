// BShelf without replicants: it keeps its settings and where it would save,
// holds nothing, and refuses what would need replicants.
#include <Entry.h>
#include <Message.h>
#include <Shelf.h>
#include <View.h>

#include <gtest/gtest.h>

namespace {

TEST(Shelf, KeepsItsSettingsAndHoldsNoReplicants)
{
	BView view(BRect(0, 0, 99, 99), "desk", B_FOLLOW_ALL, 0);
	BShelf shelf(&view, false, "Desk");
	EXPECT_STREQ(shelf.Name(), "Desk");
	EXPECT_FALSE(shelf.AllowsDragging());
	shelf.SetAllowsDragging(true);
	shelf.SetAllowsZombies(true);
	shelf.SetDisplaysZombies(true);
	shelf.SetTypeEnforced(true);
	shelf.SetDirty(true);
	// Checked together after the last setter, so a setter that clears another's flag shows up.
	EXPECT_TRUE(shelf.AllowsDragging() && shelf.AllowsZombies() && shelf.DisplaysZombies()
		&& shelf.IsTypeEnforced() && shelf.IsDirty());

	entry_ref where(1, 2, "shelf");
	ASSERT_EQ(shelf.SetSaveLocation(&where), B_OK);
	entry_ref back;
	// The place comes back through the argument; the null result says that no stream was set.
	EXPECT_EQ(shelf.SaveLocation(&back), nullptr);
	EXPECT_EQ(back, where);

	BMessage archive;
	archive.AddString("class", "BView");
	EXPECT_EQ(shelf.AddReplicant(&archive, BPoint(10, 10)), B_UNSUPPORTED);
	EXPECT_EQ(shelf.Save(), B_UNSUPPORTED);
	EXPECT_EQ(shelf.CountReplicants(), 0);
	// Both start with values the call has to overwrite, so the checks below show that it writes
	// them even when it finds nothing.
	BView* found = &view;
	status_t error = B_OK;
	EXPECT_EQ(shelf.ReplicantAt(0, &found, nullptr, &error), nullptr);
	EXPECT_EQ(found, nullptr);
	EXPECT_EQ(error, B_BAD_INDEX);
	EXPECT_EQ(shelf.IndexOf(&view), -1);
	// The cast picks the overload by index, as a plain 0 could also convert to a pointer.
	EXPECT_EQ(shelf.DeleteReplicant(int32(0)), B_BAD_INDEX);
}

}  // namespace
