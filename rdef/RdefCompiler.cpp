/*
 * Turns the text of resource definitions into resources in a BResources, in two passes. Tokens()
 * cuts the whole text into a list that ends with an End token, and Parser walks that list by
 * recursive descent, with Peek(), Accept() and Next() sharing one position. A resource statement
 * builds a Data, which is stored only after its closing ';' has been read, so resources stored
 * before an error stay in place. Enum statements fill a table of names that later integers can
 * use. Mistakes in the text are thrown as a Failure, which Compile() turns into the message for
 * Error().
 */
#include "RdefCompiler.h"

#include <AppFileInfo.h>
#include <Message.h>
#include <Roster.h>
#include <TypeConstants.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

struct Failure {
	int line;
	std::string message;
};

// Character constants come out as Integer and hex strings as decoded bytes, so the parser never
// sees the original spelling. Keywords, true and false are plain Name tokens.
enum class Kind { End, Name, Integer, Float, String, Hex, TypeCode, Punct };

struct Token {
	Kind kind;
	std::string text;  // names, strings, hex bytes, punctuation
	// Also holds the packed characters of a TypeCode.
	int64 integer = 0;
	double real = 0;
	int line;
};

std::string Describe(const Token& token)
{
	switch (token.kind) {
		case Kind::End:
			return "the end of the file";
		case Kind::String:
			return "a string";
		case Kind::Hex:
			return "a hex string";
		case Kind::Integer:
		case Kind::Float:
			return "a number";
		case Kind::TypeCode:
			return "a type code";
		default:
			return "'" + token.text + "'";
	}
}

// The -1 lets callers check and convert with one function: 'b' gives 11, 'g' gives -1.
int HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

