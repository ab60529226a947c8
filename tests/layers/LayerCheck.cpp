#include "LayerCheck.h"

#include "KitLayers.h"
#include "SourceScanner.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

struct Layer {
	std::string folder;
	// The layers it may include: those it builds on, and theirs in turn.
	std::set<std::string> sees;
	// Its own headers (not those under private/) are the platform's API,
	// which program code may include.
	bool platformApi = false;
	// Program code: built on the kit, through its public headers only.
	bool program = false;
};

// Program code, above the kit, and what each layer of it builds on.
constexpr struct {
	std::string_view folder;
	std::string_view below;
} kProgramLayers[] = {
	{"generation", "kit/kits"},
	{"wizard", "generation"},
	{"app", "wizard"},
	// Small programs built on the kit, as an application's author writes
	// them.
	{"tests/programs", "kit/kits"},
};

std::vector<std::string> Words(std::string_view text)
{
	std::vector<std::string> words;
	std::istringstream in{std::string(text)};
	for (std::string word; in >> word;)
		words.push_back(word);
	return words;
}

// The kit's layers (from kit/CMakeLists.txt's table) and the program's,
// each with every layer below it that it sees.
const std::vector<Layer>& Layers()
{
	static const std::vector<Layer> layers = [] {
		std::vector<Layer> table;
		std::map<std::string, std::vector<std::string>> below;
		for (const LayerCheck::KitLayer& kit : kKitLayers) {
			table.push_back(Layer{std::string(kit.folder), {}, kit.platformApi, false});
			below[std::string(kit.folder)] = Words(kit.below);
		}
		for (const auto& program : kProgramLayers) {
			table.push_back(Layer{std::string(program.folder), {}, false, true});
			below[std::string(program.folder)] = Words(program.below);
		}
		// Lowest first, so that a layer's own are complete before those
		// above it take them.
		std::map<std::string, std::set<std::string>> sees;
		for (Layer& layer : table) {
			for (const std::string& under : below[layer.folder]) {
				layer.sees.insert(under);
				layer.sees.insert(sees[under].begin(), sees[under].end());
			}
			sees[layer.folder] = layer.sees;
		}
		return table;
	}();
	return layers;
}

struct Library {
	std::string_view name;
	// Header names; one that ends in '/' stands for the headers under it.
	std::vector<std::string_view> headers;
	std::vector<std::string_view> functions;
	std::vector<std::string_view> prefixes;  // of every function the library declares
	// The only folders that may use it.
	std::vector<std::string_view> folders;
};

// Only a display backend draws, and each with its own libraries: the
// terminal with terminfo, the window display (kit/window) with SDL2,
// cairo, Pango and the window systems' own libraries. The window
// benchmark's floor programs (bench/floors) are the libraries bare, with no
// kit, and so is the tests' other end of a drag and drop on X
// (tests/window/xdnd). The sound module (kit/sound) plays with SDL2's audio
// and reads sound files with libsndfile, with which the game kit's tests
// write them.
const std::vector<Library>& Libraries()
{
	static const std::vector<Library> libraries = {
		{"terminfo",
			{"term.h", "curses.h", "ncurses.h", "ncursesw/", "ncurses/", "termcap.h", "unctrl.h",
				"term_entry.h"},
			{"setupterm", "restartterm", "tigetstr", "tigetnum", "tigetflag", "tparm", "tiparm",
				"tputs", "putp", "tgetent", "tgetflag", "tgetnum", "tgetstr", "tgoto",
				"set_curterm", "del_curterm", "cur_term", "newterm", "initscr"},
			{}, {"kit/terminal"}},
		{"SDL", {"SDL.h", "SDL/", "SDL2/", "SDL3/"}, {}, {"SDL_"},
			{"kit/window", "kit/sound", "bench/floors"}},
		{"libsndfile", {"sndfile.h", "sndfile.hh"}, {}, {"sf_"}, {"kit/sound", "tests/kit/game"}},
		{"cairo", {"cairo.h", "cairo/"}, {}, {"cairo_"}, {"kit/window", "bench/floors"}},
		{"Pango", {"pango/"}, {}, {"pango_"}, {"kit/window", "bench/floors"}},
		{"X11", {"X11/"}, {"XOpenDisplay"}, {},
			{"kit/window", "bench/floors", "tests/window/xdnd"}},
		{"xcb", {"xcb/"}, {}, {"xcb_"}, {"kit/window"}},
		{"Wayland", {"wayland-client.h", "wayland-cursor.h", "wayland-egl.h"}, {}, {"wl_"},
			{"kit/window"}},
	};
	return libraries;
}

