// Scripting's building blocks: a message's specifiers (added in every form,
// resolved from the last added, popped) and BPropertyInfo (matching,
// flattening).
#include <AppDefs.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <MessageFilter.h>
#include <Messenger.h>
#include <PropertyInfo.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

TEST(MessageScripting, EachFormIsAddedAndTheLastAddedIsCurrent)
{
	BMessage message(B_GET_PROPERTY);
	EXPECT_FALSE(message.HasSpecifiers());
	int32 index = 7;
	EXPECT_EQ(message.GetCurrentSpecifier(&index), B_BAD_SCRIPT_SYNTAX);
	EXPECT_EQ(index, -1);

	BMessage reverse(B_REVERSE_INDEX_SPECIFIER);
	reverse.AddString("property", "Row");
	reverse.AddInt32("index", 1);
	ASSERT_EQ(message.AddSpecifier("Title"), B_OK);
	ASSERT_EQ(message.AddSpecifier("View", 2), B_OK);
	ASSERT_EQ(message.AddSpecifier("Item", 3, 4), B_OK);
	ASSERT_EQ(message.AddSpecifier("Window", "Main"), B_OK);
	ASSERT_EQ(message.AddSpecifier(&reverse), B_OK);
	EXPECT_TRUE(message.HasSpecifiers());

	struct Expected {
		int32 form;
		const char* property;
		int32 index;  // -1 for none
		int32 range;  // -1 for none
		const char* name;
	};
	// From the last added to the first, as they are resolved.
	const Expected expected[] = {
		{B_REVERSE_INDEX_SPECIFIER, "Row", 1, -1, nullptr},
		{B_NAME_SPECIFIER, "Window", -1, -1, "Main"},
		{B_RANGE_SPECIFIER, "Item", 3, 4, nullptr},
		{B_INDEX_SPECIFIER, "View", 2, -1, nullptr},
		{B_DIRECT_SPECIFIER, "Title", -1, -1, nullptr},
	};
	for (int32 step = 0; step < 5; step++) {
		const Expected& e = expected[step];
		SCOPED_TRACE(e.property);
		BMessage specifier;
		int32 form = 0;
		const char* property = nullptr;
		ASSERT_EQ(message.GetCurrentSpecifier(&index, &specifier, &form, &property), B_OK);
		EXPECT_EQ(index, 4 - step);
		EXPECT_EQ(form, e.form);
		EXPECT_EQ(specifier.what, uint32(e.form));
		EXPECT_STREQ(property, e.property);
		EXPECT_EQ(specifier.GetInt32("index", -1), e.index);
		EXPECT_EQ(specifier.GetInt32("range", -1), e.range);
		EXPECT_STREQ(specifier.GetString("name", nullptr), e.name);
		// A copy resolves from where the original is.
		BMessage copy(message);
		int32 copyIndex = -1;
		EXPECT_EQ(copy.GetCurrentSpecifier(&copyIndex), B_OK);
		EXPECT_EQ(copyIndex, index);
		EXPECT_EQ(message.PopSpecifier(), B_OK);
	}
	EXPECT_FALSE(message.HasSpecifiers());
	EXPECT_EQ(message.GetCurrentSpecifier(&index), B_BAD_SCRIPT_SYNTAX);
	EXPECT_EQ(index, -1);
	EXPECT_EQ(message.PopSpecifier(), B_BAD_VALUE);

	// The specifiers stay in the message: any of them may be made current
	// again, and a message read back from its flattened form starts again
	// from the last.
	EXPECT_EQ(message.SetCurrentSpecifier(3), B_OK);
	const char* property = nullptr;
	ASSERT_EQ(message.GetCurrentSpecifier(&index, nullptr, nullptr, &property), B_OK);
	EXPECT_STREQ(property, "Window");
	EXPECT_EQ(message.SetCurrentSpecifier(5), B_BAD_INDEX);
	EXPECT_EQ(message.SetCurrentSpecifier(-1), B_BAD_INDEX);
	std::vector<char> flat(message.FlattenedSize());
	ASSERT_EQ(message.Flatten(flat.data(), ssize_t(flat.size())), B_OK);
	BMessage unflattened;
	ASSERT_EQ(unflattened.Unflatten(flat.data()), B_OK);
	ASSERT_EQ(unflattened.GetCurrentSpecifier(&index, nullptr, nullptr, &property), B_OK);
	EXPECT_EQ(index, 4);
	EXPECT_STREQ(property, "Row");
	unflattened.MakeEmpty();
	EXPECT_FALSE(unflattened.HasSpecifiers());
}

