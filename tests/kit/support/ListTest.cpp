// BList: insertion, removal and reordering at every kind of index, the
// edges refused without a change, and walks that stop when told.
#include <List.h>

#include "TestName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Items are small integers dressed as pointers, so that a list reads as
// the numbers it holds.
void* Item(intptr_t value)
{
	// The pointers are only compared and converted back, never followed. Item(0) is a null
	// pointer, which a list holds like any other item.
	return reinterpret_cast<void*>(value);
}

// Goes by index, so the result shows order and count as well as contents, and lists can be
// compared as vectors.
std::vector<intptr_t> Values(const BList& list)
{
	std::vector<intptr_t> values;
	for (int32 i = 0; i < list.CountItems(); i++)
		values.push_back(reinterpret_cast<intptr_t>(list.ItemAt(i)));
	return values;
}

BList ListOf(std::initializer_list<intptr_t> values)
{
	BList list;
	for (intptr_t value : values)
		list.AddItem(Item(value));
	return list;
}

// One edit of the list 1, 2, 3, with what the edit returns and what the list must hold afterwards.
// A refused edit has the three items unchanged.
struct EditCase {
	const char* what;
	std::function<bool(BList&)> edit;
	bool result;
	std::vector<intptr_t> after;  // from 1, 2, 3
};

class ListEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(ListEditTest, ChangesTheListAsItSays)
{
	BList list = ListOf({1, 2, 3});
	EXPECT_EQ(GetParam().edit(list), GetParam().result);
	EXPECT_EQ(Values(list), GetParam().after);
}

// Lives at namespace scope because the edits run long after the table is built, and the lambda
// that adds it captures nothing.
const BList kNineAndTen = ListOf({9, 10});

// Adding takes an index from 0 up to the count, here 3, while replacing, swapping and moving need
// existing items, 0 to 2. A run to remove is cut at the end: 10 items from index 1 leave only 1. A
// move names the final place, so 0 to 2 gives 2, 3, 1. The int32 casts pick removal by index,
// since a bare 0 could also be a null item pointer. The descriptions become test names and must
// stay distinct.
INSTANTIATE_TEST_SUITE_P(Edits, ListEditTest,
	testing::Values(
		EditCase{"add at the end", [](BList& l) { return l.AddItem(Item(4)); }, true, {1, 2, 3, 4}},
		EditCase{"add first", [](BList& l) { return l.AddItem(Item(0), 0); }, true, {0, 1, 2, 3}},
		EditCase{
			"add at the count", [](BList& l) { return l.AddItem(Item(4), 3); }, true, {1, 2, 3, 4}},
		EditCase{
			"add past the end", [](BList& l) { return l.AddItem(Item(4), 4); }, false, {1, 2, 3}},
		EditCase{"add before the start", [](BList& l) { return l.AddItem(Item(4), -1); }, false,
			{1, 2, 3}},
		EditCase{"add a list inside", [](BList& l) { return l.AddList(&kNineAndTen, 1); }, true,
			{1, 9, 10, 2, 3}},
		EditCase{"add itself", [](BList& l) { return l.AddList(&l); }, true, {1, 2, 3, 1, 2, 3}},
		EditCase{"add no list", [](BList& l) { return l.AddList(nullptr); }, false, {1, 2, 3}},
		EditCase{"remove an item", [](BList& l) { return l.RemoveItem(Item(2)); }, true, {1, 3}},
		EditCase{"remove an absent item", [](BList& l) { return l.RemoveItem(Item(7)); }, false,
			{1, 2, 3}},
		EditCase{"remove at an index", [](BList& l) { return l.RemoveItem(int32(0)) == Item(1); },
			true, {2, 3}},
		EditCase{"remove past the end", [](BList& l) { return l.RemoveItem(int32(3)) != nullptr; },
			false, {1, 2, 3}},
		EditCase{"remove a run", [](BList& l) { return l.RemoveItems(1, 1); }, true, {1, 3}},
		EditCase{"remove a run longer than the rest", [](BList& l) { return l.RemoveItems(1, 10); },
			true, {1}},
		EditCase{"remove a run past the end", [](BList& l) { return l.RemoveItems(3, 1); }, false,
			{1, 2, 3}},
		EditCase{"replace", [](BList& l) { return l.ReplaceItem(2, Item(8)); }, true, {1, 2, 8}},
		EditCase{"replace past the end", [](BList& l) { return l.ReplaceItem(3, Item(8)); }, false,
			{1, 2, 3}},
		EditCase{"swap", [](BList& l) { return l.SwapItems(0, 2); }, true, {3, 2, 1}},
		EditCase{"swap with nothing", [](BList& l) { return l.SwapItems(0, 3); }, false, {1, 2, 3}},
		EditCase{"move forward", [](BList& l) { return l.MoveItem(0, 2); }, true, {2, 3, 1}},
		EditCase{"move back", [](BList& l) { return l.MoveItem(2, 0); }, true, {3, 1, 2}},
		EditCase{"move past the end", [](BList& l) { return l.MoveItem(0, 3); }, false, {1, 2, 3}},
		EditCase{"empty",
			[](BList& l) {
				// The edit has to yield a bool, so the list's own IsEmpty() serves as the result.
				l.MakeEmpty();
				return l.IsEmpty();
			},
			true, {}}),
	[](const testing::TestParamInfo<EditCase>& info) { return TestName(info.param.what); });

