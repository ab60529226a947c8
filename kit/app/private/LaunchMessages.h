#pragma once
// LaunchMessages: the messages a launch hands a new kit program beyond what
// its command line can say (a B_REFS_RECEIVED as references, any other
// message). The roster writes them, flattened one after the other, into an
// anonymous file (memfd) that the program inherits, and names its
// descriptor in the environment; the program's BApplication takes them in
// place of its command line, before ReadyToRun.
//
// A program not built on the kit never looks, and has the command line.
// The file is checked to be one of these before it is read, and what is in
// it is read as untrusted: bounded, and every message checked.
#include <Message.h>

#include <string>
#include <vector>

namespace BPrivate {

class LaunchMessages {
public:
	// The variable that names the descriptor.
	static constexpr const char* kVariable = "TRELLWICK_LAUNCH_MESSAGES";

	// An anonymous file holding the messages, to be inherited; -1 with
	// errno when it cannot be made.
	static int Write(const std::vector<BMessage>& messages);
	// The messages this program was launched with, taken once: the
	// variable is cleared and the descriptor closed, so that programs this
	// one starts do not take them too. Nothing for a program started
	// otherwise.
	static std::vector<BMessage> Take();
};

}  // namespace BPrivate