TEST(MessageScripting, ASpecifierNeedsAProperty)
{
	BMessage message(B_SET_PROPERTY);
	BMessage noProperty(B_INDEX_SPECIFIER);
	noProperty.AddInt32("index", 0);
	EXPECT_EQ(message.AddSpecifier(&noProperty), B_BAD_VALUE);
	EXPECT_EQ(message.AddSpecifier(static_cast<const BMessage*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(message.AddSpecifier("Window", static_cast<const char*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(message.AddSpecifier("Item", 0, -1), B_BAD_VALUE);
	EXPECT_FALSE(message.HasSpecifiers());
	EXPECT_FALSE(message.HasName("specifiers"));
}

namespace {

property_info sProperties[] = {
	{"Title", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The title.", 11,
		{B_STRING_TYPE}, {}, {}},
	{"Item", {B_COUNT_PROPERTIES}, {B_DIRECT_SPECIFIER}, "How many.", 12, {B_INT32_TYPE}, {}, {}},
	{"Item", {}, {B_INDEX_SPECIFIER, B_NAME_SPECIFIER}, nullptr, 13, {},
		{{{{"x", B_FLOAT_TYPE}, {"y", B_FLOAT_TYPE}}}}, {}},
	{},
};

value_info sValues[] = {
	{"Flip", 'FLIP', B_COMMAND_KIND, "Turns it over.", 1, {}},
	{},
};

}  // namespace

TEST(PropertyInfo, FindsTheFirstPropertyThatTakesTheSpecifierAndCommand)
{
	BPropertyInfo info(sProperties, sValues);
	EXPECT_EQ(info.CountProperties(), 3);
	EXPECT_EQ(info.CountValues(), 1);
	EXPECT_EQ(info.Properties(), sProperties);
	EXPECT_EQ(info.Values(), sValues);

	struct Case {
		uint32 what;
		int32 index;  // of the specifier: 0 when it is the last to resolve
		int32 form;
		const char* property;
		int32 match;
	};
	const Case cases[] = {
		{B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Title", 0},
		{B_SET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Title", 0},
		{B_DELETE_PROPERTY, 0, B_DIRECT_SPECIFIER, "Title", B_ERROR},
		{B_GET_PROPERTY, 0, B_INDEX_SPECIFIER, "Title", B_ERROR},
		{B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "title", B_ERROR},
		{B_COUNT_PROPERTIES, 0, B_DIRECT_SPECIFIER, "Item", 1},
		// Not the last: the command is for a property further in.
		{B_GET_PROPERTY, 1, B_DIRECT_SPECIFIER, "Item", 1},
		{B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Item", B_ERROR},
		{B_GET_PROPERTY, 0, B_NAME_SPECIFIER, "Item", 2},
		{B_EXECUTE_PROPERTY, 2, B_INDEX_SPECIFIER, "Item", 2},
		{B_GET_PROPERTY, 0, B_RANGE_SPECIFIER, "Item", B_ERROR},
		{B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Nothing", B_ERROR},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.property) + " " + std::to_string(c.index));
		BMessage message(c.what);
		BMessage specifier(c.form);
		uint32 extra = 0;
		EXPECT_EQ(
			info.FindMatch(&message, c.index, &specifier, c.form, c.property, &extra), c.match);
		if (c.match >= 0) {
			EXPECT_EQ(extra, 11u + uint32(c.match));
		}
	}
}

TEST(PropertyInfo, ComesBackWholeFromItsFlattenedForm)
{
	BPropertyInfo original(sProperties, sValues);
	BMessage suites;
	ASSERT_EQ(suites.AddFlat("messages", &original), B_OK);
	BPropertyInfo copy;
	EXPECT_EQ(copy.CountProperties(), 0);
	EXPECT_EQ(copy.Properties(), nullptr);
	ASSERT_EQ(suites.FindFlat("messages", &copy), B_OK);

	ASSERT_EQ(copy.CountProperties(), 3);
	ASSERT_EQ(copy.CountValues(), 1);
	for (int32 i = 0; i < 3; i++) {
		SCOPED_TRACE(i);
		const property_info& made = copy.Properties()[i];
		const property_info& was = sProperties[i];
		EXPECT_NE(made.name, was.name);  // the copy's own
		EXPECT_STREQ(made.name, was.name);
		EXPECT_STREQ(made.usage, was.usage);
		EXPECT_EQ(made.extra_data, was.extra_data);
		EXPECT_EQ(std::memcmp(made.commands, was.commands, sizeof(made.commands)), 0);
		EXPECT_EQ(std::memcmp(made.specifiers, was.specifiers, sizeof(made.specifiers)), 0);
		EXPECT_EQ(std::memcmp(made.types, was.types, sizeof(made.types)), 0);
	}
	EXPECT_EQ(copy.Properties()[3].name, nullptr);
	EXPECT_STREQ(copy.Properties()[2].ctypes[0].pairs[1].name, "y");
	EXPECT_EQ(copy.Properties()[2].ctypes[0].pairs[1].type, type_code(B_FLOAT_TYPE));
	EXPECT_EQ(copy.Properties()[2].ctypes[0].pairs[2].name, nullptr);
	EXPECT_STREQ(copy.Values()[0].name, "Flip");
	EXPECT_EQ(copy.Values()[0].value, uint32('FLIP'));
	EXPECT_STREQ(copy.Values()[0].usage, "Turns it over.");
	// The copy matches as the original does.
	BMessage count(B_COUNT_PROPERTIES);
	EXPECT_EQ(copy.FindMatch(&count, 0, nullptr, B_DIRECT_SPECIFIER, "Item"), 1);

	// Bytes that are no table leave it as it was.
	std::vector<char> flat(original.FlattenedSize());
	ASSERT_EQ(original.Flatten(flat.data(), ssize_t(flat.size())), B_OK);
	EXPECT_EQ(original.Flatten(flat.data(), ssize_t(flat.size()) - 1), B_BAD_VALUE);
	for (ssize_t cut : {ssize_t(0), ssize_t(3), ssize_t(flat.size()) - 1}) {
		SCOPED_TRACE(cut);
		EXPECT_EQ(copy.Unflatten(B_PROPERTY_INFO_TYPE, flat.data(), cut), B_BAD_DATA);
		EXPECT_EQ(copy.CountProperties(), 3);
	}
	flat.push_back(0);
	EXPECT_EQ(copy.Unflatten(B_PROPERTY_INFO_TYPE, flat.data(), ssize_t(flat.size())), B_BAD_DATA);
	EXPECT_EQ(copy.Unflatten(B_STRING_TYPE, flat.data(), ssize_t(flat.size()) - 1), B_BAD_TYPE);
	EXPECT_STREQ(copy.Properties()[0].name, "Title");
}

namespace {

// A looper whose "Part" property, by name, is one of its handlers, or, as
// "Elsewhere", a handler of another looper.
class PartsLooper : public BLooper {
public:
	BHandler* elsewhere = nullptr;

	BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
		const char* property) override
	{
		if (strcmp(property, "Part") == 0 && what == B_NAME_SPECIFIER) {
			const char* name = specifier->GetString("name", "");
			if (strcmp(name, "Elsewhere") == 0)
				return elsewhere;
			for (int32 i = 0; i < CountHandlers(); i++) {
				BHandler* handler = HandlerAt(i);
				if (handler->Name() != nullptr && strcmp(handler->Name(), name) == 0) {
					message->PopSpecifier();
					return handler;
				}
			}
		}
		return BLooper::ResolveSpecifier(message, index, specifier, what, property);
	}
};

// Writes down the handler each message is for when the filters see it.
class TargetFilter : public BMessageFilter {
public:
	TargetFilter()
		: BMessageFilter(B_ANY_DELIVERY, B_ANY_SOURCE)
	{
	}

	filter_result Filter(BMessage*, BHandler** target) override
	{
		seen.store(*target);
		count++;
		return B_DISPATCH_MESSAGE;
	}

	std::atomic<BHandler*> seen{nullptr};
	std::atomic<int> count{0};
};

}  // namespace

TEST(LooperScripting, SpecifiersAreResolvedBeforeTheFiltersSeeTheMessage)
{
	BLooper other("other");
	BHandler stranger("stranger");
	other.AddHandler(&stranger);

	auto* looper = new PartsLooper;
	auto* filter = new TargetFilter;
	looper->AddCommonFilter(filter);
	BHandler first("first");
	BHandler second("second");
	looper->AddHandler(&first);
	looper->AddHandler(&second);
	looper->elsewhere = &stranger;
	looper->Run();

	struct Case {
		const char* part;
		uint32 replyWhat;
		status_t error;
		BHandler* filtered;  // the target the filter saw; nullptr when it saw nothing
	};
	const Case cases[] = {
		{"second", B_REPLY, B_OK, &second},
		{"first", B_REPLY, B_OK, &first},
		{"none", B_MESSAGE_NOT_UNDERSTOOD, B_BAD_SCRIPT_SYNTAX, nullptr},
		{"Elsewhere", B_MESSAGE_NOT_UNDERSTOOD, B_BAD_VALUE, nullptr},
	};
	BMessenger messenger(looper);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.part);
		const int before = filter->count;
		BMessage request(B_GET_PROPERTY);
		request.AddSpecifier("InternalName");
		request.AddSpecifier("Part", c.part);
		BMessage reply;
		ASSERT_EQ(messenger.SendMessage(&request, &reply, B_INFINITE_TIMEOUT, 10000000), B_OK);
		EXPECT_EQ(reply.what, c.replyWhat);
		EXPECT_EQ(reply.GetInt32("error", 1), c.error);
		if (c.filtered != nullptr) {
			EXPECT_STREQ(reply.GetString("result", nullptr), c.filtered->Name());
			EXPECT_EQ(filter->seen.load(), c.filtered);
			EXPECT_EQ(filter->count, before + 1);
		} else {
			EXPECT_TRUE(reply.HasString("message"));
			EXPECT_EQ(filter->count, before);
		}
	}
	looper->Lock();
	looper->RemoveHandler(&first);
	looper->RemoveHandler(&second);
	looper->Quit();
	other.RemoveHandler(&stranger);
}

namespace {

// A handler whose "Count" property is made, stepped and deleted by
// scripting commands of the program's own.
class CountHandler : public BHandler {
public:
	CountHandler()
		: BHandler("counter")
	{
	}

	BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
		const char* property) override
	{
		if (strcmp(property, "Count") == 0)
			return this;
		return BHandler::ResolveSpecifier(message, index, specifier, what, property);
	}

	void MessageReceived(BMessage* message) override
	{
		const char* property = nullptr;
		if (message->GetCurrentSpecifier(nullptr, nullptr, nullptr, &property) != B_OK
			|| strcmp(property, "Count") != 0) {
			BHandler::MessageReceived(message);
			return;
		}
		if (message->what == B_CREATE_PROPERTY)
			fCount = 0;
		else if (message->what == B_EXECUTE_PROPERTY)
			fCount++;
		else if (message->what == B_DELETE_PROPERTY)
			fCount = -1;
		BMessage reply(B_REPLY);
		reply.AddInt32("result", fCount);
		reply.AddInt32("error", B_OK);
		message->SendReply(&reply);
	}

private:
	int32 fCount = -1;
};

}  // namespace

TEST(LooperScripting, EveryScriptingCommandIsResolved)
{
	auto* looper = new PartsLooper;
	CountHandler counter;
	looper->AddHandler(&counter);
	looper->Run();
	const struct {
		uint32 what;
		int32 result;
	} steps[] = {
		{B_CREATE_PROPERTY, 0},
		{B_EXECUTE_PROPERTY, 1},
		{B_EXECUTE_PROPERTY, 2},
		{B_DELETE_PROPERTY, -1},
	};
	BMessenger messenger(looper);
	for (const auto& step : steps) {
		BMessage request(step.what);
		request.AddSpecifier("Count");
		request.AddSpecifier("Part", "counter");
		BMessage reply;
		ASSERT_EQ(messenger.SendMessage(&request, &reply, B_INFINITE_TIMEOUT, 10000000), B_OK);
		EXPECT_EQ(reply.what, uint32(B_REPLY));
		EXPECT_EQ(reply.GetInt32("result", -99), step.result);
	}
	looper->Lock();
	looper->RemoveHandler(&counter);
	looper->Quit();
}