TEST(ListTest, LooksUpItemsAndGivesNothingOutsideIt)
{
	BList list = ListOf({5, 6, 5});
	EXPECT_EQ(list.CountItems(), 3);
	EXPECT_FALSE(list.IsEmpty());
	EXPECT_EQ(list.FirstItem(), Item(5));
	EXPECT_EQ(list.LastItem(), Item(5));
	// 5 is in the list twice, at 0 and 2; the search goes from the front and gives the first.
	EXPECT_EQ(list.IndexOf(Item(5)), 0);
	EXPECT_EQ(list.IndexOf(Item(6)), 1);
	EXPECT_EQ(list.IndexOf(Item(7)), -1);
	EXPECT_TRUE(list.HasItem(Item(6)));
	EXPECT_FALSE(list.HasItem(Item(7)));
	EXPECT_EQ(list.ItemAt(-1), nullptr);
	EXPECT_EQ(list.ItemAt(3), nullptr);
	// The items lie in one array in list order, so it can be indexed directly. An empty list gives
	// no array at all, as the end of this test shows.
	void** items = static_cast<void**>(list.Items());
	ASSERT_NE(items, nullptr);
	EXPECT_EQ(items[1], Item(6));

	BList empty;
	EXPECT_TRUE(empty.IsEmpty());
	EXPECT_EQ(empty.FirstItem(), nullptr);
	EXPECT_EQ(empty.LastItem(), nullptr);
	EXPECT_EQ(empty.Items(), nullptr);
}

TEST(ListTest, CopiesAreListsOfTheirOwn)
{
	BList list = ListOf({1, 2});
	BList copy(list);
	BList assigned;
	assigned = list;
	// The change comes after both the copy and the assignment; if either shared its storage with
	// the original, the 3 could show up there.
	list.AddItem(Item(3));
	EXPECT_EQ(Values(copy), (std::vector<intptr_t>{1, 2}));
	EXPECT_EQ(Values(assigned), (std::vector<intptr_t>{1, 2}));
}

TEST(ListTest, SortsAsQsortWithPointersToTheItems)
{
	BList list = ListOf({3, 1, 2});
	// The comparison gets pointers to the slots, not the items themselves, so each argument is
	// dereferenced once to reach the item.
	list.SortItems([](const void* a, const void* b) {
		intptr_t left = reinterpret_cast<intptr_t>(*static_cast<void* const*>(a));
		intptr_t right = reinterpret_cast<intptr_t>(*static_cast<void* const*>(b));
		// Compares instead of subtracting, because a difference of two intptr_t values may not fit
		// the int that is returned.
		return left < right ? -1 : left > right ? 1 : 0;
	});
	EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 2, 3}));
}

TEST(ListTest, DoForEachStopsAtTheFirstTrue)
{
	BList list = ListOf({1, 2, 3, 4});
	std::vector<intptr_t> seen;
	list.DoForEach(
		[](void* item, void* argument) {
			// The vector arrives through the untyped argument, as the callback captures nothing.
			auto* seen = static_cast<std::vector<intptr_t>*>(argument);
			seen->push_back(reinterpret_cast<intptr_t>(item));
			// The item is recorded before the answer is given, so the 2 that stops the walk is
			// among those seen, and 3 and 4 are not.
			return reinterpret_cast<intptr_t>(item) == 2;
		},
		&seen);
	EXPECT_EQ(seen, (std::vector<intptr_t>{1, 2}));

	// Static, so that the lambda can count without a capture. It is set to 0 in a statement of its
	// own because an initialiser would run only once, even if the test is repeated in one process.
	static int calls;
	calls = 0;
	list.DoForEach([](void*) {
		calls++;
		// Never asks to stop, so all four items are visited.
		return false;
	});
	EXPECT_EQ(calls, 4);
}

}  // namespace
