// A kit application for the roster's tests, run as a program of its own:
//
//     roster_child <folder> [argument...]
//
// The folder holds the file "signature", with the signature to run with,
// and two FIFOs. The program writes what its launch handed to ArgvReceived
// to "report" (one argument a line, then "end"), and quits once a byte (or
// the end) arrives on "hold".
#include <AppDefs.h>
#include <Application.h>

#include "DisplayHost.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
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
	}

	void ArgvReceived(int32 argc, char** argv) override
	{
		std::string text = "argv\n";
		for (int32 i = 0; i < argc; i++)
			text += std::string(argv[i]) + "\n";
		text += "end\n";
		int fd = open((fFolder + "/report").c_str(), O_WRONLY | O_CLOEXEC);
		if (fd >= 0) {
			ssize_t written = write(fd, text.data(), text.size());
			static_cast<void>(written);
			close(fd);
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
	std::string fFolder;
	std::thread fHolder;
};

}  // namespace

int main(int argc, char** argv)
{
	if (argc < 2)
		return 2;
	std::string folder = argv[1];
	std::string signature;
	if (!std::getline(std::ifstream(folder + "/signature"), signature))
		return 2;
	BPrivate::SetDisplayFactory(NoDisplay);
	ChildApp* app = new ChildApp(signature, folder);
	app->Run();
	delete app;
	return 0;
}
