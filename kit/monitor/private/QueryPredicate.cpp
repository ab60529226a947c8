/*
 * Turns the text of a query into a tree of comparisons and evaluates it against one node at a
 * time. Parse() runs the recursive descent parser, which appends nodes to a vector and links them
 * by index, and keeps the result only if the whole text was consumed. Matches() walks that tree
 * from fRoot and asks the caller's lookup for each attribute it reaches. MatchesEntry() supplies a
 * lookup that answers from the name, the stat record or an extended attribute, whose typed bytes
 * become either text or a number. That type, not the way the predicate was written, decides how
 * the two sides are compared.
 */
#include "QueryPredicate.h"

#include <TypeConstants.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace BPrivate {

namespace {

// What ends an unquoted word. Characters such as '*', '.', '-' and ':' are not listed, so
// name==*.cpp and size>-5 need no quotes.
bool IsWordCharacter(char c)
{
	return !isspace(static_cast<unsigned char>(c)) && strchr("()&|!=<>\"'%", c) == nullptr
		&& c != '\0';
}

// The number must be the whole text: "12" gives 12, "12abc" nothing. errno is cleared first
// because strtold reports a value out of range only there.
std::optional<long double> Number(const std::string& text)
{
	if (text.empty())
		return std::nullopt;
	errno = 0;
	char* end = nullptr;
	const long double value = strtold(text.c_str(), &end);
	if (errno != 0 || end == text.c_str() || *end != '\0')
		return std::nullopt;
	return value;
}

// An attribute as it is stored (Node.h): a type code, most significant
// byte first, then the data in the host's order.
std::optional<QueryPredicate::Value> StoredValue(const std::string& stored)
{
	QueryPredicate::Value value;
	if (stored.size() < 4) {
		value.text = stored;
		return value;
	}
	uint32 type = 0;
	// The bytes T, I, M, E in that order build the 'TIME' of the switch below.
	for (int i = 0; i < 4; i++)
		type = (type << 8) | static_cast<unsigned char>(stored[size_t(i)]);
	const char* data = stored.data() + 4;
	const size_t size = stored.size() - 4;
	auto number = [&](auto sample) -> std::optional<QueryPredicate::Value> {
		if (size != sizeof sample)
			return std::nullopt;
		// Copied rather than cast, since data starts four bytes into the string and may not be
		// aligned for the type.
		memcpy(&sample, data, sizeof sample);
		value.isText = false;
		value.number = (long double)sample;
		return value;
	};
	switch (type) {
		case B_STRING_TYPE:
		case B_MIME_STRING_TYPE:
			// Cut at the first NUL, so a terminator stored with the string takes no part in
			// comparisons.
			value.text.assign(data, strnlen(data, size));
			return value;
		// A bool compares as the number in its byte: a predicate has to write 1, since "true"
		// parses as no number.
		case B_BOOL_TYPE:
		case B_INT8_TYPE:
			return number(int8());
		case B_UINT8_TYPE:
			return number(uint8());
		case B_INT16_TYPE:
			return number(int16());
		case B_UINT16_TYPE:
			return number(uint16());
		case B_INT32_TYPE:
			return number(int32());
		case B_UINT32_TYPE:
			return number(uint32());
		case 'TIME':
		case B_INT64_TYPE:
			return number(int64());
		case B_UINT64_TYPE:
			return number(uint64());
		case B_FLOAT_TYPE:
			return number(float());
		case B_DOUBLE_TYPE:
			return number(double());
		default:
			return std::nullopt;  // not comparable
	}
}

}  // namespace

// Recursive descent over the text, one token of lookahead.
class QueryPredicate::Parser {
public:
	Parser(const std::string& text, std::vector<Node>& nodes)
		: fText(text),
		  fNodes(nodes)
	{
	}

	// The root node, or -1 for a malformed text.
	int Parse()
	{
		const int root = _Or(0);
		_SkipSpace();
		// Text left over is refused: "a==1 b" yields a good root but stops before b.
		return fFailed || fAt != fText.size() ? -1 : root;
	}

private:
	void _SkipSpace()
	{
		while (fAt < fText.size() && isspace(static_cast<unsigned char>(fText[fAt])))
			fAt++;
	}

	bool _Take(const char* token)
	{
		_SkipSpace();
		const size_t length = strlen(token);
		if (fText.compare(fAt, length, token) != 0)
			return false;
		fAt += length;
		return true;
	}

	// The flag is what counts. A caller may still store the -1 as a child or return another index,
	// and Parse() refuses the tree all the same.
	int _Fail()
	{
		fFailed = true;
		return -1;
	}

	int _Add(Kind kind, int left, int right = -1)
	{
		Node node;
		node.kind = kind;
		node.left = left;
		node.right = right;
		return _Add(std::move(node));
	}

	// Links are indices because push_back may move the nodes. Children are added before their
	// parent, so the root is last.
	int _Add(Node node)
	{
		fNodes.push_back(std::move(node));
		return int(fNodes.size()) - 1;
	}

