// The view class of the new project: its source file and its header. Both
// have the same shape whatever the settings; only the names change.
#include "mWindow.h"

// GenerateCode calls this when GenerateView is set, whether or not there is a window. Both lambdas
// append to the shared mCode, which WriteOutputFile empties before each, so neither file carries
// text of the other.
void mWindow::GenView()
{
	const ProjectSettings& s = mSettings;

	BString source(s.ViewFileName);
	source += ".cpp";
	WriteOutputFile(source, [this, &s] {
		mCode += "//-----------------------  Local includes  ----------------------\n";
		mCode += "#include \"";
		mCode += s.ViewFileName;
		mCode += ".h\"\n\n";
		mCode += "//-----------------------  Global includes  ----------------------\n\n\n";
		mCode += "//---------------------------------------------------------------\n";
		mCode += s.ViewClassName;
		mCode += "::";
		mCode += s.ViewClassName;
		// This parameter list has to agree with the declaration in the header text below and with
		// the four arguments that GenWin writes into the window's constructor: frame, name, resize
		// mask and flags.
		mCode += "(BRect frame, const char *name, uint32 resizeMask, uint32 flags)\n";
		mCode += "\t\t: BView(BRect(0, 0, 400, 400), \"MyViewName\", B_FOLLOW_LEFT | "
				 "B_FOLLOW_TOP,\n\t\t";
		// B_WILL_DRAW asks for Draw to be called when a part of the view needs painting; without
		// it the generated Draw would not get those calls.
		mCode += "B_WILL_DRAW)\n{\n\n\n\n}\n\n";
		mCode += "//---------------------------------------------------------------\n";
		mCode += s.ViewClassName;
		mCode += "::~";
		mCode += s.ViewClassName;
		mCode
			+= "()\n{\n\n}\n\n//---------------------------------------------------------------\n";
		mCode += "void ";
		mCode += s.ViewClassName;
		mCode += "::MessageReceived(BMessage *message)";
		mCode += "\n{\n\tswitch(message->what)\n\t{\n\tdefault:\n\t\n\tbreak;\n\t}\n}";
		mCode += "\n\n//---------------------------------------------------------------";
		mCode += "\nvoid ";
		mCode += s.ViewClassName;
		mCode += "::Draw(BRect update)\n{";
		mCode += "\n\n}\n\n//---------------------------------------------------------------";
		mCode += "\nvoid ";
		mCode += s.ViewClassName;
		mCode += "::Pulse()\n{\n\n}\n\n";
	});

	BString header(s.ViewFileName);
	header += ".h";
	WriteOutputFile(header, [this, &s] {
		// The guard is built from the file name, while the application header builds its own from
		// the class name: a ViewFileName of "MainView" gives _MainView_h_.
		mCode += "#ifndef _";
		mCode += s.ViewFileName;
		mCode += "_h_\n";
		mCode += "#define _";
		mCode += s.ViewFileName;
		mCode += "_h_\n";
		mCode += "\n//-----------------------  Local includes  ----------------------\n\n";
		mCode += "\n//----------------------- Global includes  ----------------------\n";
		mCode += "#include <AppKit.h>\n#include <SupportKit.h>\n#include <InterfaceKit.h>";
		mCode += "\n#include <iostream.h>\n#include <stdio.h>\n#include <stdlib.h>\n\n";
		mCode += "class ";
		mCode += s.ViewClassName;
		mCode += "\n\t\t: public BView";
		mCode += "\n{\npublic:\n\t\t\t\t\t\t";
		mCode += s.ViewClassName;
		mCode += "(BRect frame, const char *name, uint32 resizeMask, uint32 flags);";
		mCode += "\n\t\t\t\t\t\t~";
		mCode += s.ViewClassName;
		mCode += "();";
		mCode += "\n\tvirtual void\t\tMessageReceived(BMessage *message);";
		// Draw and Pulse override the virtual functions of BView even without the word virtual,
		// since a matching signature is enough.
		mCode += "\n\tvoid\t\t\t\tDraw(BRect update);\n\tvoid\t\t\t\tPulse();";
		mCode += "\n\nprivate:\n\n\n};\n\n#endif\n\n";
	});
}
