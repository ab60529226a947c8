// rc: compiles resource definitions (.rdef) and resource files into the
// resources of a file: a resource file, or an executable that carries them.
//
//   rc [-o OUTPUT] INPUT...
//
// Each INPUT is a .rdef file, compiled, or a file with resources (a
// resource file or an executable), whose resources are added. OUTPUT
// (by default the first input with .rsrc for its extension) gets those
// resources and no others; it is changed only when every input was read.
#include "RdefCompiler.h"

#include <File.h>
#include <Resources.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int Usage()
{
	fprintf(stderr, "usage: rc [-o OUTPUT] INPUT...\n");
	return 2;
}

bool EndsWith(const std::string& text, const std::string& end)
{
	return text.size() >= end.size()
		&& text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
	std::string output;
	std::vector<std::string> inputs;
	for (int i = 1; i < argc; i++) {
		std::string argument = argv[i];
		if (argument == "-o") {
			if (++i >= argc)
				return Usage();
			output = argv[i];
		} else if (argument.size() > 2 && argument.compare(0, 2, "-o") == 0) {
			output = argument.substr(2);
		} else if (!argument.empty() && argument[0] == '-') {
			return Usage();
		} else {
			inputs.push_back(argument);
		}
	}
	if (inputs.empty())
		return Usage();
	if (output.empty()) {
		output = inputs.front();
		size_t dot = output.rfind('.');
		if (dot != std::string::npos && output.find('/', dot) == std::string::npos)
			output.erase(dot);
		output += ".rsrc";
	}

	// The resources are gathered in a file of their own first.
	const char* folder = getenv("TMPDIR");
	std::string scratchName
		= std::string(folder != nullptr && *folder == '/' ? folder : "/tmp") + "/rc-XXXXXX";
	int scratchFd = mkstemp(scratchName.data());
	if (scratchFd < 0) {
		perror("rc: cannot make a temporary file");
		return 1;
	}
	close(scratchFd);
	BFile scratch(scratchName.c_str(), B_READ_WRITE);
	unlink(scratchName.c_str());
	BResources resources(&scratch, true);

	bool good = resources.InitCheck() == B_OK;
	RdefCompiler compiler;
	for (const std::string& input : inputs) {
		if (!good)
			break;
		if (EndsWith(input, ".rdef")) {
			std::ifstream stream(input, std::ios::binary);
			if (!stream) {
				fprintf(stderr, "rc: cannot read %s\n", input.c_str());
				good = false;
				break;
			}
			std::stringstream text;
			text << stream.rdbuf();
			if (!compiler.Compile(input, text.str(), resources)) {
				fprintf(stderr, "%s\n", compiler.Error().c_str());
				good = false;
			}
			continue;
		}
		BFile file(input.c_str(), B_READ_ONLY);
		status_t status = file.InitCheck();
		if (status == B_OK)
			status = resources.MergeFrom(&file);
		if (status != B_OK) {
			fprintf(stderr, "rc: %s: %s\n", input.c_str(),
				status == B_ERROR ? "not a resource file, an executable or a .rdef file"
								  : strerror(status));
			good = false;
		}
	}
	if (!good)
		return 1;

	BFile out(output.c_str(), B_READ_WRITE | B_CREATE_FILE);
	status_t status = out.InitCheck();
	if (status == B_OK)
		status = resources.WriteTo(&out);
	if (status != B_OK) {
		fprintf(stderr, "rc: cannot write %s: %s\n", output.c_str(), strerror(status));
		return 1;
	}
	return 0;
}
