// The application class of the new project: its source file, with main,
// and its header. With a window class, the application creates and shows
// the main window when it is ready to run.
#include "mWindow.h"

// Hands WriteOutputFile one lambda for the source and one for the header. Each runs within that
// call, once the file is open and mCode has been emptied, so it only has to append; what mCode
// then holds is written and committed. A failed source sets mGenerationFailed but does not keep
// the header from being tried.
void mWindow::GenApp()
{
	const ProjectSettings& s = mSettings;

	BString source(s.AppFileName);
	source += ".cpp";
	// Capturing s by reference is enough, because the lambda is called before WriteOutputFile
	// returns, or not at all when the file cannot be opened.
	WriteOutputFile(source, [this, &s] {
		mCode += "//-----------------------  Local includes  ----------------------\n";
		mCode += "#include \"";
		mCode += s.AppFileName;
		mCode += ".h\"";
		mCode += "\n\n//----------------------- Global includes  ----------------------\n\n\n";
		mCode += "//---------------------------------------------------------------\n";
		// The generated main needs no variable for the object, as constructing a BApplication sets
		// be_app.
		mCode += "int main(int32 argc, char** argv)\n{\nnew ";
		mCode += s.AppClassName;
		mCode += "();\nbe_app->Run();\nreturn(0);\n}\n\n";
		mCode += "//---------------------------------------------------------------\n";
		mCode += s.AppClassName;
		mCode += "::";
		mCode += s.AppClassName;
		mCode += "()";
		mCode += "\n\t\t: BApplication(ApplicationSignature)\n{\n\n}\n\n";
		mCode += "//---------------------------------------------------------------\n";
		mCode += s.AppClassName;
		mCode += "::~";
		mCode += s.AppClassName;
		mCode
			+= "()\n{\n\n}\n\n//---------------------------------------------------------------\n";
		mCode += "void ";
		mCode += s.AppClassName;
		mCode += "::ReadyToRun()\n{\n";
		// The name written here, an underscore and the window class name, must match the member
		// that the header text declares under the same flag.
		if (s.GenerateWindow) {
			mCode += "_";
			mCode += s.WindowClassName;
			mCode += " = new ";
			mCode += s.WindowClassName;
			mCode += "();";
			mCode += "\n\tif (_";
			mCode += s.WindowClassName;
			mCode += " != NULL)\n\t{\n\t_";
			mCode += s.WindowClassName;
			mCode += "->Show();\n\t}\n\telse\n\t{";
			mCode += "\n\tbe_app->PostMessage(B_QUIT_REQUESTED);\n\t}";
		}
		mCode += "\n}\n";
	});

	BString header(s.AppFileName);
	header += ".h";
	WriteOutputFile(header, [this, &s] {
		mCode += "#ifndef _";
		mCode += s.AppClassName;
		mCode += "_h_";
		mCode += "\n#define _";
		mCode += s.AppClassName;
		mCode += "_h_";
		// The constructor in the source text passes this macro to BApplication, so both must spell
		// it alike.
		mCode += "\n\n#define ApplicationSignature \"";
		mCode += s.AppSignature;
		mCode += "\"\n\n";
		mCode += "#include <iostream.h>\n#include <stdio.h>\n#include <stdlib.h>\n#include "
				 "<AppKit.h>\n\n";
		if (s.GenerateWindow) {
			mCode += "#include \"";
			mCode += s.WindowFileName;
			mCode += ".h\"\n\n";
		}
		mCode += "class ";
		mCode += s.AppClassName;
		mCode += " : public BApplication\n{";
		mCode += "\npublic:\n\t\t\t\t\t\t";
		mCode += s.AppClassName;
		mCode += "();\n";
		mCode += "\t\t\t\t\t\t~";
		mCode += s.AppClassName;
		mCode += "();\n";
		mCode += "\tvirtual void\t\tReadyToRun();\nprivate:\n";
		if (s.GenerateWindow) {
			mCode += "\t";
			mCode += s.WindowClassName;
			mCode += "*\t\t\t";
			mCode += "_";
			mCode += s.WindowClassName;
		}
		mCode += ";\n\n};\n\n#endif\n";
	});
}
