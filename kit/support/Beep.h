#pragma once
// The system beep: the terminal's bell (BEL on /dev/tty), which terminals
// and desktops sound or show as they are set up. B_ERROR when the program
// has no terminal. Named events are all the one beep.
#include <SupportDefs.h>

status_t beep();
status_t system_beep(const char* eventName);
status_t add_system_beep_event(const char* eventName, uint32 flags = 0);
