// The window class of the new project: its source file and its header.
// With a view class, the window creates the view and adds it to itself.
#include "WindowText.h"

// GenerateView must hold the same value here and in WindowHeader: the constructor written here
// assigns a member that only the header's matching branch declares.
BString WindowSource(const ProjectSettings& s)
{
	BString code;
	code += "//-----------------------  Local includes  ----------------------\n";
	code += "#include \"";
	code += s.WindowFileName;
	code += ".h\"\n";
	code += "\n//----------------------- Global includes  ----------------------\n\n";
	code += "\n//---------------------------------------------------------------";
	code += "\n";
	code += s.WindowClassName;
	code += "::";
	code += s.WindowClassName;
	// The frame spans 500 - 100 = 400 each way, the same extent as the view's BRect(0, 0, 400,
	// 400), so the view starts out filling the window.
	code += "()\n\t\t\t : BWindow(BRect(100, 100, 500, 500), \"";
	code += s.WindowTitle;
	code += "\" ,B_TITLED_WINDOW, 0)\n{\n";
	// Each branch also writes the constructor's closing brace. With ViewClassName "MyView" the
	// body assigns _MyView = new MyView(...) and calls AddChild(_MyView); the window then owns the
	// view, so the generated destructor need not delete it.
	if (s.GenerateView) {
		code += "_";
		code += s.ViewClassName;
		code += " = new ";
		code += s.ViewClassName;
		code += "(BRect(0, 0, 400, 400),";
		code += "\"mViewName\", B_FOLLOW_TOP | B_FOLLOW_LEFT, B_WILL_DRAW);\n\nAddChild(_";
		code += s.ViewClassName;
		code += ");\n}\n\n";
	} else {
		code += "\n\n}\n\n";
	}
	code += "//---------------------------------------------------------------\n";
	code += s.WindowClassName;
	code += "::~";
	code += s.WindowClassName;
	code += "()\n{\n\n}\n\n//---------------------------------------------------------------\n";
	code += "void ";
	code += s.WindowClassName;
	code += "::MessageReceived(BMessage *message)";
	code += "\n{\n\tswitch(message->what)\n\t{\n\tdefault:\n\t\n\tbreak;\n\t}\n}";
	code += "\n\n//---------------------------------------------------------------";
	code += "\nbool ";
	code += s.WindowClassName;
	code += "::QuitRequested()\n{";
	// Closing the window also asks the application to quit; be_app is known here through AppKit.h,
	// which the generated header includes.
	code += "\n\tbe_app->PostMessage(B_QUIT_REQUESTED);\n\treturn "
			"BWindow::QuitRequested();\n}\n\n";
	return code;
}

BString WindowHeader(const ProjectSettings& s)
{
	BString code;
	code += "#ifndef _";
	code += s.WindowFileName;
	code += "_h_\n";
	code += "#define _";
	code += s.WindowFileName;
	code += "_h_\n\n";
	code += "//-----------------------  Local includes  ----------------------\n";
	// The include must precede the class because the private member below names the view class. It
	// ends without a newline; the text after the branch supplies one.
	if (s.GenerateView) {
		code += "#include \"";
		code += s.ViewFileName;
		code += ".h\"";
	}
	code += "\n\n//----------------------- Global includes  ----------------------\n";
	code += "#include <AppKit.h>\n#include <SupportKit.h>\n#include <InterfaceKit.h>";
	code += "\n#include <iostream.h>\n#include <stdio.h>\n#include <stdlib.h>\n\n";
	code += "class ";
	code += s.WindowClassName;
	code += "\n\t\t : public BWindow\n";
	code += "{\npublic:\n\t\t\t\t\t\t";
	code += s.WindowClassName;
	code += "();";
	code += "\n\t\t\t\t\t\t~";
	code += s.WindowClassName;
	code += "();";
	code += "\n\tvirtual void\t\tMessageReceived(BMessage *message);";
	code += "\n\tvirtual bool\t\tQuitRequested();";
	code += "\n\nprivate:\n";
	if (s.GenerateView) {
		code += "\t";
		code += s.ViewClassName;
		code += "*\t\t\t\t_";
		code += s.ViewClassName;
		code += ";";
	}
	code += "\n};\n\n#endif\n";
	return code;
}
