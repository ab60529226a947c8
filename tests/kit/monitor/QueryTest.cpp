// BQuery over the boot volume, which the kit walks in the home folder: the
// predicate's forms, the pushed form, the entry list's calls, and text that
// is no predicate.
#include <Entry.h>
#include <Node.h>
#include <Path.h>
#include <Query.h>
#include <String.h>
#include <TypeConstants.h>
#include <Volume.h>
#include <VolumeRoster.h>

#include "LooperSync.h"
#include "QueryPredicate.h"
#include "TemporaryHome.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <Looper.h>
#include <Message.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <dirent.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utime.h>
#include <vector>

namespace {

// Builds one small tree that every query here searches. The expected sets in the tests list its
// names exactly, folders included, so an entry added in SetUp() can change the result of several
// tests.
class QueryTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_EQ(BVolumeRoster().GetBootVolume(&fBoot), B_OK);
		const TemporaryFolder& home = fHome.Outside();
		home.MakeFolder("home/src/deep");
		home.MakeFile("home/src/main.cpp", "int main() {}\n");
		home.MakeFile("home/src/Window.cpp", std::string(5000, 'x'));
		home.MakeFile("home/src/Window.h", "#pragma once\n");
		home.MakeFile("home/src/deep/Notes.txt", "notes");
		home.MakeFile("home/README", "");
		// The int32 cast fixes the template's type, so that four bytes are written, as
		// B_INT32_TYPE calls for.
		Attribute("home/src/deep/Notes.txt", "NOTE:priority", B_INT32_TYPE, int32(3));
		Attribute("home/README", "NOTE:priority", B_INT32_TYPE, int32(9));
		AttributeString("home/src/deep/Notes.txt", "BEOS:TYPE", "text/x-note");
		AttributeString("home/README", "BEOS:TYPE", "text/plain");
		// A known time for the dates.
		struct utimbuf old = {946684800, 946684800};  // 2000-01-01 UTC
		// Done after the file's content is written, since a write would move the modification time
		// to the present.
		utime((home / "home/README").c_str(), &old);
	}

	template <typename T>
	void Attribute(const std::string& file, const char* name, type_code type, T value)
	{
		BNode node((fHome.Outside() / file).c_str());
		// An ASSERT in a helper only leaves the helper: the test is marked as failed, but SetUp()
		// carries on.
		ASSERT_EQ(node.WriteAttr(name, type, 0, &value, sizeof value), ssize_t(sizeof value));
	}

	void AttributeString(const std::string& file, const char* name, const char* value)
	{
		BNode node((fHome.Outside() / file).c_str());
		const BString text(value);
		ASSERT_EQ(node.WriteAttrString(name, &text), B_OK);
	}

	// The names of every match, by GetNextEntry.
	std::set<std::string> Names(BQuery& query)
	{
		// A set, because the tests rely on no order of matches. It also merges equal names, so it
		// cannot show that an entry came twice.
		std::set<std::string> names;
		BEntry entry;
		while (query.GetNextEntry(&entry) == B_OK) {
			char name[B_FILE_NAME_LENGTH];
			entry.GetName(name);
			names.insert(name);
		}
		return names;
	}

	// Makes a new query for each predicate, because a query that has been fetched refuses another
	// one.
	std::set<std::string> Run(const char* predicate)
	{
		BQuery query;
		EXPECT_EQ(query.SetVolume(&fBoot), B_OK);
		EXPECT_EQ(query.SetPredicate(predicate), B_OK);
		EXPECT_EQ(query.Fetch(), B_OK) << predicate;
		return Names(query);
	}

	TemporaryHome fHome;
	BVolume fBoot;
};

