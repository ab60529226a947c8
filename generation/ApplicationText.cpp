// The application class of the new project: its source file, with main,
// and its header. With a window class, the application creates and shows
// the main window when it is ready to run.
#include "ApplicationText.h"

// Appends the text in file order. The include takes its name from AppFileName and the members take
// theirs from AppClassName, so the two may differ: "App" and "MyApp" give #include "App.h" above
// MyApp::MyApp().
BString ApplicationSource(const ProjectSettings& s)
{
	BString code;
	code += "//-----------------------  Local includes  ----------------------\n";
	code += "#include \"";
	code += s.AppFileName;
	code += ".h\"";
	code += "\n\n//----------------------- Global includes  ----------------------\n\n\n";
	code += "//---------------------------------------------------------------\n";
	// The new object is not kept in a variable: the BApplication constructor sets be_app, and the
	// generated main starts the message loop through that.
	code += "int main(int32 argc, char** argv)\n{\nnew ";
	code += s.AppClassName;
	code += "();\nbe_app->Run();\nreturn(0);\n}\n\n";
	code += "//---------------------------------------------------------------\n";
	code += s.AppClassName;
	code += "::";
	code += s.AppClassName;
	code += "()";
	// ApplicationSignature is the macro that ApplicationHeader defines, so a rename has to be made
	// in both texts.
	code += "\n\t\t: BApplication(ApplicationSignature)\n{\n\n}\n\n";
	code += "//---------------------------------------------------------------\n";
	code += s.AppClassName;
	code += "::~";
	code += s.AppClassName;
	code += "()\n{\n\n}\n\n//---------------------------------------------------------------\n";
	code += "void ";
	code += s.AppClassName;
	code += "::ReadyToRun()\n{\n";
	// The member assigned here is declared by ApplicationHeader under the same flag. Its name is
	// an underscore and the class name: "MainWindow" gives _MainWindow = new MainWindow(). Without
	// a window the body of ReadyToRun stays empty.
	if (s.GenerateWindow) {
		code += "_";
		code += s.WindowClassName;
		code += " = new ";
		code += s.WindowClassName;
		code += "();";
		code += "\n\tif (_";
		code += s.WindowClassName;
		code += " != NULL)\n\t{\n\t_";
		code += s.WindowClassName;
		code += "->Show();\n\t}\n\telse\n\t{";
		code += "\n\tbe_app->PostMessage(B_QUIT_REQUESTED);\n\t}";
	}
	code += "\n}\n";
	return code;
}

BString ApplicationHeader(const ProjectSettings& s)
{
	BString code;
	code += "#ifndef _";
	code += s.AppClassName;
	code += "_h_";
	code += "\n#define _";
	code += s.AppClassName;
	code += "_h_";
	code += "\n\n#define ApplicationSignature \"";
	code += s.AppSignature;
	code += "\"\n\n";
	code += "#include <iostream.h>\n#include <stdio.h>\n#include <stdlib.h>\n#include "
			"<AppKit.h>\n\n";
	// The private member further down has the window class as its type, so this include must come
	// before the class.
	if (s.GenerateWindow) {
		code += "#include \"";
		code += s.WindowFileName;
		code += ".h\"\n\n";
	}
	code += "class ";
	code += s.AppClassName;
	code += " : public BApplication\n{";
	code += "\npublic:\n\t\t\t\t\t\t";
	code += s.AppClassName;
	code += "();\n";
	code += "\t\t\t\t\t\t~";
	code += s.AppClassName;
	code += "();\n";
	code += "\tvirtual void\t\tReadyToRun();\nprivate:\n";
	if (s.GenerateWindow) {
		code += "\t";
		code += s.WindowClassName;
		code += "*\t\t\t";
		code += "_";
		code += s.WindowClassName;
	}
	code += ";\n\n};\n\n#endif\n";
	return code;
}
