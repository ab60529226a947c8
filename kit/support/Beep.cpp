/*
 * Opens the controlling terminal anew for each beep and writes one byte to it; system_beep ignores
 * the event's name, and add_system_beep_event records nothing.
 */
#include <Beep.h>

#include <fcntl.h>
#include <unistd.h>

status_t beep()
{
	const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
	if (terminal < 0)
		return B_ERROR;
	const bool written = write(terminal, "\a", 1) == 1;
	close(terminal);
	return written ? B_OK : B_ERROR;
}

status_t system_beep(const char* /*eventName*/)
{
	return beep();
}

status_t add_system_beep_event(const char* eventName, uint32 /*flags*/)
{
	return eventName != nullptr ? B_OK : B_BAD_VALUE;
}
