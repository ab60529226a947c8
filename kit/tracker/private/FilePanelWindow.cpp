#include "FilePanelWindow.h"

#include "FolderListView.h"

#include <Application.h>
#include <Button.h>
#include <Message.h>

namespace BPrivate {

namespace {

// 60 columns by 14 rows under the title: the list with the folder's path
// on top, a blank row, and the buttons at the bottom right.
const BRect kWindowFrame(0, 0, 299, 279);
const BRect kListFrame(5, 0, 294, 239);
// The buttons stand at the bottom right, as wide as their labels.
const float kButtonsRight = 294;
const float kButtonsTop = 260;
const float kButtonGap = 5;

entry_ref StartFolder(const entry_ref* directory)
{
	if (directory != nullptr)
		return *directory;
	entry_ref home;
	BEntry("/boot/home", true).GetRef(&home);
	return home;
}

}  // namespace

FilePanelWindow::FilePanelWindow(file_panel_mode mode, const BMessenger* target,
	const entry_ref* directory, uint32 nodeFlavors, const BMessage* message, BRefFilter* filter,
	bool modal, bool hideWhenDone)
	: BWindow(kWindowFrame, mode == B_SAVE_PANEL ? "Save" : "Open",
		modal ? B_MODAL_WINDOW : B_TITLED_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS),
	  fList(new FolderListView(kListFrame, nodeFlavors, filter)),
	  fCancelButton(
		  new BButton(BRect(), "cancel button", "Cancel", new BMessage(kFilePanelCancel))),
	  fSelectButton(
		  new BButton(BRect(), "default button", "Select", new BMessage(kFilePanelSelect))),
	  fHasTarget(false),
	  fHideWhenDone(hideWhenDone)
{
	SetTarget(target);
	SetMessage(message);
	// The list comes first, so that Tab goes from it to the buttons.
	AddChild(fList);
	AddChild(fCancelButton);
	AddChild(fSelectButton);
	fSelectButton->MakeDefault(true);
	_LayOutButtons();
	fList->SetFolder(StartFolder(directory));
	fList->MakeFocus(true);
}

FilePanelWindow::~FilePanelWindow()
{
	// The panel goes first, and while it goes it finds itself no longer
	// held here: reset empties the pointer before it deletes.
	fPanel.reset();
}

void FilePanelWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	// The user's close only hides the panel; the application's quit does not
	// come as a message.
	if (message->what == B_QUIT_REQUESTED) {
		_Cancel();
		return;
	}
	BWindow::DispatchMessage(message, handler);
}

void FilePanelWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kFilePanelSelect:
			_Select();
			break;
		case kFilePanelCancel:
			_Cancel();
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

void FilePanelWindow::SetTarget(const BMessenger* target)
{
	fHasTarget = target != nullptr;
	fTarget = target != nullptr ? *target : BMessenger();
}

BMessenger FilePanelWindow::Target() const
{
	return fHasTarget ? fTarget : be_app_messenger;
}

void FilePanelWindow::SetMessage(const BMessage* message)
{
	fMessage = message != nullptr ? std::make_unique<BMessage>(*message) : nullptr;
}

void FilePanelWindow::SetButtonLabel(file_panel_button button, const char* label)
{
	(button == B_CANCEL_BUTTON ? fCancelButton : fSelectButton)->SetLabel(label);
	_LayOutButtons();
}

void FilePanelWindow::_LayOutButtons()
{
	float right = kButtonsRight;
	for (BButton* button : {fSelectButton, fCancelButton}) {
		float width = 0;
		float height = 0;
		button->GetPreferredSize(&width, &height);
		button->MoveTo(right - width + 1, kButtonsTop);
		button->ResizeTo(width - 1, height - 1);
		right -= width + kButtonGap;
	}
}

void FilePanelWindow::_Select()
{
	entry_ref chosen;
	if (fList->TakeChoice(&chosen))
		_Send(chosen);
}

void FilePanelWindow::_Cancel()
{
	if (!IsHidden())
		Hide();
}

void FilePanelWindow::_Send(const entry_ref& ref)
{
	BMessage message(B_REFS_RECEIVED);
	if (fMessage != nullptr)
		message = *fMessage;
	message.AddRef("refs", &ref);
	// A target that has gone gets nothing; only a panel without a target
	// reports to the application.
	Target().SendMessage(&message);
	if (fHideWhenDone && !IsHidden())
		Hide();
}

}  // namespace BPrivate
