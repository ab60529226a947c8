#pragma once
// A query's predicate, parsed: comparisons of an attribute with a value
// ("name == \"*.cpp\"", "size > 1000", "last_modified >= %2024-01-31%"),
// joined with &&, || and !, grouped in parentheses. A string compared with
// == or != is a pattern (*, ?, [...], with \ to take the next character as
// it is); the ordering operators compare text or numbers. A node that lacks
// the attribute matches no comparison of it.
//
// The text is untrusted: anything that is not a whole predicate is
// refused, and nesting deeper than kMaxDepth too, so that neither parsing
// nor matching can run out of stack.
#include <SupportDefs.h>

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace BPrivate {

class QueryPredicate {
public:
	static constexpr int kMaxDepth = 64;

	// An attribute's value as a comparison sees it.
	struct Value {
		bool isText = true;
		std::string text;
		long double number = 0;
	};
	using Lookup = std::function<std::optional<Value>(const std::string& attribute)>;

	// B_BAD_VALUE for text that is not a predicate.
	status_t Parse(const std::string& text);
	bool Matches(const Lookup& lookup) const;
	// For an entry of the file system: its name, its record ("size",
	// "last_modified", "created") and the kit's attributes of the node at
	// the host path (a link's own).
	bool MatchesEntry(const char* name, const std::string& path, const struct stat& info) const;

	// "%...%" in a predicate: a number of seconds since 1970, "now",
	// "today", "yesterday", "tomorrow" (local midnight) or a local
	// "YYYY-MM-DD" with "HH:MM" or "HH:MM:SS" after it; nothing otherwise.
	static std::optional<long double> ParseDate(const std::string& text);

private:
	enum class Kind { kAnd, kOr, kNot, kCompare };
	enum class Op { kEqual, kNotEqual, kLess, kLessEqual, kGreater, kGreaterEqual };
	struct Node {
		Kind kind = Kind::kCompare;
		int left = -1;
		int right = -1;
		Op op = Op::kEqual;
		std::string attribute;
		std::string pattern;  // as written, escapes kept (for patterns)
		std::string text;     // unescaped
		std::optional<long double> number;
	};
	class Parser;

	bool _Matches(int node, const Lookup& lookup) const;
	static bool _Compare(const Node& node, const Value& value);

	std::vector<Node> fNodes;
	int fRoot = -1;
};

}  // namespace BPrivate
