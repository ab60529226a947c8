// dropdemo: a small program on the kit, for the tests of drag and drop on a
// desktop. One window, "Drop demo" (or --title's), at --at's left top, with
// two views side by side: pressing the left one, "source", drags a message
// ('dmsg', with a "label" string, "text/plain" data and a "refs" entry_ref
// for each --ref) held 20 by 15 pixels in from the left top of a 40 by 30
// magenta bitmap, or of the same rectangle with --rect, and prints "drag
// started"; the right one,
// "target", prints what is dropped on it:
//
//     dropped WHAT at X,Y         the message's code (four characters) and
//                                 its DropPoint, on the screen
//     label=TEXT                  its "label", if it has one
//     text=TEXT                   its "text/plain" data, if it has any
//     bulk=N                      the size of its "bulk" data, if any
//     ref=PATH                    each of its "refs"
//     drop done
//
// With --second, a second such window, titled TITLE and " 2", stands at
// X, Y. Asked to quit (a close box), it ends.
//
//     dropdemo [--title TITLE] [--at X Y] [--second X Y] [--rect] [--ref PATH]...
#include <Application.h>
#include <Bitmap.h>
#include <Entry.h>
#include <Message.h>
#include <Path.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum { kDragged = 'dmsg' };

void Say(const std::string& line)
{
	std::printf("%s\n", line.c_str());
	std::fflush(stdout);
}

std::string Code(uint32 what)
{
	std::string code;
	for (int shift = 24; shift >= 0; shift -= 8)
		code += char((what >> shift) & 0xff);
	return code;
}

struct Options {
	std::string title = "Drop demo";
	float x = 100;
	float y = 100;
	bool second = false;
	float secondX = 0;
	float secondY = 0;
	bool rectangle = false;
	std::vector<std::string> refs;
};

class SourceView : public BView {
public:
	explicit SourceView(const Options& options)
		: BView(BRect(10, 10, 139, 139), "source", B_FOLLOW_NONE, B_WILL_DRAW),
		  fOptions(options)
	{
		SetViewColor(200, 220, 255);
	}

	void MouseDown(BPoint where) override
	{
		BMessage message(kDragged);
		message.AddString("label", "from the drop demo");
		static const char kText[] = "dragged text";
		message.AddData("text/plain", B_MIME_TYPE, kText, sizeof kText - 1);
		for (const std::string& path : fOptions.refs) {
			entry_ref ref;
			if (get_ref_for_path(path.c_str(), &ref) == B_OK)
				message.AddRef("refs", &ref);
		}
		const BPoint offset(20, 15);
		if (fOptions.rectangle) {
			DragMessage(&message, BRect(where - offset, where - offset + BPoint(39, 29)));
		} else {
			auto* bitmap = new BBitmap(BRect(0, 0, 39, 29), B_RGB32);
			auto* bits = static_cast<uint32*>(bitmap->Bits());
			for (int32 i = 0; i < bitmap->BitsLength() / 4; i++)
				bits[i] = 0xffff00ff;
			DragMessage(&message, bitmap, offset);
		}
		Say("drag started");
	}

private:
	const Options& fOptions;
};

class TargetView : public BView {
public:
	TargetView()
		: BView(BRect(160, 10, 289, 139), "target", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(255, 240, 200);
	}

	void MessageReceived(BMessage* message) override
	{
		if (!message->WasDropped()) {
			BView::MessageReceived(message);
			return;
		}
		const BPoint at = message->DropPoint();
		Say("dropped " + Code(message->what) + " at " + std::to_string(int(at.x)) + ","
			+ std::to_string(int(at.y)));
		const char* label = nullptr;
		if (message->FindString("label", &label) == B_OK)
			Say(std::string("label=") + label);
		const void* text = nullptr;
		ssize_t size = 0;
		if (message->FindData("text/plain", B_MIME_TYPE, &text, &size) == B_OK)
			Say("text=" + std::string(static_cast<const char*>(text), size_t(size)));
		const void* bulk = nullptr;
		if (message->FindData("bulk", B_RAW_TYPE, &bulk, &size) == B_OK)
			Say("bulk=" + std::to_string(size));
		entry_ref ref;
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
			BPath path(&ref);
			Say(std::string("ref=") + (path.Path() != nullptr ? path.Path() : "?"));
		}
		Say("drop done");
	}
};

class DropWindow : public BWindow {
public:
	DropWindow(const Options& options, BPoint at, const std::string& title)
		: BWindow(BRect(at.x, at.y, at.x + 299, at.y + 149), title.c_str(), B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		AddChild(new SourceView(options));
		AddChild(new TargetView());
	}
};

class DropApp : public BApplication {
public:
	explicit DropApp(const Options& options)
		: BApplication("application/x-vnd.Trellwick-dropdemo"),
		  fOptions(options)
	{
	}
	void ReadyToRun() override
	{
		(new DropWindow(fOptions, BPoint(fOptions.x, fOptions.y), fOptions.title))->Show();
		if (fOptions.second) {
			(new DropWindow(
				 fOptions, BPoint(fOptions.secondX, fOptions.secondY), fOptions.title + " 2"))
				->Show();
		}
	}

private:
	const Options& fOptions;
};

}  // namespace

int main(int argc, char** argv)
{
	Options options;
	for (int i = 1; i < argc; i++) {
		if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
			options.title = argv[++i];
		} else if (std::strcmp(argv[i], "--at") == 0 && i + 2 < argc) {
			options.x = float(std::atof(argv[++i]));
			options.y = float(std::atof(argv[++i]));
		} else if (std::strcmp(argv[i], "--second") == 0 && i + 2 < argc) {
			options.second = true;
			options.secondX = float(std::atof(argv[++i]));
			options.secondY = float(std::atof(argv[++i]));
		} else if (std::strcmp(argv[i], "--rect") == 0) {
			options.rectangle = true;
		} else if (std::strcmp(argv[i], "--ref") == 0 && i + 1 < argc) {
			options.refs.push_back(argv[++i]);
		} else {
			std::fprintf(stderr,
				"usage: dropdemo [--title TITLE] [--at X Y] [--second X Y] [--rect] "
				"[--ref PATH]...\n");
			return 1;
		}
	}
	DropApp app(options);
	app.Run();
	return 0;
}