std::vector<Token> Tokens(const std::string& text)
{
	std::vector<Token> tokens;
	int line = 1;
	size_t at = 0;
	// Captures `line` by reference, so the error carries the line reached when it is called, not
	// the one where it was defined.
	auto fail = [&](const std::string& message) { throw Failure{line, message}; };
	// A quoted text from `at` (at the opening quote), with C escapes.
	auto quoted = [&](char quote) {
		std::string value;
		int start = line;
		for (at++;; at++) {
			if (at >= text.size() || text[at] == '\n')
				throw Failure{start,
					std::string("a ") + (quote == '"' ? "string" : "character constant")
						+ " is not closed"};
			char c = text[at];
			if (c == quote)
				break;
			if (c != '\\') {
				value += c;
				continue;
			}
			// A backslash as the last character leaves `at` at the end, where the loop's own check
			// reports the unclosed text.
			if (++at >= text.size())
				continue;
			switch (c = text[at]) {
				case 'n':
					value += '\n';
					break;
				case 't':
					value += '\t';
					break;
				case 'r':
					value += '\r';
					break;
				// Takes a single digit, not an octal number: "\012" is a null followed by "12".
				case '0':
					value += '\0';
					break;
				case 'x': {
					// `at` is on the x here, and a digit beyond the end of the text counts as
					// invalid. For \x41 the value is 4 * 16 + 1 = 65, an 'A'; moving on by 2 then
					// leaves `at` on the last digit, which the loop steps over.
					int high = at + 1 < text.size() ? HexDigit(text[at + 1]) : -1;
					int low = at + 2 < text.size() ? HexDigit(text[at + 2]) : -1;
					if (high < 0 || low < 0)
						fail("\\x needs two hex digits");
					value += char(high * 16 + low);
					at += 2;
					break;
				}
				default:
					value += c;
			}
		}
		at++;
		return value;
	};
	while (true) {
		while (at < text.size()) {
			if (text[at] == '\n') {
				line++;
				at++;
			} else if (isspace(static_cast<unsigned char>(text[at]))) {
				at++;
			} else if (text.compare(at, 2, "//") == 0) {
				// Stops on the newline rather than after it, so that the next round counts the
				// line.
				at = text.find('\n', at);
				if (at == std::string::npos)
					at = text.size();
			} else if (text.compare(at, 2, "/*") == 0) {
				size_t end = text.find("*/", at + 2);
				if (end == std::string::npos)
					fail("a comment is not closed");
				for (size_t i = at; i < end; i++)
					line += text[i] == '\n';
				at = end + 2;
			} else {
				break;
			}
		}
		// Reaching the end pushes this token unchanged as End. The parser relies on the list never
		// being empty and on this last token to stop at.
		Token token{Kind::End, "", 0, 0, line};
		if (at >= text.size()) {
			tokens.push_back(token);
			return tokens;
		}
		char c = text[at];
		if (isalpha(static_cast<unsigned char>(c)) || c == '_') {
			size_t end = at;
			while (end < text.size()
				&& (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
				end++;
			token.kind = Kind::Name;
			token.text = text.substr(at, end - at);
			at = end;
		} else if (isdigit(static_cast<unsigned char>(c))) {
			size_t end = at;
			// Letters are taken along with the digits so that "12ab" is reported as one bad number
			// instead of being read as 12 and a name.
			while (end < text.size()
				&& (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '.'))
				end++;
			std::string number = text.substr(at, end - at);
			char* rest = nullptr;
			// Must be known before looking for an exponent, as the E in 0x1E is a digit.
			bool hex = number.size() > 2 && (number[1] == 'x' || number[1] == 'X');
			if (!hex && number.find_first_of(".eE") != std::string::npos) {
				token.kind = Kind::Float;
				token.real = strtod(number.c_str(), &rest);
			} else {
				token.kind = Kind::Integer;
				// Base 0 takes the C prefixes: 0x10 is 16 and 010 is 8. Reading unsigned lets the
				// upper half of the uint64 range through; it wraps to a negative int64 with the
				// same bits, so 0xFFFFFFFFFFFFFFFF becomes -1.
				token.integer = int64(strtoull(number.c_str(), &rest, 0));
			}
			if (*rest != '\0')
				fail("'" + number + "' is not a number");
			at = end;
		} else if (c == '"') {
			token.kind = Kind::String;
			token.text = quoted('"');
		} else if (c == '$' && at + 1 < text.size() && text[at + 1] == '"') {
			at++;
			std::string digits = quoted('"');
			std::string bytes;
			std::string clean;
			// White space may separate the digits anywhere, even within a pair, because pairs are
			// formed only from the cleaned text.
			for (char d : digits) {
				if (isspace(static_cast<unsigned char>(d)))
					continue;
				if (HexDigit(d) < 0)
					fail(std::string("'") + d + "' in a hex string is no hex digit");
				clean += d;
			}
			if (clean.size() % 2 != 0)
				fail("a hex string has an odd number of digits");
			for (size_t i = 0; i < clean.size(); i += 2)
				bytes += char(HexDigit(clean[i]) * 16 + HexDigit(clean[i + 1]));
			token.kind = Kind::Hex;
			token.text = bytes;
		} else if (c == '\'' || (c == '#' && at + 1 < text.size() && text[at + 1] == '\'')) {
			bool typeCode = c == '#';
			at += typeCode;
			std::string chars = quoted('\'');
			if (chars.empty() || chars.size() > 4)
				fail("a character constant has one to four characters");
			// The first character ends up in the highest byte used: 'AB' is 0x41 << 8 | 0x42 =
			// 16706. The cast to uint8 keeps a character above 127 from setting the higher bits by
			// sign extension.
			for (char d : chars)
				token.integer = token.integer << 8 | uint8(d);
			if (typeCode && chars.size() != 4)
				fail("a type code has four characters");
			token.kind = typeCode ? Kind::TypeCode : Kind::Integer;
		} else if (strchr("(){},;=|-", c) != nullptr) {
			token.kind = Kind::Punct;
			token.text = std::string(1, c);
			at++;
		} else {
			fail(std::string("'") + c + "' is not understood here");
		}
		tokens.push_back(token);
	}
}

// A resource's data before it is stored.
struct Data {
	type_code type = B_RAW_TYPE;
	std::string bytes;
};

// Copies the value's memory as it stands, in the machine's byte order, so T must be a plain type
// without pointers to other data.
template <typename T>
std::string Bytes(T value)
{
	return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

const std::map<std::string, int64>& PlatformConstants()
{
	static const std::map<std::string, int64> constants = {
		{"B_SINGLE_LAUNCH", B_SINGLE_LAUNCH},
		{"B_MULTIPLE_LAUNCH", B_MULTIPLE_LAUNCH},
		{"B_EXCLUSIVE_LAUNCH", B_EXCLUSIVE_LAUNCH},
		{"B_BACKGROUND_APP", B_BACKGROUND_APP},
		{"B_ARGV_ONLY", B_ARGV_ONLY},
		{"B_APPV_DEVELOPMENT", B_DEVELOPMENT_VERSION},
		{"B_APPV_ALPHA", B_ALPHA_VERSION},
		{"B_APPV_BETA", B_BETA_VERSION},
		{"B_APPV_GAMMA", B_GAMMA_VERSION},
		{"B_APPV_GOLDEN_MASTER", B_GOLDEN_MASTER_VERSION},
		{"B_APPV_FINAL", B_FINAL_VERSION},
	};
	return constants;
}

// Needs a token list that ends with End, and keeps a reference to `into`, which must outlive it.
class Parser {
public:
	Parser(std::vector<Token> tokens, BResources& into)
		: fTokens(std::move(tokens)),
		  fInto(into)
	{
	}

	void File()
	{
		while (Peek().kind != Kind::End) {
			if (Accept("enum"))
				Enum();
			else if (Accept("resource"))
				Resource();
			else
				Fail("expected 'resource' or 'enum', not " + Describe(Peek()));
		}
	}

private:
	const Token& Peek() const { return fTokens[fAt]; }
	// Stays on the End token once there, so reading on after the end yields End again instead of
	// running off the list.
	Token Next() { return fTokens[fAt < fTokens.size() - 1 ? fAt++ : fAt]; }
	// Reports the line of the token not yet consumed. Code that has already taken the wrong token
	// with Next() throws a Failure with that token's line instead.
	[[noreturn]] void Fail(const std::string& message) const
	{
		throw Failure{Peek().line, message};
	}

	bool Accept(const char* text)
	{
		// The kind is checked as well as the text, so a quoted "enum" is not mistaken for the
		// keyword.
		if ((Peek().kind == Kind::Name || Peek().kind == Kind::Punct) && Peek().text == text) {
			fAt++;
			return true;
		}
		return false;
	}

	void Expect(const char* text, const char* where)
	{
		if (!Accept(text))
			Fail(std::string("expected '") + text + "' " + where + ", not " + Describe(Peek()));
	}

	void Enum()
	{
		Expect("{", "after 'enum'");
		int64 value = 0;
		while (!Accept("}")) {
			if (Peek().kind != Kind::Name)
				Fail("expected a name in the enum, not " + Describe(Peek()));
			std::string name = Next().text;
			if (Accept("="))
				value = Integer();
			// Stored at once, so later entries of the same enum can use the name, and a repeated
			// name takes its newest value. In { A = 5, B, C = 1, D } the values are 5, 6, 1 and 2.
			fConstants[name] = value++;
			if (!Accept(",") && Peek().text != "}")
				Fail("expected ',' or '}' in the enum, not " + Describe(Peek()));
		}
		Expect(";", "after the enum");
	}

	int64 IntegerTerm()
	{
		// Minus applies to the one term after it, so -1 | 2 is (-1) | 2. Parentheses take a whole
		// expression.
		if (Accept("-"))
			return -IntegerTerm();
		if (Accept("(")) {
			int64 value = Integer();
			Expect(")", "after the value");
			return value;
		}
		Token token = Next();
		if (token.kind == Kind::Integer)
			return token.integer;
		if (token.kind == Kind::Name) {
			// Names from enum statements are looked up first and so hide platform constants of the
			// same name.
			if (auto found = fConstants.find(token.text); found != fConstants.end())
				return found->second;
			if (auto found = PlatformConstants().find(token.text);
				found != PlatformConstants().end())
				return found->second;
			throw Failure{token.line, "'" + token.text + "' is not defined"};
		}
		throw Failure{token.line, "expected a number, not " + Describe(token)};
	}

	int64 Integer()
	{
		int64 value = IntegerTerm();
		while (Accept("|"))
			value |= IntegerTerm();
		return value;
	}

	// Returns an empty text when no string is next, without an error; a caller that needs a string
	// has to check.
	std::string Strings()
	{
		std::string value;
		while (Peek().kind == Kind::String)
			value += Next().text;
		return value;
	}

	// Decides from the next token alone and consumes nothing. An unknown name counts as an
	// integer, so that IntegerTerm() can report it as not defined.
	bool IsInteger() const
	{
		const Token& token = Peek();
		return token.kind == Kind::Integer || (token.kind == Kind::Punct && token.text == "-")
			|| (token.kind == Kind::Name && token.text != "true" && token.text != "false"
				&& token.text != "array" && token.text != "message" && !TypeName(token.text));
	}

	static bool TypeName(const std::string& name)
	{
		static const char* names[] = {"int8", "uint8", "int16", "uint16", "int32", "uint32",
			"int64", "uint64", "float", "double", "bool", "string"};
		for (const char* known : names) {
			if (name == known)
				return true;
		}
		return false;
	}

	double Real()
	{
		bool negative = Accept("-");
		Token token = Next();
		if (token.kind != Kind::Float && token.kind != Kind::Integer)
			throw Failure{token.line, "expected a number, not " + Describe(token)};
		double value = token.kind == Kind::Float ? token.real : double(token.integer);
		return negative ? -value : value;
	}

	// A value of a type named before it.
	Data Typed(const std::string& name)
	{
		// Kept now because the value's tokens are consumed before the range check can fail.
		int line = Peek().line;
		if (name == "string")
			return {B_STRING_TYPE, Strings() + '\0'};
		if (name == "float")
			return {B_FLOAT_TYPE, Bytes(float(Real()))};
		if (name == "double")
			return {B_DOUBLE_TYPE, Bytes(Real())};
		if (name == "bool") {
			if (Accept("true"))
				return {B_BOOL_TYPE, Bytes(uint8(1))};
			if (Accept("false"))
				return {B_BOOL_TYPE, Bytes(uint8(0))};
			Fail("expected true or false, not " + Describe(Peek()));
		}
		int64 value = Integer();
		struct Size {
			const char* name;
			type_code type;
			int bytes;
			bool isSigned;
		} sizes[] = {
			{"int8", B_INT8_TYPE, 1, true},
			{"uint8", B_UINT8_TYPE, 1, false},
			{"int16", B_INT16_TYPE, 2, true},
			{"uint16", B_UINT16_TYPE, 2, false},
			{"int32", B_INT32_TYPE, 4, true},
			{"uint32", B_UINT32_TYPE, 4, false},
			{"int64", B_INT64_TYPE, 8, true},
			{"uint64", B_UINT64_TYPE, 8, false},
		};
		for (const Size& size : sizes) {
			if (name != size.name)
				continue;
			// Worked for one byte: int8 takes -128 to 127, uint8 takes 0 to 255, and a negative
			// uint8 may go down to -128, so -1 is stored as 0xFF. The 8-byte types need no check,
			// as the value already has their width.
			if (size.bytes < 8) {
				int64 low = size.isSigned ? -(int64(1) << (size.bytes * 8 - 1)) : 0;
				int64 high = size.isSigned ? (int64(1) << (size.bytes * 8 - 1)) - 1
										   : (int64(1) << (size.bytes * 8)) - 1;
				// Unsigned values may also be written as their signed twins.
				if (!size.isSigned && value < 0)
					low = -(int64(1) << (size.bytes * 8 - 1));
				if (value < low || value > high)
					throw Failure{line, std::to_string(value) + " does not fit in " + name};
			}
			// Takes the first bytes of the int64, which are its low ones on a little-endian
			// machine: 258 as int16 gives 02 01.
			return {
				size.type, std::string(reinterpret_cast<const char*>(&value), size_t(size.bytes))};
		}
		Fail("'" + name + "' is no type");
	}

	Data Value()
	{
		// The reference stays good while parsing goes on, because the token list is not changed
		// after construction.
		const Token& token = Peek();
		if (token.kind == Kind::String)
			return {B_STRING_TYPE, Strings() + '\0'};
		if (token.kind == Kind::Hex) {
			std::string bytes;
			while (Peek().kind == Kind::Hex)
				bytes += Next().text;
			return {B_RAW_TYPE, bytes};
		}
		// Nothing is consumed here, since Typed() reads the number itself; a type name, in
		// contrast, is taken first.
		if (token.kind == Kind::Float)
			return Typed("float");
		if (token.kind == Kind::Name && (token.text == "true" || token.text == "false"))
			return Typed("bool");
		if (token.kind == Kind::Name && TypeName(token.text))
			return Typed(Next().text);
		if (Accept("array"))
			return Array();
		if (Accept("message"))
			return Message();
		if (IsInteger())
			return Typed("int32");
		Fail("expected the resource's data, not " + Describe(token));
	}

	// Only the items' bytes are kept; their types are dropped and the result is B_RAW_TYPE. array
	// { int8 1, int16 2 } gives the three bytes 01 02 00. A hex string may follow an item without
	// a comma.
	Data Array()
	{
		Expect("{", "after 'array'");
		Data data;
		while (!Accept("}")) {
			data.bytes += Value().bytes;
			if (!Accept(",") && Peek().text != "}" && Peek().kind != Kind::Hex)
				Fail("expected ',' or '}' in the array, not " + Describe(Peek()));
		}
		return data;
	}

	Data Message()
	{
		BMessage message;
		if (Accept("(")) {
			message.what = uint32(Integer());
			Expect(")", "after the message's code");
		}
		Expect("{", "before the message's fields");
		while (!Accept("}")) {
			std::string typeName;
			if (Peek().kind == Kind::Name && TypeName(Peek().text))
				typeName = Next().text;
			if (Peek().kind != Kind::String)
				Fail("expected the field's name, not " + Describe(Peek()));
			std::string name = Next().text;
			Expect("=", "after the field's name");
			Data value = typeName.empty() ? Value() : Typed(typeName);
			// The last argument says whether items have a fixed size; strings vary in length, so
			// they pass false.
			message.AddData(name.c_str(), value.type, value.bytes.data(),
				ssize_t(value.bytes.size()), value.type != B_STRING_TYPE);
			if (!Accept(",") && Peek().text != "}")
				Fail("expected ',' or '}' in the message, not " + Describe(Peek()));
		}
		std::string bytes(size_t(message.FlattenedSize()), '\0');
		message.Flatten(bytes.data(), ssize_t(bytes.size()));
		return {B_MESSAGE_TYPE, bytes};
	}

	Data Version()
	{
		Expect("{", "before the version's fields");
		// Zeroed first, so fields left out are 0 or empty; the fields may come in any order.
		version_info info = {};
		while (!Accept("}")) {
			if (Peek().kind != Kind::Name)
				Fail("expected a field of the version, not " + Describe(Peek()));
			Token field = Next();
			Expect("=", "after the field's name");
			uint32* number = field.text == "major" ? &info.major
				: field.text == "middle"           ? &info.middle
				: field.text == "minor"            ? &info.minor
				: field.text == "variety"          ? &info.variety
				: field.text == "internal"         ? &info.internal
												   : nullptr;
			if (number != nullptr) {
				*number = uint32(Integer());
			} else if (field.text == "short_info" || field.text == "long_info") {
				bool isShort = field.text == "short_info";
				char* target = isShort ? info.short_info : info.long_info;
				size_t room = isShort ? sizeof info.short_info : sizeof info.long_info;
				std::string text = Strings();
				// One byte is kept for the null that the copy below includes.
				if (text.size() >= room)
					throw Failure{field.line,
						field.text + " is longer than " + std::to_string(room - 1) + " bytes"};
				memcpy(target, text.c_str(), text.size() + 1);
			} else {
				throw Failure{field.line, "the version has no field '" + field.text + "'"};
			}
			if (!Accept(",") && Peek().text != "}")
				Fail("expected ',' or '}' in the version, not " + Describe(Peek()));
		}
		return {'APPV', Bytes(info)};
	}

	void Resource()
	{
		// Taken at the start of the statement, since by the time a duplicate is found the parser
		// is past the ';'.
		int line = Peek().line;
		int32 id = 0;
		std::string name;
		Data data;
		bool typeGiven = false;
		type_code type = 0;
		if (Accept("(")) {
			id = int32(Integer());
			if (Accept(",")) {
				if (Peek().kind != Kind::String)
					Fail("expected the resource's name, not " + Describe(Peek()));
				name = Strings();
			}
			Expect(")", "after the resource's id");
			if (Peek().kind == Kind::TypeCode) {
				typeGiven = true;
				type = type_code(Next().integer);
			}
			data = Value();
		} else if (Peek().kind == Kind::Name) {
			Token shorthand = Next();
			const std::string& kind = shorthand.text;
			if (kind == "app_signature") {
				id = 1;
				name = "BEOS:APP_SIG";
				data = {'MIMS', Strings() + '\0'};
				// A size of one means just the added null: no string followed, or an empty one.
				if (data.bytes.size() == 1)
					Fail("expected the signature, a string, not " + Describe(Peek()));
				if (data.bytes.size() > B_MIME_TYPE_LENGTH)
					Fail("the signature is longer than " + std::to_string(B_MIME_TYPE_LENGTH - 1)
						+ " bytes");
			} else if (kind == "app_flags") {
				id = 1;
				name = "BEOS:APP_FLAGS";
				data = {'APPF', Bytes(uint32(Integer()))};
			} else if (kind == "app_version") {
				id = 1;
				name = "BEOS:APP_VERSION";
				data = Version();
			} else if (kind == "large_icon" || kind == "mini_icon") {
				bool large = kind == "large_icon";
				id = 101;
				name = large ? "BEOS:L:STD_ICON" : "BEOS:M:STD_ICON";
				data = Value();
				// Replaces whatever type Value() chose; only the byte count, 1024 or 256, is
				// checked.
				data.type = large ? 'ICON' : 'MICN';
				size_t expected = large ? 32 * 32 : 16 * 16;
				if (data.bytes.size() != expected)
					throw Failure{shorthand.line,
						"the " + kind + " has " + std::to_string(data.bytes.size()) + " bytes, not "
							+ std::to_string(expected)};
			} else if (kind == "file_types") {
				id = 1;
				name = "BEOS:FILE_TYPES";
				data = Value();
				if (data.type != B_MESSAGE_TYPE)
					throw Failure{shorthand.line, "file_types is a message"};
				// Changed only after the check above, which needs the type Value() gave.
				data.type = 'MSGG';
			} else {
				throw Failure{shorthand.line, "'" + kind + "' is no resource the compiler knows"};
			}
		} else {
			Fail("expected '(' or the kind of resource after 'resource', not " + Describe(Peek()));
		}
		Expect(";", "after the resource");
		// Has to come before the duplicate check, which goes by the final type and id, not by
		// name. Thus a string and an int32 can share id 1. Resources that `into` held before this
		// call count as well.
		if (typeGiven)
			data.type = type;
		if (fInto.HasResource(data.type, id))
			throw Failure{line,
				"a resource of this type with id " + std::to_string(id) + " is defined already"};
		fInto.AddResource(data.type, id, data.bytes.data(), data.bytes.size(),
			name.empty() ? nullptr : name.c_str());
	}

	std::vector<Token> fTokens;
	size_t fAt = 0;
	BResources& fInto;
	std::map<std::string, int64> fConstants;
};

}  // namespace

bool RdefCompiler::Compile(const std::string& fileName, const std::string& text, BResources& into)
{
	try {
		// The whole text is cut into tokens before parsing begins, so an error found by Tokens()
		// leaves `into` unchanged.
		Parser parser(Tokens(text), into);
		parser.File();
	} catch (const Failure& failure) {
		fError = fileName + ":" + std::to_string(failure.line) + ": " + failure.message;
		return false;
	}
	fError.clear();
	return true;
}