	// Calling _And for each operand makes && bind tighter: "a==1 || b==2 && c==3" becomes a or (b
	// and c).
	int _Or(int depth)
	{
		int left = _And(depth);
		while (!fFailed && _Take("||")) {
			const int right = _And(depth);
			left = _Add(Kind::kOr, left, right);
		}
		return left;
	}

	int _And(int depth)
	{
		int left = _Unary(depth);
		while (!fFailed && _Take("&&")) {
			const int right = _Unary(depth);
			left = _Add(Kind::kAnd, left, right);
		}
		return left;
	}

	int _Unary(int depth)
	{
		// Each '!' and each '(' adds one to the depth, so 63 of them around a comparison pass and
		// 64 are refused.
		if (fFailed || depth >= kMaxDepth)
			return _Fail();
		_SkipSpace();
		// A '!' followed by '=' is left alone here, as it can't begin an operand.
		if (fAt + 1 < fText.size() && fText[fAt] == '!' && fText[fAt + 1] != '=') {
			fAt++;
			const int operand = _Unary(depth + 1);
			return _Add(Kind::kNot, operand);
		}
		if (_Take("(")) {
			const int inner = _Or(depth + 1);
			if (!_Take(")"))
				return _Fail();
			return inner;
		}
		return _Comparison();
	}

	int _Comparison()
	{
		Node node;
		node.kind = Kind::kCompare;
		_SkipSpace();
		node.attribute = _Word();
		if (node.attribute.empty())
			return _Fail();
		// Tried in order, so "<=" and ">=" must come before "<" and ">"; otherwise "<=" would be
		// taken as "<" with the '=' left for the value.
		static const std::pair<const char*, Op> kOps[]
			= {{"==", Op::kEqual}, {"!=", Op::kNotEqual}, {"<=", Op::kLessEqual},
				{">=", Op::kGreaterEqual}, {"<", Op::kLess}, {">", Op::kGreater}};
		bool found = false;
		for (const auto& [token, op] : kOps) {
			if (_Take(token)) {
				node.op = op;
				found = true;
				break;
			}
		}
		if (!found || !_Value(&node))
			return _Fail();
		return _Add(std::move(node));
	}

	std::string _Word()
	{
		const size_t start = fAt;
		while (fAt < fText.size() && IsWordCharacter(fText[fAt]))
			fAt++;
		return fText.substr(start, fAt - start);
	}

	bool _Value(Node* node)
	{
		_SkipSpace();
		if (fAt >= fText.size())
			return false;
		const char first = fText[fAt];
		if (first == '"' || first == '\'') {
			fAt++;
			while (fAt < fText.size() && fText[fAt] != first) {
				// With double quotes around it, a\*b gives the pattern a\*b and the text a*b,
				// while a\"b gives a"b for both.
				if (fText[fAt] == '\\' && fAt + 1 < fText.size()) {
					// An escaped quote is the quote itself, in the pattern too;
					// any other escape stays for the pattern matcher.
					if (fText[fAt + 1] != first)
						node->pattern += '\\';
					node->pattern += fText[fAt + 1];
					node->text += fText[fAt + 1];
					fAt += 2;
					continue;
				}
				node->pattern += fText[fAt];
				node->text += fText[fAt];
				fAt++;
			}
			if (fAt >= fText.size())
				return false;  // unterminated
			fAt++;
			// Quotes don't make a value text only: size > "1000" still compares numbers.
			node->number = Number(node->text);
			return true;
		}
		if (first == '%') {
			const size_t end = fText.find('%', fAt + 1);
			if (end == std::string::npos)
				return false;
			// Resolved once, while parsing: "today" stays the day of the parse however long the
			// predicate is used.
			node->number = ParseDate(fText.substr(fAt + 1, end - fAt - 1));
			fAt = end + 1;
			if (!node->number)
				return false;
			node->text = node->pattern = std::to_string((long long)*node->number);
			return true;
		}
		node->text = node->pattern = _Word();
		node->number = Number(node->text);
		return !node->text.empty();
	}

	const std::string& fText;
	std::vector<Node>& fNodes;
	size_t fAt = 0;
	bool fFailed = false;
};

status_t QueryPredicate::Parse(const std::string& text)
{
	std::vector<Node> nodes;
	const int root = Parser(text, nodes).Parse();
	if (root < 0)
		return B_BAD_VALUE;
	// Replaced only on success, so a refused text leaves the former predicate in force.
	fNodes = std::move(nodes);
	fRoot = root;
	return B_OK;
}

bool QueryPredicate::Matches(const Lookup& lookup) const
{
	return fRoot >= 0 && _Matches(fRoot, lookup);
}