bool Under(std::string_view path, std::string_view folder)
{
	return path.size() > folder.size() && path.substr(0, folder.size()) == folder
		&& path[folder.size()] == '/';
}

const Layer* LayerOf(std::string_view path)
{
	for (const Layer& layer : Layers()) {
		if (Under(path, layer.folder))
			return &layer;
	}
	return nullptr;
}

bool IsHeader(const fs::path& path)
{
	static const std::set<std::string> extensions = {".h", ".hh", ".hpp", ".hxx", ".inl"};
	return extensions.count(path.extension().string()) != 0;
}

bool IsSource(const fs::path& path)
{
	static const std::set<std::string> extensions = {".c", ".cc", ".cpp", ".cxx"};
	return IsHeader(path) || extensions.count(path.extension().string()) != 0;
}

// Every source under the root, relative to it, in order. Hidden folders and
// build trees (those with a CMakeCache.txt) are not the project's sources.
std::vector<std::string> Sources(const fs::path& root)
{
	std::vector<std::string> files;
	fs::recursive_directory_iterator it(root, fs::directory_options::none);
	for (; it != fs::recursive_directory_iterator(); ++it) {
		const fs::directory_entry& entry = *it;
		if (entry.is_directory()) {
			const std::string name = entry.path().filename().string();
			if (name.starts_with(".") || fs::exists(entry.path() / "CMakeCache.txt"))
				it.disable_recursion_pending();
			continue;
		}
		if (entry.is_regular_file() && IsSource(entry.path()))
			files.push_back(entry.path().lexically_relative(root).generic_string());
	}
	std::sort(files.begin(), files.end());
	return files;
}

