// A kit application for the roster's and the messenger's tests, run as a
// program of its own:
//
//     roster_child <folder> [argument...]
//     ROSTER_CHILD_FOLDER=<folder> roster_child
//
// The folder holds the file "signature", with the signature to run with,
// and two FIFOs. The program writes what its launch handed over to
// "report": what ArgvReceived got (one argument a line), the paths of what
// RefsReceived got, or a B_SILENT_RELAUNCH, each after its kind ("argv",
// "refs", "relaunch") and then "end". It quits once a byte (or the end)
// arrives on "hold".
//
// Its application answers other programs' messages (see MessageReceived):
// that is what the messenger's tests talk to.
#include <AppDefs.h>
#include <Application.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>

#include "DisplayHost.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::unique_ptr<BPrivate::DisplayHost> NoDisplay()
{
	return nullptr;
}

class ChildApp : public BApplication {
public:
	ChildApp(const std::string& signature, const std::string& folder)
		: BApplication(signature.c_str()),
		  fFolder(folder)
	{
	}

	~ChildApp() override
	{
		if (fHolder.joinable())
			fHolder.join();
		if (fLooper != nullptr && fLooper->Lock())
			fLooper->Quit();
	}

	void ArgvReceived(int32 argc, char** argv) override
	{
		std::string text = "argv\n";
		for (int32 i = 0; i < argc; i++)
			text += std::string(argv[i]) + "\n";
		Report(text);
	}

	void RefsReceived(BMessage* message) override
	{
		std::string text = "refs\n";
		entry_ref ref;
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
			BPath path(&ref);
			text += std::string(path.Path() != nullptr ? path.Path() : "(none)") + "\n";
		}
		Report(text);
	}

	// What other programs ask:
	// - 'ping': replies 'pong' with this team, the "text" it was given and
	//   whether the message came from another program.
	// - 'keep': keeps the message without a reply until 'free' comes.
	// - 'drop': drops it without a reply.
	// - 'loop': replies with a messenger to a looper of its own ("looper"),
	//   which answers 'ping' too; 'done' quits that looper.
	// - 'more': replies and waits for the reply to its reply, and reports
	//   "more", the status and the reply's code.
	// - 'die!': ends the process at once, as a crash would.
	// - 'note': reports "note" and its "text".
	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case 'ping':
				Pong(message);
				break;
			case 'keep':
				fKept.reset(DetachCurrentMessage());
				break;
			case 'free':
				if (fKept != nullptr)
					fKept->SendReply('late');
				fKept.reset();
				break;
			case 'drop':
				break;
			case 'loop': {
				if (fLooper == nullptr) {
					fLooper = new Echo;
					fLooper->Run();
				}
				BMessage reply('here');
				reply.AddMessenger("looper", BMessenger(fLooper));
				message->SendReply(&reply);
				break;
			}
			case 'done':
				if (fLooper != nullptr && fLooper->Lock())
					fLooper->Quit();
				fLooper = nullptr;
				break;
			case 'more': {
				BMessage answer('ans1');
				BMessage second;
				status_t status = message->SendReply(&answer, &second);
				char what[5] = {};
				for (int i = 0; i < 4; i++)
					what[i] = char(second.what >> (24 - 8 * i));
				Report("more\n" + std::to_string(status) + "\n" + what + "\n");
				break;
			}
			case 'die!':
				_exit(3);
			case 'note':
				Report(std::string("note\n") + message->GetString("text", "") + "\n");
				break;
			case B_SILENT_RELAUNCH:
				Report("relaunch\n");
				break;
			default:
				BApplication::MessageReceived(message);
				break;
		}
	}

	void ReadyToRun() override
	{
		fHolder = std::thread([this] {
			int fd = open((fFolder + "/hold").c_str(), O_RDONLY | O_CLOEXEC);
			char byte;
			while (fd >= 0 && read(fd, &byte, 1) < 0 && errno == EINTR) {
			}
			if (fd >= 0)
				close(fd);
			PostMessage(B_QUIT_REQUESTED);
		});
	}

private:
	class Echo : public BLooper {
	public:
		void MessageReceived(BMessage* message) override
		{
			if (message->what == 'ping')
				Pong(message);
			else
				BLooper::MessageReceived(message);
		}
	};

	static void Pong(BMessage* message)
	{
		BMessage reply('pong');
		reply.AddInt32("team", int32(getpid()));
		reply.AddString("text", message->GetString("text", ""));
		reply.AddBool("remote", message->IsSourceRemote());
		message->SendReply(&reply);
	}

	void Report(std::string text)
	{
		text += "end\n";
		int fd = open((fFolder + "/report").c_str(), O_WRONLY | O_CLOEXEC);
		if (fd >= 0) {
			ssize_t written = write(fd, text.data(), text.size());
			static_cast<void>(written);
			close(fd);
		}
	}

	std::string fFolder;
	std::thread fHolder;
	std::unique_ptr<BMessage> fKept;
	Echo* fLooper = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
	// A launch with a message alone has no command line to name the
	// folder: the environment does.
	const char* named = argc >= 2 ? argv[1] : std::getenv("ROSTER_CHILD_FOLDER");
	if (named == nullptr)
		return 2;
	std::string folder = named;
	std::string signature;
	if (!std::getline(std::ifstream(folder + "/signature"), signature))
		return 2;
	BPrivate::SetDisplayFactory(NoDisplay);
	ChildApp* app = new ChildApp(signature, folder);
	app->Run();
	delete app;
	return 0;
}
