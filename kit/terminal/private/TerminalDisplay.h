#pragma once
// TerminalDisplay: the display drawn on the controlling terminal.
// Display.h names BMessage without declaring it.
class BMessage;

#include "Display.h"

namespace BPrivate {

class TerminalDisplay : public Display {
public:
	TerminalDisplay();
	~TerminalDisplay() override;

	bool Open(std::string& why) override;
	void Close() override;

protected:
	void ScreenChanged() override;
};

}  // namespace BPrivate
