// strerror names the kit's error codes, the host's errors as the kit gives
// them (errno negated) and errno values themselves.
#include <Errors.h>
#include <SupportDefs.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

TEST(ErrorsTest, StrerrorNamesTheKitsCodesAndTheHostsErrors)
{
	struct Case {
		status_t code;
		const char* text;
	};
	const Case cases[] = {
		{B_OK, "No error"},
		{B_NO_ERROR, "No error"},
		{B_ERROR, "General system error"},
		{B_BAD_INDEX, "Bad index"},
		{B_MISMATCHED_VALUES, "Mismatched values"},
		{B_NAME_NOT_FOUND, "Name not found"},
		{B_BAD_PORT_ID, "Bad port ID"},
		{B_BAD_SEM_ID, "Bad semaphore ID"},
		{B_BAD_THREAD_ID, "Bad thread ID"},
		{B_BAD_HANDLER, "Invalid or missing handler"},
		{B_MESSAGE_TO_SELF, "Cannot send message to self"},
		{B_LAUNCH_FAILED_APP_NOT_FOUND, "Application not found"},
		// The host's reasons, under the kit's names.
		{B_ENTRY_NOT_FOUND, "No such file or directory"},
		{B_NO_MEMORY, "Cannot allocate memory"},
		{B_PERMISSION_DENIED, "Permission denied"},
		{B_BAD_VALUE, "Invalid argument"},
		// errno values as the C library has them.
		{ENOENT, "No such file or directory"},
		{EACCES, "Permission denied"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.code);
		EXPECT_STREQ(strerror(c.code), c.text);
	}
	// Codes that nobody gives still get a text.
	EXPECT_NE(std::string(strerror(B_GENERAL_ERROR_BASE + 0x7ff)), "");
}

TEST(ErrorsTest, TheKitsCodesAreDistinctAndNegative)
{
	const status_t codes[] = {B_ERROR, B_NO_MEMORY, B_BAD_VALUE, B_BAD_INDEX, B_BAD_TYPE,
		B_MISMATCHED_VALUES, B_NAME_NOT_FOUND, B_NAME_IN_USE, B_BAD_SEM_ID, B_NO_MORE_SEMS,
		B_BAD_THREAD_ID, B_BAD_TEAM_ID, B_BAD_PORT_ID, B_NO_MORE_PORTS, B_BAD_IMAGE_ID,
		B_BAD_HANDLER, B_BAD_REPLY, B_MESSAGE_TO_SELF, B_BAD_SCRIPT_SYNTAX, B_ALREADY_RUNNING};
	for (size_t i = 0; i < std::size(codes); i++) {
		SCOPED_TRACE(i);
		EXPECT_LT(codes[i], 0);
		for (size_t j = 0; j < i; j++)
			EXPECT_NE(codes[i], codes[j]);
	}
}
