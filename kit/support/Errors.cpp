// strerror for the kit's codes as well as the host's errno values. A program
// links libbe.a before the C library, so this definition is the one its
// calls reach; the C library's texts come through strerror_r.
#include <Errors.h>

#include <cstdio>
#include <cstring>

namespace {

struct ErrorText {
	int code;
	const char* text;
};

constexpr ErrorText kTexts[] = {
	{B_ERROR, "General system error"},
	{B_BAD_INDEX, "Bad index"},
	{B_BAD_TYPE, "Bad type"},
	{B_MISMATCHED_VALUES, "Mismatched values"},
	{B_NAME_NOT_FOUND, "Name not found"},
	{B_NAME_IN_USE, "Name in use"},
	{B_CANCELED, "Operation canceled"},
	{B_NO_INIT, "Not initialized"},
	{B_BAD_DATA, "Bad data"},
	{B_NOT_SUPPORTED, "Not supported"},
	{B_BAD_SEM_ID, "Bad semaphore ID"},
	{B_NO_MORE_SEMS, "No more semaphores"},
	{B_BAD_THREAD_ID, "Bad thread ID"},
	{B_NO_MORE_THREADS, "No more threads"},
	{B_BAD_THREAD_STATE, "Thread is inappropriate state"},
	{B_BAD_TEAM_ID, "Operation on invalid team"},
	{B_NO_MORE_TEAMS, "No more teams"},
	{B_BAD_PORT_ID, "Bad port ID"},
	{B_NO_MORE_PORTS, "No more ports available"},
	{B_BAD_IMAGE_ID, "Bad image ID"},
	{B_BAD_ADDRESS, "Bad address"},
	{B_NOT_AN_EXECUTABLE, "Not an executable"},
	{B_MISSING_LIBRARY, "Missing library"},
	{B_MISSING_SYMBOL, "Symbol not found"},
	{B_DEBUGGER_ALREADY_INSTALLED, "Debugger already installed for this team"},
	{B_BAD_HANDLER, "Invalid or missing handler"},
	{B_BAD_REPLY, "Bad reply"},
	{B_MESSAGE_TO_SELF, "Cannot send message to self"},
	{B_DUPLICATE_REPLY, "Duplicate reply"},
	{B_BAD_SCRIPT_SYNTAX, "Bad script syntax"},
	{B_ALREADY_RUNNING, "Already running"},
	{B_LAUNCH_FAILED, "Launch failed"},
	{B_LAUNCH_FAILED_EXECUTABLE, "Launch failed: not an executable"},
	{B_LAUNCH_FAILED_APP_NOT_FOUND, "Application not found"},
	{B_LAUNCH_FAILED_NO_PREFERRED_APP, "No preferred application"},
};

// The platform's strerror keeps no state between calls; each thread gets a
// buffer of its own for the texts that are made.
thread_local char tText[128];

}  // namespace

extern "C" char* strerror(int code) noexcept
{
	for (const ErrorText& entry : kTexts) {
		if (entry.code == code)
			return const_cast<char*>(entry.text);
	}
	if (code == B_OK)
		return const_cast<char*>("No error");
	// The kit's codes for the host's errors are errno values negated.
	const int error = code < 0 && code > B_GENERAL_ERROR_BASE + 0x10000 ? -code : code;
	return strerror_r(error, tText, sizeof tText);
}
