// A list item's size: what Update makes it, from the list's font, however
// late it is first asked for.
#include <ListItem.h>
#include <ListView.h>

#include <FontBackend.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures a byte as the font's size, and counts the texts it measures.
class SizeBackend : public BPrivate::FontBackend {
public:
	float StringWidth(const BFont& font, std::string_view text) const override
	{
		measured++;
		return font.Size() * text.size();
	}
	void GetHeight(const BFont& font, font_height* height) const override
	{
		*height = font_height{font.Size(), font.Size() / 4, 1};
	}
	mutable std::atomic<int> measured{0};
};

// The backend while a test runs, the cells' after.
class SizeFonts : public ::testing::Test {
protected:
	SizeFonts() { BPrivate::SetFontBackend(&fBackend); }
	~SizeFonts() override { BPrivate::SetFontBackend(nullptr); }

	SizeBackend fBackend;
};

// As wide as its text and a space either side, a line high, in the size.
float WidthFor(const char* text, float size)
{
	return size * (std::string(text).size() + 2);
}

float HeightFor(float size)
{
	return std::ceil(size + size / 4 + 1);
}

// Sets its own width after BStringItem's Update.
class FixedWidthItem : public BStringItem {
public:
	using BStringItem::BStringItem;
	void Update(BView* owner, const BFont* font) override
	{
		BStringItem::Update(owner, font);
		SetWidth(7);
	}
};

std::unique_ptr<BListView> MakeList(float size)
{
	auto list = std::make_unique<BListView>(BRect(0, 0, 99, 99), "list");
	BFont font;
	font.SetSize(size);
	list->SetFont(&font);
	return list;
}

}  // namespace

TEST_F(SizeFonts, AStringItemIsMeasuredInTheListsFontWhenFirstAsked)
{
	struct Case {
		const char* text;
		float size;
	};
	const Case cases[] = {{"abc", 10}, {"", 12}, {"a longer name", 9}};
	for (const Case& c : cases) {
		auto list = MakeList(c.size);
		BStringItem item(c.text);
		list->AddItem(&item);
		EXPECT_EQ(item.Height(), HeightFor(c.size)) << c.text;
		EXPECT_EQ(list->ItemFrame(0).Height() + 1, HeightFor(c.size)) << c.text;
		EXPECT_EQ(item.Width(), WidthFor(c.text, c.size)) << c.text;
		EXPECT_EQ(item.Width(), WidthFor(c.text, c.size)) << c.text << ", asked again";
		list->RemoveItem(&item);
	}
}

TEST_F(SizeFonts, AddingItemsMeasuresNoTextUntilAWidthIsAsked)
{
	auto list = MakeList(10);
	std::vector<std::unique_ptr<BStringItem>> items;
	for (int i = 0; i < 1000; i++) {
		items.push_back(std::make_unique<BStringItem>(std::to_string(i).c_str()));
		list->AddItem(items.back().get());
	}
	EXPECT_EQ(fBackend.measured, 0);
	EXPECT_EQ(list->ItemFrame(999).top, 999 * HeightFor(10)) << "the heights are all known";
	EXPECT_EQ(items[500]->Width(), WidthFor("500", 10));
	float width = 0;
	list->GetPreferredSize(&width, nullptr);
	EXPECT_EQ(width, WidthFor("999", 10)) << "the widest of all";
	list->MakeEmpty();
}

TEST_F(SizeFonts, AFontChangeMeasuresAgainInTheNewFont)
{
	auto list = MakeList(10);
	BStringItem asked("asked"), unasked("unasked");
	list->AddItem(&asked);
	list->AddItem(&unasked);
	EXPECT_EQ(asked.Width(), WidthFor("asked", 10));

	BFont larger;
	larger.SetSize(20);
	list->SetFont(&larger);
	EXPECT_EQ(asked.Width(), WidthFor("asked", 20));
	EXPECT_EQ(unasked.Width(), WidthFor("unasked", 20));
	EXPECT_EQ(asked.Height(), HeightFor(20));
	EXPECT_EQ(list->ItemFrame(1).top, HeightFor(20));
	list->MakeEmpty();
}

TEST_F(SizeFonts, ListsInDifferentFontsMeasureTheirOwnItems)
{
	// Added in turns, so that each item's font differs from the last one's.
	auto small = MakeList(8);
	auto large = MakeList(16);
	BStringItem a("aa"), b("bb"), c("cc"), d("dd");
	small->AddItem(&a);
	large->AddItem(&b);
	small->AddItem(&c);
	large->AddItem(&d);
	EXPECT_EQ(a.Width(), WidthFor("aa", 8));
	EXPECT_EQ(b.Width(), WidthFor("bb", 16));
	EXPECT_EQ(c.Width(), WidthFor("cc", 8));
	EXPECT_EQ(d.Width(), WidthFor("dd", 16));
	small->MakeEmpty();
	large->MakeEmpty();
}

TEST_F(SizeFonts, AWidthSetOrTextChangedAfterUpdateIsKept)
{
	auto list = MakeList(10);
	// A subclass's own width, set after BStringItem's Update.
	FixedWidthItem fixed("fixed");
	list->AddItem(&fixed);
	EXPECT_EQ(fixed.Width(), 7);

	// SetText does not measure again: the width is the text's that Update
	// measured, until the next Update.
	BStringItem renamed("abc");
	list->AddItem(&renamed);
	renamed.SetText("a much longer text");
	EXPECT_EQ(renamed.Width(), WidthFor("abc", 10));
	renamed.Update(list.get(), be_plain_font);
	EXPECT_EQ(renamed.Width(), WidthFor("a much longer text", be_plain_font->Size()));

	// An item that no list has updated is as wide as it was set.
	BStringItem alone("alone");
	EXPECT_EQ(alone.Width(), 0);
	alone.SetWidth(30);
	EXPECT_EQ(alone.Width(), 30);
	list->MakeEmpty();
}