bool QueryPredicate::MatchesEntry(
	const char* name, const std::string& path, const struct stat& info) const
{
	return Matches([&](const std::string& attribute) -> std::optional<QueryPredicate::Value> {
		QueryPredicate::Value value;
		// These built-in names are tested first and hide extended attributes called the same.
		if (attribute == "name") {
			value.text = name;
			return value;
		}
		value.isText = false;
		if (attribute == "size") {
			value.number = (long double)info.st_size;
			return value;
		}
		if (attribute == "last_modified") {
			value.number = (long double)info.st_mtime;
			return value;
		}
		if (attribute == "created") {
			value.number = (long double)info.st_ctime;
			return value;
		}
		std::string stored(256, '\0');
		const std::string full = "user." + attribute;
		ssize_t size = lgetxattr(path.c_str(), full.c_str(), stored.data(), stored.size());
		// Most attributes should fit the small buffer; the retry uses 64 KiB, the largest value
		// Linux allows.
		if (size < 0 && errno == ERANGE) {
			stored.resize(65536);
			size = lgetxattr(path.c_str(), full.c_str(), stored.data(), stored.size());
		}
		if (size < 0)
			return std::nullopt;
		stored.resize(size_t(size));
		return StoredValue(stored);
	});
}

bool QueryPredicate::_Matches(int index, const Lookup& lookup) const
{
	const Node& node = fNodes[size_t(index)];
	switch (node.kind) {
		case Kind::kAnd:
			// The right side is skipped once the left decides, so a cheap test written first can
			// save reading an attribute.
			return _Matches(node.left, lookup) && _Matches(node.right, lookup);
		case Kind::kOr:
			return _Matches(node.left, lookup) || _Matches(node.right, lookup);
		case Kind::kNot:
			return !_Matches(node.left, lookup);
		case Kind::kCompare: {
			const std::optional<Value> value = lookup(node.attribute);
			// A missing attribute fails a != 1 as well as a == 1, yet !(a == 1) matches.
			return value && _Compare(node, *value);
		}
	}
	return false;
}

bool QueryPredicate::_Compare(const Node& node, const Value& value)
{
	int order;
	if (value.isText) {
		if (node.op == Op::kEqual || node.op == Op::kNotEqual) {
			const bool same = fnmatch(node.pattern.c_str(), value.text.c_str(), 0) == 0;
			return same == (node.op == Op::kEqual);
		}
		// Ordering compares characters, not magnitude: as text, "10" comes before "9".
		order = value.text.compare(node.text);
	} else {
		// A number against a value that is no number matches nothing.
		if (!node.number)
			return false;
		order = value.number < *node.number ? -1 : value.number > *node.number ? 1 : 0;
	}
	switch (node.op) {
		case Op::kEqual:
			return order == 0;
		case Op::kNotEqual:
			return order != 0;
		case Op::kLess:
			return order < 0;
		case Op::kLessEqual:
			return order <= 0;
		case Op::kGreater:
			return order > 0;
		case Op::kGreaterEqual:
			return order >= 0;
	}
	return false;
}

std::optional<long double> QueryPredicate::ParseDate(const std::string& text)
{
	// Tried before the date forms, so "2024" means 2024 seconds after 1970, not a year.
	if (std::optional<long double> seconds = Number(text))
		return seconds;
	const time_t now = time(nullptr);
	struct tm local;
	localtime_r(&now, &local);
	if (text == "now")
		return (long double)now;
	struct tm day = local;
	day.tm_hour = day.tm_min = day.tm_sec = 0;
	// Lets mktime work out whether daylight saving applies on that day, which may differ from now.
	day.tm_isdst = -1;
	if (text == "today" || text == "yesterday" || text == "tomorrow") {
		// The day may become 0 or 32; mktime carries it into the neighbouring month.
		day.tm_mday += text == "yesterday" ? -1 : text == "tomorrow" ? 1 : 0;
		return (long double)mktime(&day);
	}
	struct tm written {};
	int used = 0;
	if (sscanf(text.c_str(), "%4d-%2d-%2d%n", &written.tm_year, &written.tm_mon, &written.tm_mday,
			&used)
		!= 3)
		return std::nullopt;
	int hours = 0, minutes = 0, seconds = 0;
	const char* rest = text.c_str() + used;
	if (*rest != '\0') {
		int more = 0;
		// The second %n overwrites the first only if seconds were read. " 12:30" ends at 6 and "
		// 12:30:45" at 9; " 12:30:x" stays at 6, where the ':' gets it refused.
		const int fields
			= sscanf(rest, " %2d:%2d%n:%2d%n", &hours, &minutes, &more, &seconds, &more);
		if (fields < 2 || rest[more] != '\0')
			return std::nullopt;
	}
	if (written.tm_mon < 1 || written.tm_mon > 12 || written.tm_mday < 1 || written.tm_mday > 31
		|| hours > 23 || minutes > 59 || seconds > 60)
		return std::nullopt;
	// struct tm counts years from 1900 and months from 0, so 2024-01 becomes 124 and 0.
	written.tm_year -= 1900;
	written.tm_mon -= 1;
	written.tm_hour = hours;
	written.tm_min = minutes;
	written.tm_sec = seconds;
	written.tm_isdst = -1;
	return (long double)mktime(&written);
}

}  // namespace BPrivate
