#include "FilePanelWindow.h"

#include "FolderListView.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <Directory.h>
#include <Invoker.h>
#include <Message.h>
#include <Screen.h>
#include <TextControl.h>
#include <TextView.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace BPrivate {

namespace {

// 60 columns by 14 rows under the title: the list with the folder's path
// on top, a save panel's name field, a blank row, and the buttons at the
// bottom right.
const BRect kWindowFrame(0, 0, 299, 279);
const BRect kListFrame(5, 0, 294, 239);
const BRect kSaveListFrame(5, 0, 294, 219);
const BRect kNameFieldFrame(5, 220, 294, 239);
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
	const entry_ref* directory, uint32 nodeFlavors, bool multipleSelection, const BMessage* message,
	BRefFilter* filter, bool modal, bool hideWhenDone)
	: BWindow(kWindowFrame, mode == B_SAVE_PANEL ? "Save" : "Open",
		modal ? B_MODAL_WINDOW : B_TITLED_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS),
	  fMode(mode),
	  // A save panel lists files too, so that the user sees what is there;
	  // it chooses one name, never several entries.
	  fList(mode == B_SAVE_PANEL
			  ? new FolderListView(kSaveListFrame, B_FILE_NODE, filter)
			  : new FolderListView(kListFrame, nodeFlavors, filter, multipleSelection)),
	  fNameField(mode == B_SAVE_PANEL ? new BTextControl(
					 kNameFieldFrame, "text view", "Name:", "", new BMessage(kFilePanelSelect))
									  : nullptr),
	  fCancelButton(
		  new BButton(BRect(), "cancel button", "Cancel", new BMessage(kFilePanelCancel))),
	  fSelectButton(new BButton(BRect(), "default button", mode == B_SAVE_PANEL ? "Save" : "Open",
		  new BMessage(kFilePanelSelect))),
	  fHasTarget(false),
	  fHideWhenDone(hideWhenDone),
	  fPanel(nullptr),
	  fOpened(false)
{
	SetTarget(target);
	SetMessage(message);
	// The list comes first, so that Tab goes from it to the name field and
	// the buttons.
	AddChild(fList);
	if (fNameField != nullptr)
		AddChild(fNameField);
	AddChild(fCancelButton);
	AddChild(fSelectButton);
	fSelectButton->MakeDefault(true);
	_LayOutButtons();
	fList->SetFolder(StartFolder(directory));
	// A save panel waits for a name.
	if (fNameField != nullptr)
		fNameField->MakeFocus(true);
	else
		fList->MakeFocus(true);
}

void FilePanelWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	// The user's close only hides the panel; the application's quit does not
	// come as a message.
	if (message->what == B_QUIT_REQUESTED) {
		Cancel();
		return;
	}
	// Escape closes the panel wherever the focus is.
	const char* bytes = nullptr;
	if (message->what == B_KEY_DOWN && message->FindString("bytes", &bytes) == B_OK
		&& bytes != nullptr && bytes[0] == B_ESCAPE && bytes[1] == '\0') {
		Cancel();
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
			Cancel();
			break;
		case kFilePanelHighlighted: {
			// A save panel offers the name of the file the user moves to.
			std::string name;
			if (fNameField != nullptr && fList->HighlightedFileName(&name))
				fNameField->SetText(name.c_str());
			break;
		}
		case kFilePanelReplace: {
			int32 which = -1;
			const char* name = nullptr;
			if (message->FindInt32("which", &which) == B_OK && which == 0
				&& message->FindString("name", &name) == B_OK)
				_Save(name, true);
			break;
		}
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

void FilePanelWindow::SetSaveText(const char* text)
{
	if (fNameField == nullptr)
		return;
	// Selected, so that what the user types replaces the name offered.
	fNameField->SetText(text != nullptr ? text : "");
	fNameField->TextView()->SelectAll();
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
	if (fMode == B_SAVE_PANEL) {
		_Save(fNameField->Text(), false);
		return;
	}
	std::vector<entry_ref> chosen;
	if (!fList->TakeChoice(&chosen))
		return;
	BMessage choice(_ChoiceWhat());
	if (fMessage != nullptr)
		choice = *fMessage;
	for (const entry_ref& ref : chosen)
		choice.AddRef("refs", &ref);
	_Send(choice);
}

void FilePanelWindow::_Save(const char* name, bool replace)
{
	entry_ref folder;
	if (name == nullptr || name[0] == '\0' || !fList->GetFolder(&folder))
		return;
	BDirectory directory(&folder);
	BEntry entry(&directory, name, true);
	if (entry.IsDirectory()) {
		// Nothing can be saved over a folder: the name opens it instead.
		entry_ref ref;
		if (entry.GetRef(&ref) == B_OK) {
			fList->SetFolder(ref);
			fNameField->SetText("");
		}
		return;
	}
	if (entry.Exists() && !replace) {
		// The file is lost once the program writes over it: the user says
		// so first. Cancel, the default, keeps the panel as it was.
		std::string question
			= std::string("A file named \"") + name + "\" is already in this folder. Replace it?";
		BAlert* alert = new BAlert("Replace", question.c_str(), "Replace", "Cancel", nullptr,
			B_WIDTH_AS_USUAL, B_WARNING_ALERT);
		BMessage* answer = new BMessage(kFilePanelReplace);
		answer->AddString("name", name);
		alert->Go(new BInvoker(answer, this));
		return;
	}
	BMessage choice(_ChoiceWhat());
	if (fMessage != nullptr)
		choice = *fMessage;
	choice.AddRef("directory", &folder);
	choice.AddString("name", name);
	_Send(choice);
}

uint32 FilePanelWindow::_ChoiceWhat() const
{
	if (fMessage != nullptr)
		return fMessage->what;
	return fMode == B_SAVE_PANEL ? B_SAVE_REQUESTED : B_REFS_RECEIVED;
}

void FilePanelWindow::_Send(BMessage& choice)
{
	// A target that has gone gets nothing; only a panel without a target
	// reports to the application.
	Target().SendMessage(&choice);
	if (fHideWhenDone && !IsHidden())
		Hide();
}

void FilePanelWindow::Cancel()
{
	if (IsHidden())
		return;
	Hide();
	BMessage cancel(B_CANCEL);
	cancel.AddInt32("old_what", int32(_ChoiceWhat()));
	cancel.AddPointer("source", fPanel);
	Target().SendMessage(&cancel);
}

void FilePanelWindow::Open(BRect owner)
{
	if (!fOpened) {
		fOpened = true;
		BRect over = owner.IsValid() ? owner : BScreen(this).Frame();
		if (over.IsValid()) {
			BRect frame = Frame();
			MoveTo(std::max(0.0f, floorf(over.left + (over.Width() - frame.Width()) / 2)),
				std::max(0.0f, floorf(over.top + (over.Height() - frame.Height()) / 2)));
		}
	}
	Show();
}

}  // namespace BPrivate
