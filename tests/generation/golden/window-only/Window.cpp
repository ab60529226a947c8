//-----------------------  Local includes  ----------------------
#include "Window.h"

//----------------------- Global includes  ----------------------


//---------------------------------------------------------------
MyWindow::MyWindow()
			 : BWindow(BRect(100, 100, 500, 500), "Main Window" ,B_TITLED_WINDOW, 0)
{


}

//---------------------------------------------------------------
MyWindow::~MyWindow()
{

}

//---------------------------------------------------------------
void MyWindow::MessageReceived(BMessage *message)
{
	switch(message->what)
	{
	default:
	
	break;
	}
}

//---------------------------------------------------------------
bool MyWindow::QuitRequested()
{
	// Closing this window ends the whole application: the request is posted to the application's
	// queue, so it is handled there while this window goes on to its own answer.
	be_app->PostMessage(B_QUIT_REQUESTED);
	// The inherited answer is true, which lets the window close.
	return BWindow::QuitRequested();
}

