// The view class of the new project: its source file and its header. Both
// have the same shape whatever the settings; only the names change.
#include "ViewText.h"

// The constructor, destructor, MessageReceived, Draw and Pulse defined here must match the
// declarations ViewHeader writes, so a change to a signature belongs in both functions. The class
// name is inserted as it stands, so it has to be a valid C++ identifier.
BString ViewSource(const ProjectSettings& s)
{
	BString code;
	code += "//-----------------------  Local includes  ----------------------\n";
	// With ViewFileName "View" this gives #include "View.h", the generated source's only include:
	// the kit headers reach it through that one.
	code += "#include \"";
	code += s.ViewFileName;
	code += ".h\"\n\n";
	code += "//-----------------------  Global includes  ----------------------\n\n\n";
	code += "//---------------------------------------------------------------\n";
	code += s.ViewClassName;
	code += "::";
	code += s.ViewClassName;
	code += "(BRect frame, const char *name, uint32 resizeMask, uint32 flags)\n";
	code += "\t\t: BView(BRect(0, 0, 400, 400), \"MyViewName\", B_FOLLOW_LEFT | "
			"B_FOLLOW_TOP,\n\t\t";
	code += "B_WILL_DRAW)\n{\n\n\n\n}\n\n";
	code += "//---------------------------------------------------------------\n";
	code += s.ViewClassName;
	code += "::~";
	code += s.ViewClassName;
	code += "()\n{\n\n}\n\n//---------------------------------------------------------------\n";
	code += "void ";
	code += s.ViewClassName;
	code += "::MessageReceived(BMessage *message)";
	code += "\n{\n\tswitch(message->what)\n\t{\n\tdefault:\n\t\n\tbreak;\n\t}\n}";
	code += "\n\n//---------------------------------------------------------------";
	code += "\nvoid ";
	code += s.ViewClassName;
	code += "::Draw(BRect update)\n{";
	code += "\n\n}\n\n//---------------------------------------------------------------";
	code += "\nvoid ";
	code += s.ViewClassName;
	code += "::Pulse()\n{\n\n}\n\n";
	return code;
}

BString ViewHeader(const ProjectSettings& s)
{
	BString code;
	// The guard is built from the file name: "View" gives _View_h_. Both lines must spell it
	// alike, or a second inclusion would declare the class again.
	code += "#ifndef _";
	code += s.ViewFileName;
	code += "_h_\n";
	code += "#define _";
	code += s.ViewFileName;
	code += "_h_\n";
	code += "\n//-----------------------  Local includes  ----------------------\n\n";
	code += "\n//----------------------- Global includes  ----------------------\n";
	// InterfaceKit.h has to come before the class line, since BView must be a complete type to
	// serve as a base.
	code += "#include <AppKit.h>\n#include <SupportKit.h>\n#include <InterfaceKit.h>";
	code += "\n#include <iostream.h>\n#include <stdio.h>\n#include <stdlib.h>\n\n";
	code += "class ";
	code += s.ViewClassName;
	code += "\n\t\t: public BView";
	code += "\n{\npublic:\n\t\t\t\t\t\t";
	code += s.ViewClassName;
	code += "(BRect frame, const char *name, uint32 resizeMask, uint32 flags);";
	code += "\n\t\t\t\t\t\t~";
	code += s.ViewClassName;
	code += "();";
	code += "\n\tvirtual void\t\tMessageReceived(BMessage *message);";
	code += "\n\tvoid\t\t\t\tDraw(BRect update);\n\tvoid\t\t\t\tPulse();";
	code += "\n\nprivate:\n\n\n};\n\n#endif\n\n";
	return code;
}