std::string Read(const fs::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

// The name a layer's header is included by: its path within the layer,
// where a layer's private folder is on the include path as well.
std::string IncludeName(std::string_view header, const Layer& layer)
{
	std::string_view name = header.substr(layer.folder.size() + 1);
	if (name.starts_with("private/"))
		name.remove_prefix(8);
	return std::string(name);
}

class Checker {
public:
	explicit Checker(const fs::path& root)
		: fRoot(root)
	{
		fReport.files = Sources(root);
		for (const std::string& file : fReport.files) {
			if (const Layer* layer = LayerOf(file); layer != nullptr && IsHeader(file))
				fHeaders[IncludeName(file, *layer)].push_back(file);
		}
	}

	LayerReport Run()
	{
		for (const std::string& file : fReport.files) {
			const SourceFacts facts = SourceScanner::Scan(Read(fRoot / file));
			const Layer* layer = LayerOf(file);
			if (layer == nullptr && Under(file, "kit"))
				_Add(file, 1,
					"belongs to no layer: the layer check's table places every kit folder");
			_CheckLibraries(file, facts);
			if (layer != nullptr) {
				for (const SourceInclude& include : facts.includes)
					_CheckInclude(file, *layer, include);
			}
		}
		return std::move(fReport);
	}

private:
	void _Add(const std::string& file, int line, std::string what)
	{
		fReport.violations.push_back(LayerViolation{file, line, std::move(what)});
	}

	static std::string Spelled(const SourceInclude& include)
	{
		return include.quoted ? "\"" + include.name + "\"" : "<" + include.name + ">";
	}

	static std::string Folders(const std::vector<std::string_view>& folders)
	{
		std::string text;
		for (std::string_view folder : folders)
			text += (text.empty() ? "" : " and ") + std::string(folder);
		return text;
	}

	static bool Allowed(const std::string& file, const Library& library)
	{
		return std::any_of(library.folders.begin(), library.folders.end(),
			[&](std::string_view folder) { return Under(file, folder); });
	}

	void _CheckLibraries(const std::string& file, const SourceFacts& facts)
	{
		for (const Library& library : Libraries()) {
			if (Allowed(file, library))
				continue;
			const std::string rule = "), which only " + Folders(library.folders) + " may use";
			for (const SourceInclude& include : facts.includes) {
				const bool matches = std::any_of(
					library.headers.begin(), library.headers.end(), [&](std::string_view header) {
						return header.ends_with('/') ? include.name.starts_with(header)
													 : include.name == header;
					});
				if (matches)
					_Add(file, include.line,
						"includes " + Spelled(include) + " (" + std::string(library.name) + rule);
			}
			std::set<std::string> reported;
			for (const SourceName& name : facts.names) {
				const bool matches
					= std::find(library.functions.begin(), library.functions.end(), name.name)
						!= library.functions.end()
					|| std::any_of(library.prefixes.begin(), library.prefixes.end(),
						[&](std::string_view prefix) { return name.name.starts_with(prefix); });
				if (matches && reported.insert(name.name).second)
					_Add(file, name.line,
						"calls " + name.name + " (" + std::string(library.name) + rule);
			}
		}
	}

	// The project's header an include names, if it names one.
	std::optional<std::string> _Resolve(
		const std::string& file, const SourceInclude& include, std::string* ambiguity) const
	{
		if (include.quoted) {
			// Beside the including file first, as the compiler looks.
			const fs::path beside
				= (fs::path(file).parent_path() / include.name).lexically_normal();
			if (fs::is_regular_file(fRoot / beside) && LayerOf(beside.generic_string()) != nullptr)
				return beside.generic_string();
		}
		auto found = fHeaders.find(include.name);
		if (found == fHeaders.end())
			return std::nullopt;
		if (found->second.size() > 1) {
			for (const std::string& header : found->second)
				*ambiguity += (ambiguity->empty() ? "" : ", ") + header;
			return std::nullopt;
		}
		return found->second.front();
	}

	void _CheckInclude(const std::string& file, const Layer& layer, const SourceInclude& include)
	{
		std::string ambiguity;
		const std::optional<std::string> header = _Resolve(file, include, &ambiguity);
		if (!ambiguity.empty()) {
			_Add(file, include.line,
				"includes " + Spelled(include)
					+ ", which names more than one of the project's headers: " + ambiguity);
			return;
		}
		if (!header)
			return;  // not the project's
		const Layer& target = *LayerOf(*header);
		if (&target == &layer)
			return;
		const std::string where = "includes " + Spelled(include) + " (" + *header + ")";
		if (layer.program && !target.program) {
			const bool isPublic = target.platformApi
				&& fs::path(*header).parent_path().generic_string() == target.folder;
			if (!isPublic)
				_Add(file, include.line,
					where
						+ ", which is the kit's own: program code uses only the kit's public "
						  "headers");
			return;
		}
		if (layer.sees.count(target.folder) != 0)
			return;
		// A layer that sees this one is above it; one that neither sees
		// nor is seen stands beside it.
		const char* side
			= target.sees.count(layer.folder) != 0 ? ", a layer above " : ", a layer beside ";
		_Add(file, include.line, where + " from " + target.folder + side + layer.folder);
	}

	fs::path fRoot;
	LayerReport fReport;
	std::map<std::string, std::vector<std::string>> fHeaders;  // by include name
};

}  // namespace

std::string LayerViolation::ToString() const
{
	return file + ":" + std::to_string(line) + ": " + what;
}

LayerReport LayerCheck::Check(const fs::path& root)
{
	return Checker(root).Run();
}
