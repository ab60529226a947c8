#pragma once
// LayerCheck: reads every C++ source of the project and reports what breaks
// its layering:
// - a layer includes headers of its own and of the layers below it only;
//   layers of one rank (the display backends) do not see each other;
// - program code includes only the kit's public headers, the platform's
//   API, never a private header of the kit nor a display backend's;
// - a terminal or display library is used (included, or called) only in
//   the folders of the backend that draws with it.
// The tables of layers and libraries are in LayerCheck.cpp.
#include <filesystem>
#include <string>
#include <vector>

struct LayerViolation {
	std::string file;  // relative to the source tree
	int line;
	std::string what;

	// "file:line: what", as compilers report.
	std::string ToString() const;
};

struct LayerReport {
	std::vector<std::string> files;  // every source read, relative to the tree
	std::vector<LayerViolation> violations;
};

class LayerCheck {
public:
	static LayerReport Check(const std::filesystem::path& root);
};
