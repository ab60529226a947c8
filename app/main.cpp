#include "StandardStreams.h"
#include "mApp.h"

int main()
{
	PrepareStandardStreams();

	// The application lives until the process ends.
	mApp* app = new mApp();
	be_app->Run();
	return app->ExitStatus();
}