TEST_F(QueryTest, PredicatesPickTheirEntries)
{
	using Names = std::set<std::string>;
	// "size>1000" leaves out Window.h with its 13 bytes and keeps the 5000 bytes of Window.cpp.
	// "!(name==\"*.*\")" also gives src and deep, since folders are entries too. "text/x-note"
	// sorts after "text/plain" because x comes after p, and README is the only file dated before
	// 2001.
	const struct {
		const char* predicate;
		Names expected;
	} cases[] = {
		{"name==\"*.cpp\"", {"main.cpp", "Window.cpp"}},
		{"name == '*.h'", {"Window.h"}},
		{"(name==\"Window.*\")&&(size>1000)", {"Window.cpp"}},
		{"name==\"*.cpp\" || name==README", {"main.cpp", "Window.cpp", "README"}},
		{"!(name==\"*.*\")", {"src", "deep", "README"}},
		{"size>=5000", {"Window.cpp"}},
		{"NOTE:priority>2", {"Notes.txt", "README"}},
		{"NOTE:priority<5", {"Notes.txt"}},
		// A node without the attribute matches no comparison of it.
		{"NOTE:priority!=3", {"README"}},
		{"BEOS:TYPE==\"text/*\"", {"Notes.txt", "README"}},
		{"BEOS:TYPE>\"text/plain\"", {"Notes.txt"}},
		{"name==\"[mM]ain.cpp\"", {"main.cpp"}},
		{"name==\"main\\.cpp\"", {"main.cpp"}},
		{"last_modified<%2001-01-01%", {"README"}},
		{"last_modified>%yesterday%&&name==\"*.h\"", {"Window.h"}},
		{"name==\"nothing\"", {}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Run(c.predicate), c.expected) << c.predicate;
}

// The calls come in postfix order: an attribute, a value, then the operator that joins them. B_AND
// comes last and joins the two finished comparisons.
TEST_F(QueryTest, ThePushedFormMakesTheSamePredicate)
{
	BQuery query;
	ASSERT_EQ(query.PushAttr("name"), B_OK);
	// The true asks for a match in either case, which shows up as one bracket pair per letter: W
	// becomes [wW]. B_BEGINS_WITH then adds the closing star.
	ASSERT_EQ(query.PushString("WINDOW", true), B_OK);
	ASSERT_EQ(query.PushOp(B_BEGINS_WITH), B_OK);
	ASSERT_EQ(query.PushAttr("size"), B_OK);
	ASSERT_EQ(query.PushInt64(100), B_OK);
	ASSERT_EQ(query.PushOp(B_LT), B_OK);
	ASSERT_EQ(query.PushOp(B_AND), B_OK);
	BString predicate;
	ASSERT_EQ(query.GetPredicate(&predicate), B_OK);
	EXPECT_STREQ(predicate.String(), "((name==\"[wW][iI][nN][dD][oO][wW]*\")&&(size<100))");
	// The length includes the terminating null, so it is the size of the buffer that the char form
	// of GetPredicate needs.
	EXPECT_EQ(query.PredicateLength(), size_t(predicate.Length() + 1));
	char tooSmall[8];
	EXPECT_EQ(query.GetPredicate(tooSmall, sizeof tooSmall), B_BAD_VALUE);

	ASSERT_EQ(query.SetVolume(&fBoot), B_OK);
	EXPECT_EQ(query.TargetDevice(), fBoot.Device());
	ASSERT_EQ(query.Fetch(), B_OK);
	// Window.cpp fits the name too, but its 5000 bytes fail size<100.
	EXPECT_EQ(Names(query), std::set<std::string>{"Window.h"});

	const struct {
		query_op op;
		const char* value;
		std::set<std::string> expected;
	} ops[] = {
		{B_CONTAINS, "ndow", {"Window.cpp", "Window.h"}},
		{B_ENDS_WITH, ".txt", {"Notes.txt"}},
		{B_NE, "README", {"src", "deep", "main.cpp", "Window.cpp", "Window.h", "Notes.txt"}},
	};
	for (const auto& c : ops) {
		BQuery each;
		each.PushAttr("name");
		each.PushString(c.value);
		ASSERT_EQ(each.PushOp(c.op), B_OK);
		each.SetVolume(&fBoot);
		ASSERT_EQ(each.Fetch(), B_OK);
		EXPECT_EQ(Names(each), c.expected) << c.value;
	}
}

TEST_F(QueryTest, TheListGoesOnRewindsAndCounts)
{
	BQuery query;
	ASSERT_EQ(query.SetVolume(&fBoot), B_OK);
	ASSERT_EQ(query.SetPredicate("name==\"*.cpp\""), B_OK);
	entry_ref ref;
	EXPECT_EQ(query.GetNextRef(&ref), B_FILE_ERROR);  // not fetched yet
	ASSERT_EQ(query.Fetch(), B_OK);
	// A query is fetched once. After that its predicate is fixed as well, until Clear().
	EXPECT_EQ(query.Fetch(), B_NOT_ALLOWED);
	EXPECT_EQ(query.SetPredicate("name==x"), B_NOT_ALLOWED);

	ASSERT_EQ(query.GetNextRef(&ref), B_OK);
	// Copied into a string, because the next GetNextRef overwrites the name in ref.
	const std::string first = ref.name;
	// Counts all matches and not those still to come: one has been read and the answer is still 2.
	EXPECT_EQ(query.CountEntries(), 2);  // and the place stays
	ASSERT_EQ(query.GetNextRef(&ref), B_OK);
	// The order of matches is left open, so only their being different is checked.
	EXPECT_NE(first, ref.name);
	BEntry entry(&ref);
	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_EQ(std::string(path.Path()), fHome.Outside() / ("home/src/" + std::string(ref.name)));
	EXPECT_EQ(query.GetNextRef(&ref), B_ENTRY_NOT_FOUND);

	ASSERT_EQ(query.Rewind(), B_OK);
	// Dirents: one record per match, then 0.
	alignas(dirent) char buffer[4096];
	std::set<std::string> names;
	int32 count;
	// Asks for one record at a time, so the one to read is always at the start of the buffer.
	while (
		(count = query.GetNextDirents(reinterpret_cast<dirent*>(buffer), sizeof buffer, 1)) > 0) {
		const dirent* record = reinterpret_cast<const dirent*>(buffer);
		names.insert(record->d_name);
		struct stat info;
		ASSERT_EQ(
			stat((fHome.Outside() / ("home/src/" + std::string(record->d_name))).c_str(), &info),
			0);
		EXPECT_EQ(record->d_ino, info.st_ino);
	}
	EXPECT_EQ(count, 0);
	EXPECT_EQ(names, (std::set<std::string>{"main.cpp", "Window.cpp"}));
	// A buffer too small for the next match keeps it.
	ASSERT_EQ(query.Rewind(), B_OK);
	EXPECT_EQ(query.GetNextDirents(reinterpret_cast<dirent*>(buffer), 8), B_BAD_VALUE);
	// Both matches come in one call, which shows that the refused call before it used up neither.
	EXPECT_EQ(query.GetNextDirents(reinterpret_cast<dirent*>(buffer), sizeof buffer), 2);

	ASSERT_EQ(query.Clear(), B_OK);
	// B_NO_INIT and not B_NOT_ALLOWED: Clear() has taken away the volume and predicate as well as
	// the fetched state.
	EXPECT_EQ(query.Fetch(), B_NO_INIT);
}

TEST_F(QueryTest, TextThatIsNoPredicateIsRefused)
{
	// The brackets balance, so it is their depth that gets this refused. A parser that called
	// itself for each bracket without a limit could run out of stack here, and the row of '!'
	// below tries the same with a prefix operator.
	std::string deep;
	for (int i = 0; i < 100000; i++)
		deep += "(";
	deep += "name==x";
	for (int i = 0; i < 100000; i++)
		deep += ")";
	std::string manyNots(100000, '!');
	manyNots += "name==x";
	const std::string bad[] = {"", "name", "name==", "==x", "name==\"open", "name=x", "(name==x",
		"name==x)", "name==x &&", "name==x || || size>1", "name==%notadate%", "name==%2001-13-01%",
		"size>1 junk", deep, manyNots, std::string("name==\0x", 8)};
	for (const std::string& text : bad) {
		BQuery query;
		query.SetVolume(&fBoot);
		query.SetPredicate(text.c_str());
		// Empty text counts as no predicate set, hence B_NO_INIT, while other bad text gives
		// B_BAD_VALUE at Fetch(). The label is cut to 40 characters because deep is 200007 long.
		EXPECT_EQ(query.Fetch(), text.empty() ? B_NO_INIT : B_BAD_VALUE) << text.substr(0, 40);
	}
	BQuery noVolume;
	noVolume.SetPredicate("name==x");
	EXPECT_EQ(noVolume.Fetch(), B_NO_INIT);

	// Operators without their operands.
	BQuery pushed;
	EXPECT_EQ(pushed.PushOp(B_AND), B_BAD_VALUE);
	pushed.SetVolume(&fBoot);
	// The refused push is remembered, so Fetch() reports the bad predicate and not a missing one.
	EXPECT_EQ(pushed.Fetch(), B_BAD_VALUE);
	BQuery twoLeft;
	twoLeft.PushAttr("name");
	twoLeft.PushString("x");
	twoLeft.SetVolume(&fBoot);
	// Two operands with no operator to join them do not make one predicate.
	EXPECT_EQ(twoLeft.Fetch(), B_BAD_VALUE);

	BQuery live;
	EXPECT_EQ(live.SetTarget(BMessenger()), B_BAD_VALUE);
	// A refused target must not leave the query live.
	EXPECT_FALSE(live.IsLive());
}

// Keeps the updates of a live query.
class Updates : public BLooper {
public:
	Updates()
		: BLooper("updates")
	{
		Run();
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != B_QUERY_UPDATE) {
			BLooper::MessageReceived(message);
			return;
		}
		// Filled in the looper's thread and read by the test's, so both sides take the lock.
		std::lock_guard<std::mutex> lock(fMutex);
		// Kept as the opcode's number, a space and the name, so that an update can be compared as
		// one string.
		fSeen.push_back(
			std::to_string(message->GetInt32("opcode", 0)) + " " + message->GetString("name", ""));
		fChanged.notify_all();
	}

	// Waits for this many updates, and gives all there are.
	std::vector<std::string> WaitFor(size_t count)
	{
		std::unique_lock<std::mutex> lock(fMutex);
		// Already true for a count of 0, so WaitFor(0) returns at once with what is there. After
		// ten seconds it gives whatever has come, and the caller's check of the size fails.
		fChanged.wait_for(lock, std::chrono::seconds(10), [&] { return fSeen.size() >= count; });
		return fSeen;
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	std::vector<std::string> fSeen;
};

TEST_F(QueryTest, ALiveQueryTellsOfEntriesThatComeToMatchAndStop)
{
	Watchdog dog;
	Updates* updates = new Updates;
	{
		// The block ends the query's life before the last file is made, while the looper lives on
		// to show that nothing more arrives.
		BQuery query;
		ASSERT_EQ(query.SetVolume(&fBoot), B_OK);
		ASSERT_EQ(query.SetPredicate("name==\"*.cpp\""), B_OK);
		// The target has to be set before Fetch(); afterwards it is refused, as checked below.
		ASSERT_EQ(query.SetTarget(BMessenger(updates)), B_OK);
		EXPECT_TRUE(query.IsLive());
		ASSERT_EQ(query.Fetch(), B_OK);
		EXPECT_EQ(query.SetTarget(BMessenger(updates)), B_NOT_ALLOWED);
		EXPECT_EQ(Names(query), (std::set<std::string>{"main.cpp", "Window.cpp"}));

		const TemporaryFolder& home = fHome.Outside();
		const std::string created = std::to_string(B_ENTRY_CREATED) + " ";
		const std::string removed = std::to_string(B_ENTRY_REMOVED) + " ";
		home.MakeFile("home/new.cpp");
		home.MakeFile("home/other.txt");  // no match: not told
		home.MakeFolder("home/later");
		home.MakeFile("home/later/deeper.cpp");  // in a folder made since
		std::remove((home / "home/src/main.cpp").c_str());
		// Going from .cpp to .cc stops the match, so it is told as a removal under the old name.
		// README becoming README.cpp starts one and is told as a creation under the new name.
		std::rename((home / "home/src/Window.cpp").c_str(), (home / "home/src/Window.cc").c_str());
		std::rename((home / "home/README").c_str(), (home / "home/README.cpp").c_str());
		const std::vector<std::string> seen = updates->WaitFor(5);
		const std::set<std::string> expected = {created + "new.cpp", created + "deeper.cpp",
			removed + "main.cpp", removed + "Window.cpp", created + "README.cpp"};
		EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()), expected);
		// The set hides repeats, so the size is checked too: five updates, each told once.
		EXPECT_EQ(seen.size(), 5u);
	}
	// The query gone, nothing more is told.
	fHome.Outside().MakeFile("home/after.cpp");
	BPrivate::SyncLooper(updates, 10 * 1000 * 1000);
	EXPECT_EQ(updates->WaitFor(0).size(), 5u);
	updates->Lock();
	// Quit() needs the lock taken just before and deletes the looper, so updates must not be used
	// after it.
	updates->Quit();
}

TEST(QueryPredicate, DatesAreReadAsDocumented)
{
	using BPrivate::QueryPredicate;
	// Digits alone are read as a number of seconds, here those of one day.
	EXPECT_EQ(QueryPredicate::ParseDate("86400"), 86400.0L);
	const auto today = QueryPredicate::ParseDate("today");
	const auto yesterday = QueryPredicate::ParseDate("yesterday");
	// The results are optional values, so both are checked before they are dereferenced below.
	ASSERT_TRUE(today && yesterday);
	// Allows an hour either way, since a day on which the clocks change has 23 or 25 hours.
	EXPECT_NEAR(double(*today - *yesterday), 86400.0, 3600.0);  // a change of clocks
	EXPECT_TRUE(QueryPredicate::ParseDate("2024-02-29 13:45"));
	EXPECT_TRUE(QueryPredicate::ParseDate("2024-02-29 13:45:10"));
	for (const char* bad : {"", "soon", "2024-02", "2024-02-29 25:00", "2024-02-29 13:45x"})
		EXPECT_FALSE(QueryPredicate::ParseDate(bad)) << bad;
}

}  // namespace
