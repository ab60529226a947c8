// BCursor: the 68-byte form checked as it comes in (it may come from
// anywhere), the platform's cursors by ID, copies, comparison and archives;
// and the two cursors of AppDefs.h in that form.
#include <AppDefs.h>
#include <Cursor.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using Data = std::array<uint8, 68>;

Data Copy(const unsigned char* cursor)
{
	Data data;
	std::copy(cursor, cursor + 68, data.begin());
	return data;
}

TEST(Cursor, TheDataFormIsCheckedBeforeItIsTaken)
{
	const Data hand = Copy(B_HAND_CURSOR);
	auto with = [&](size_t at, uint8 value) {
		Data data = hand;
		data[at] = value;
		return data;
	};
	const struct {
		const char* what;
		Data data;
		status_t expected;
	} cases[] = {
		{"the hand", hand, B_OK},
		{"a size other than 16", with(0, 32), B_BAD_VALUE},
		{"a depth other than 1", with(1, 8), B_BAD_VALUE},
		{"a hot spot below the picture", with(2, 16), B_BAD_VALUE},
		{"a hot spot right of the picture", with(3, 200), B_BAD_VALUE},
		{"the last pixel as hot spot", with(3, 15), B_OK},
	};
	for (const auto& c : cases)
		EXPECT_EQ(BCursor(c.data.data()).InitCheck(), c.expected) << c.what;
	EXPECT_EQ(BCursor(static_cast<const void*>(nullptr)).InitCheck(), B_BAD_VALUE);
	// One that is not valid shows as the default.
	EXPECT_EQ(BCursor(with(0, 0).data()), *B_CURSOR_SYSTEM_DEFAULT);
}

TEST(Cursor, IdsCopiesAndComparisons)
{
	EXPECT_EQ(BCursor(B_CURSOR_ID_I_BEAM), *B_CURSOR_I_BEAM);
	EXPECT_NE(*B_CURSOR_I_BEAM, *B_CURSOR_SYSTEM_DEFAULT);
	EXPECT_EQ(B_CURSOR_SYSTEM_DEFAULT->InitCheck(), B_OK);
	EXPECT_EQ(BCursor(BCursorID(0)).InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BCursor(BCursorID(B_CURSOR_ID_ZOOM_OUT + 1)).InitCheck(), B_BAD_VALUE);

	const BCursor hand(B_HAND_CURSOR);
	const BCursor beam(B_I_BEAM_CURSOR);
	EXPECT_NE(hand, beam);
	BCursor copy(hand);
	EXPECT_EQ(copy, hand);
	copy = beam;
	EXPECT_EQ(copy, beam);
	// The I-beam picture is not the I-beam of the system.
	EXPECT_NE(beam, *B_CURSOR_I_BEAM);
}

TEST(Cursor, ArchivesComeBackAsTheSameCursor)
{
	for (const BCursor& cursor : {BCursor(B_HAND_CURSOR), BCursor(B_CURSOR_ID_RESIZE_EAST_WEST)}) {
		BMessage archive;
		ASSERT_EQ(cursor.Archive(&archive), B_OK);
		std::unique_ptr<BArchivable> made(BCursor::Instantiate(&archive));
		auto* back = dynamic_cast<BCursor*>(made.get());
		ASSERT_NE(back, nullptr);
		EXPECT_EQ(*back, cursor);
		EXPECT_EQ(back->InitCheck(), B_OK);
	}
	BMessage other;
	other.AddString("class", "BView");
	EXPECT_EQ(BCursor::Instantiate(&other), nullptr);
	BMessage broken;
	broken.AddString("class", "BCursor");
	broken.AddData("_data", B_RAW_TYPE, "short", 5);
	EXPECT_EQ(BCursor(&broken).InitCheck(), B_BAD_VALUE);
}

TEST(Cursor, TheKitsCursorsAreInTheDataForm)
{
	for (const unsigned char* cursor : {B_HAND_CURSOR, B_I_BEAM_CURSOR}) {
		EXPECT_EQ(cursor[0], 16);
		EXPECT_EQ(cursor[1], 1);
		const int row = cursor[2];
		const int column = cursor[3];
		ASSERT_LT(row, 16);
		ASSERT_LT(column, 16);
		int shown = 0;
		for (int i = 0; i < 32; i++) {
			// Every black pixel shows.
			EXPECT_EQ(cursor[4 + i] & ~cursor[36 + i], 0) << "byte " << i;
			shown += __builtin_popcount(cursor[36 + i]);
		}
		EXPECT_GT(shown, 20);
		// The hot spot is on the picture.
		const unsigned char maskByte = cursor[36 + row * 2 + column / 8];
		EXPECT_NE(maskByte & (0x80 >> (column % 8)), 0);
	}
}

}  // namespace
