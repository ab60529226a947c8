// BWindow and the desktop it is on: the screen, the workspaces, the front,
// the menus' hooks.
#include <Screen.h>
#include <Window.h>

#include "WindowData.h"
#include "WindowHost.h"

// Empty default hooks for subclasses to override, and the window's place on its desktop, asked of
// its host or the screen.
void BWindow::MenusBeginning() {}

void BWindow::MenusEnded() {}

void BWindow::ScreenChanged(BRect, color_space) {}

void BWindow::WorkspacesChanged(uint32, uint32) {}

void BWindow::SetWorkspaces(uint32 workspaces)
{
	fData->workspace = workspaces;
}

bool BWindow::IsFront() const
{
	// A window without its own host asks the current one.
	BPrivate::WindowHost* host
		= fData->host != nullptr ? fData->host : BPrivate::CurrentWindowHost();
	return host != nullptr && host->FrontWindow() == this;
}

void BWindow::CenterOnScreen()
{
	const BRect screen = BScreen(this).Frame();
	if (!screen.IsValid())
		return;
	const BRect frame = Frame();
	// With a screen from 0 to 799 and a frame Width() of 199, left becomes (799 - 199) / 2 = 300.
	MoveTo(screen.left + (screen.Width() - frame.Width()) / 2,
		screen.top + (screen.Height() - frame.Height()) / 2);
}

BView* BWindow::LastMouseMovedView() const
{
	return fData->mouseView;
}
