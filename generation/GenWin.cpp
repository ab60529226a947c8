// The window class of the new project: its source file and its header.
// With a view class, the window creates the view and adds it to itself.
#include "mWindow.h"

// The window's constructor takes no arguments because the ReadyToRun that GenApp writes passes
// none. The view is tied in at three places, each under GenerateView: the constructor body, the
// header's include and its private member. They have to change together, or the generated window
// would use a name that is not declared.
void mWindow::GenWin()
{
	const ProjectSettings& s = mSettings;

	BString source(s.WindowFileName);
	source += ".cpp";
	WriteOutputFile(source, [this, &s] {
		mCode += "//-----------------------  Local includes  ----------------------\n";
		mCode += "#include \"";
		mCode += s.WindowFileName;
		mCode += ".h\"\n";
		mCode += "\n//----------------------- Global includes  ----------------------\n\n";
		mCode += "\n//---------------------------------------------------------------";
		mCode += "\n";
		mCode += s.WindowClassName;
		mCode += "::";
		mCode += s.WindowClassName;
		// A BRect holds corners, not sizes: from (100, 100) to (500, 500) each side spans 400,
		// which agrees with the view's frame of (0, 0, 400, 400).
		mCode += "()\n\t\t\t : BWindow(BRect(100, 100, 500, 500), \"";
		mCode += s.WindowTitle;
		mCode += "\" ,B_TITLED_WINDOW, 0)\n{\n";
		// Both branches write the brace that closes the constructor, so the destructor text can
		// follow either.
		if (s.GenerateView) {
			mCode += "_";
			mCode += s.ViewClassName;
			mCode += " = new ";
			mCode += s.ViewClassName;
			mCode += "(BRect(0, 0, 400, 400),";
			// AddChild hands the view to the window, which deletes its children along with itself;
			// the generated destructor therefore has no view to delete.
			mCode += "\"mViewName\", B_FOLLOW_TOP | B_FOLLOW_LEFT, B_WILL_DRAW);\n\nAddChild(_";
			mCode += s.ViewClassName;
			mCode += ");\n}\n\n";
		} else {
			mCode += "\n\n}\n\n";
		}
		mCode += "//---------------------------------------------------------------\n";
		mCode += s.WindowClassName;
		mCode += "::~";
		mCode += s.WindowClassName;
		mCode
			+= "()\n{\n\n}\n\n//---------------------------------------------------------------\n";
		mCode += "void ";
		mCode += s.WindowClassName;
		mCode += "::MessageReceived(BMessage *message)";
		mCode += "\n{\n\tswitch(message->what)\n\t{\n\tdefault:\n\t\n\tbreak;\n\t}\n}";
		mCode += "\n\n//---------------------------------------------------------------";
		mCode += "\nbool ";
		mCode += s.WindowClassName;
		mCode += "::QuitRequested()\n{";
		// Closing the window ends the whole program: the application is sent its quit request
		// before the base class gives the answer for the window.
		mCode += "\n\tbe_app->PostMessage(B_QUIT_REQUESTED);\n\treturn "
				 "BWindow::QuitRequested();\n}\n\n";
	});

	BString header(s.WindowFileName);
	header += ".h";
	WriteOutputFile(header, [this, &s] {
		mCode += "#ifndef _";
		mCode += s.WindowFileName;
		mCode += "_h_\n";
		mCode += "#define _";
		mCode += s.WindowFileName;
		mCode += "_h_\n\n";
		mCode += "//-----------------------  Local includes  ----------------------\n";
		// The source text includes no project header but this one, so the view's declaration has
		// to reach it from here.
		if (s.GenerateView) {
			mCode += "#include \"";
			mCode += s.ViewFileName;
			mCode += ".h\"";
		}
		mCode += "\n\n//----------------------- Global includes  ----------------------\n";
		mCode += "#include <AppKit.h>\n#include <SupportKit.h>\n#include <InterfaceKit.h>";
		mCode += "\n#include <iostream.h>\n#include <stdio.h>\n#include <stdlib.h>\n\n";
		mCode += "class ";
		mCode += s.WindowClassName;
		mCode += "\n\t\t : public BWindow\n";
		mCode += "{\npublic:\n\t\t\t\t\t\t";
		mCode += s.WindowClassName;
		mCode += "();";
		mCode += "\n\t\t\t\t\t\t~";
		mCode += s.WindowClassName;
		mCode += "();";
		mCode += "\n\tvirtual void\t\tMessageReceived(BMessage *message);";
		mCode += "\n\tvirtual bool\t\tQuitRequested();";
		mCode += "\n\nprivate:\n";
		if (s.GenerateView) {
			mCode += "\t";
			mCode += s.ViewClassName;
			mCode += "*\t\t\t\t_";
			mCode += s.ViewClassName;
			mCode += ";";
		}
		mCode += "\n};\n\n#endif\n";
	});
}
