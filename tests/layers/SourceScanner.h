#pragma once
// SourceScanner: what a C++ source file pulls in, as far as the layer check
// needs to know: the headers it includes and the names its code uses.
// Comments and the contents of string and character literals are skipped,
// so text that only talks about a library, or a generator's output that
// holds an #include line, does not count as using it.
#include <string>
#include <string_view>
#include <vector>

struct SourceInclude {
	int line;
	std::string name;  // as written between the quotes or brackets
	bool quoted;
};

struct SourceName {
	int line;
	std::string name;
};

struct SourceFacts {
	std::vector<SourceInclude> includes;
	std::vector<SourceName> names;  // identifiers in code, in order
};

class SourceScanner {
public:
	static SourceFacts Scan(std::string_view text);
};
