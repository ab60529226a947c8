#pragma once
// UriList: the text/uri-list that desktop programs drag files as (a URI a
// line, CR LF between them, lines starting with '#' comments), read into
// the paths of local files and written from them.
//
// Only file URIs of this machine are files here: "file:///path",
// "file://localhost/path" or "file://HOST/path" with this machine's host
// name. Each other line is kept with the reason it is not taken, so that
// the caller can say what it left out.
#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

class UriList {
public:
	struct Refused {
		std::string uri;
		std::string reason;
	};
	struct Paths {
		std::vector<std::string> paths;
		std::vector<Refused> refused;
	};

	// host: this machine's name, which a file URI may name.
	static Paths Read(std::string_view text, std::string_view host);
	// The list for the paths (absolute ones), each encoded as a file URI.
	static std::string Write(const std::vector<std::string>& paths);
};

}  // namespace BPrivate
