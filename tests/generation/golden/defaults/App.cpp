//-----------------------  Local includes  ----------------------
#include "App.h"

//----------------------- Global includes  ----------------------


//---------------------------------------------------------------
int main(int32 argc, char** argv)
{
// The BApplication constructor sets be_app, so the new object is reached through that global and
// its pointer needs no variable.
new MyApp();
// Runs the message loop in this thread until the application quits; ReadyToRun is called from
// inside it.
be_app->Run();
return(0);
}

//---------------------------------------------------------------
MyApp::MyApp()
		: BApplication(ApplicationSignature)
{

}

//---------------------------------------------------------------
MyApp::~MyApp()
{

}

//---------------------------------------------------------------
void MyApp::ReadyToRun()
{
_MyWindow = new MyWindow();
	if (_MyWindow != NULL)
	{
	_MyWindow->Show();
	}
	else
	{
	be_app->PostMessage(B_QUIT_REQUESTED);
	}
}
