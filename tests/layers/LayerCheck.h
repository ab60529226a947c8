#pragma once
// LayerCheck: reads every C++ source of the project and reports what breaks
// its layering:
// - a layer includes headers of its own and of the layers it builds on
//   only, and theirs in turn: a layer does not see those above it, nor
//   those beside it (the display backends do not see each other);
// - program code includes only the kit's public headers, the platform's
//   API, never a private header of the kit nor a display backend's;
// - a terminal or display library is used (included, or called) only in
//   the folders of the backend that draws with it.
// The kit's layers come from the table in kit/CMakeLists.txt (KitLayers.h,
// which the build makes); the program's layers and the libraries are in
// LayerCheck.cpp.
#include <filesystem>
#include <string>
#include <string_view>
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
	// A layer of the kit: its folder, the folders of the layers it builds on
	// or sees (separated by spaces), and whether its own headers are the
	// platform's API.
	struct KitLayer {
		std::string_view folder;
		std::string_view below;
		bool platformApi;
	};

	static LayerReport Check(const std::filesystem::path& root);
};
