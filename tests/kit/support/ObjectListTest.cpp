// BObjectList: a typed list that deletes what it owns.
#include <ObjectList.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts how many are alive, so that the test sees what was deleted.
struct Counted {
	explicit Counted(int value, int* alive)
		: value(value),
		  alive(alive)
	{
		++*alive;
	}
	~Counted() { --*alive; }
	int value;
	int* alive;
};

int Compare(const Counted* a, const Counted* b)
{
	return a->value - b->value;
}

std::vector<int> Values(const BObjectList<Counted>& list)
{
	std::vector<int> values;
	for (int32 i = 0; i < list.CountItems(); i++)
		values.push_back(list.ItemAt(i)->value);
	return values;
}

}  // namespace

TEST(ObjectListTest, AnOwningListDeletesWhatItRemovesAndHolds)
{
	struct Case {
		bool owning;
		int aliveAfterRemove;
		int aliveAfterEmpty;  // once the list has gone
	};
	for (const Case& c : {Case{true, 2, 1}, Case{false, 3, 3}}) {
		SCOPED_TRACE(c.owning ? "owning" : "not owning");
		int alive = 0;
		std::vector<Counted*> made;
		{
			BObjectList<Counted> list(20, c.owning);
			EXPECT_EQ(list.Owning(), c.owning);
			for (int value : {3, 1, 2})
				made.push_back(new Counted(value, &alive)), list.AddItem(made.back());
			EXPECT_TRUE(list.RemoveItem(made[0]));
			EXPECT_FALSE(list.RemoveItem(made[0], false));
			EXPECT_EQ(alive, c.aliveAfterRemove);
			// Taken out by index: the caller's now, whatever the list.
			Counted* taken = list.RemoveItemAt(0);
			ASSERT_EQ(taken, made[1]);
			EXPECT_EQ(list.CountItems(), 1);
		}
		// What the list held is gone with it when it owned it; the item taken
		// out is still the caller's.
		EXPECT_EQ(alive, c.aliveAfterEmpty);
		delete made[1];
		if (!c.owning) {
			delete made[0];
			delete made[2];
		}
		EXPECT_EQ(alive, 0);
	}
}

TEST(ObjectListTest, FindsSortsAndMovesItsItems)
{
	int alive = 0;
	BObjectList<Counted> list(20, true);
	for (int value : {5, 3, 9, 3, 1})
		list.AddItem(new Counted(value, &alive));
	list.AddItem(new Counted(7, &alive), 1);
	EXPECT_EQ(Values(list), (std::vector<int>{5, 7, 3, 9, 3, 1}));
	EXPECT_EQ(list.FirstItem()->value, 5);
	EXPECT_EQ(list.LastItem()->value, 1);
	EXPECT_EQ(list.ItemAt(6), nullptr);
	EXPECT_EQ(list.ItemAtFast(3)->value, 9);

	Counted* firstThree = list.ItemAt(2);
	list.SortItems(Compare);
	EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 3, 5, 7, 9}));
	// Equal items keep their order.
	EXPECT_EQ(list.ItemAt(1), firstThree);
	EXPECT_EQ(list.IndexOf(firstThree), 1);
	EXPECT_TRUE(list.HasItem(firstThree));

	EXPECT_EQ(list.FindIf([](const Counted* item) { return item->value > 4; })->value, 5);
	EXPECT_EQ(list.FindIf([](const Counted* item) { return item->value > 10; }), nullptr);
	int wanted = 7;
	Counted* found = list.EachElement(
		[](Counted* item, void* argument) {
			return item->value == *static_cast<int*>(argument) ? item : nullptr;
		},
		&wanted);
	ASSERT_NE(found, nullptr);
	EXPECT_EQ(found->value, 7);

	EXPECT_TRUE(list.SwapItems(0, 5));
	EXPECT_TRUE(list.MoveItem(0, 2));
	EXPECT_EQ(Values(list), (std::vector<int>{3, 3, 9, 5, 7, 1}));
	Counted* old = list.ReplaceItem(0, new Counted(4, &alive));
	ASSERT_NE(old, nullptr);
	delete old;
	EXPECT_EQ(list.ReplaceItem(9, nullptr), nullptr);
	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(alive, 0);
}
