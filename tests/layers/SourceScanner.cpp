/*
 * Walks once through a source text and collects the headers it includes and the identifiers in its
 * code, each with its line. Run looks at the character at fAt, decides what begins there and hands
 * over to a helper, which moves fAt past what it took. It is a lexer only: macros are not expanded
 * and conditional blocks are not evaluated, so code in every branch of an #if counts.
 */
#include "SourceScanner.h"

#include <cctype>

namespace {

bool IsNameStart(char c)
{
	// The cast is needed because isalpha is undefined for a negative value, which a plain char may
	// hold for bytes above 127.
	return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNamePart(char c)
{
	return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Lexer {
public:
	explicit Lexer(std::string_view text)
		: fText(text)
	{
	}

	SourceFacts Run()
	{
		bool lineStart = true;  // only blanks so far on this line
		while (fAt < fText.size()) {
			const char c = fText[fAt];
			if (c == '\n') {
				fLine++;
				fAt++;
				lineStart = true;
				continue;
			}
			if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
				fAt++;
				continue;
			}
			// A '#' opens a directive only as the first thing on its line, blanks aside; elsewhere
			// it is skipped like punctuation.
			if (lineStart && c == '#') {
				fAt++;
				_Directive();
				lineStart = false;
				continue;
			}
			lineStart = false;
			if (_Starts("//")) {
				while (fAt < fText.size() && fText[fAt] != '\n')
					fAt++;
			} else if (_Starts("/*")) {
				_SkipBlockComment();
			} else if (c == '"' || c == '\'') {
				_SkipQuoted(c);
			} else if (std::isdigit(static_cast<unsigned char>(c))
				|| (c == '.' && fAt + 1 < fText.size()
					&& std::isdigit(static_cast<unsigned char>(fText[fAt + 1])))) {
				_SkipNumber();
			} else if (IsNameStart(c)) {
				_Name();
			} else {
				fAt++;
			}
		}
		// Moves the facts out, so a Lexer is good for one run.
		return std::move(fFacts);
	}

private:
	bool _Starts(std::string_view prefix) const
	{
		return fText.substr(fAt, prefix.size()) == prefix;
	}

	void _Directive()
	{
		while (fAt < fText.size() && (fText[fAt] == ' ' || fText[fAt] == '\t'))
			fAt++;
		const size_t start = fAt;
		while (fAt < fText.size() && IsNamePart(fText[fAt]))
			fAt++;
		const std::string_view directive = fText.substr(start, fAt - start);
		// For "#define F SDL_Init(0)" this returns just after "define", and Run then records F and
		// SDL_Init as names.
		if (directive != "include" && directive != "include_next" && directive != "import")
			return;  // the rest of the line is lexed as code
		while (fAt < fText.size() && (fText[fAt] == ' ' || fText[fAt] == '\t'))
			fAt++;
		if (fAt >= fText.size())
			return;
		const char open = fText[fAt];
		const char close = open == '<' ? '>' : open == '"' ? '"' : '\0';
		if (close == '\0')
			return;  // a macro: nothing to resolve
		// The search stops at the line's end as well, so an unclosed bracket cannot take its
		// closing one from a later line.
		const size_t end = fText.find_first_of(std::string{close, '\n'}, fAt + 1);
		if (end == std::string_view::npos || fText[end] != close)
			return;
		fFacts.includes.push_back(
			SourceInclude{fLine, std::string(fText.substr(fAt + 1, end - fAt - 1)), open == '"'});
		fAt = end + 1;
	}

	void _SkipBlockComment()
	{
		fAt += 2;
		while (fAt < fText.size() && !_Starts("*/")) {
			// Run does not see the newlines inside the comment, so they are counted here.
			if (fText[fAt] == '\n')
				fLine++;
			fAt++;
		}
		fAt += 2;
	}

	void _SkipQuoted(char quote)
	{
		fAt++;
		while (fAt < fText.size() && fText[fAt] != quote && fText[fAt] != '\n') {
			// The character after a backslash is skipped with it, so the middle quote in '\'' does
			// not end the literal.
			if (fText[fAt] == '\\')
				fAt++;
			fAt++;
		}
		fAt++;
	}

	// R"delimiter( ... )delimiter", where the text may hold anything,
	// newlines and quotes included.
	void _SkipRaw()
	{
		// fAt is at the opening quote here. For R"x( the text between it and the parenthesis is
		// "x", so only )x" ends the literal.
		const size_t open = fText.find('(', fAt);
		if (open == std::string_view::npos) {
			fAt = fText.size();
			return;
		}
		const std::string terminator
			= ")" + std::string(fText.substr(fAt + 1, open - fAt - 1)) + "\"";
		const size_t end = fText.find(terminator, open);
		const size_t stop = end == std::string_view::npos ? fText.size() : end + terminator.size();
		for (size_t i = fAt; i < stop; i++) {
			if (fText[i] == '\n')
				fLine++;
		}
		fAt = stop;
	}

	// A number, with its digit separators (1'000) and exponent signs.
	void _SkipNumber()
	{
		fAt++;
		while (fAt < fText.size()) {
			const char c = fText[fAt];
			const char previous = fText[fAt - 1];
			// Taking letters keeps suffixes and hex digits from being recorded as names, and
			// taking the separator keeps the quote in 1'000 from opening a character literal.
			if (IsNamePart(c) || c == '.' || c == '\'')
				fAt++;
			else if ((c == '+' || c == '-')
				&& (previous == 'e' || previous == 'E' || previous == 'p' || previous == 'P'))
				fAt++;
			else
				break;
		}
	}

	void _Name()
	{
		const size_t start = fAt;
		while (fAt < fText.size() && IsNamePart(fText[fAt]))
			fAt++;
		// The whole word is read before it is compared, so a longer name that merely ends in R is
		// no raw string prefix.
		const std::string_view name = fText.substr(start, fAt - start);
		const char next = fAt < fText.size() ? fText[fAt] : '\0';
		if (next == '"'
			&& (name == "R" || name == "u8R" || name == "uR" || name == "UR" || name == "LR")) {
			_SkipRaw();
			return;
		}
		// An encoding prefix: the literal that follows is skipped as any other.
		if ((next == '"' || next == '\'')
			&& (name == "u8" || name == "u" || name == "U" || name == "L"))
			return;
		// Keywords and declared names are recorded too, which is how a library function declared
		// by hand is noticed.
		fFacts.names.push_back(SourceName{fLine, std::string(name)});
	}

	// Refers to the caller's text, which must last through Run; the facts hold copies and may
	// outlive it.
	std::string_view fText;
	size_t fAt = 0;
	int fLine = 1;
	SourceFacts fFacts;
};

}  // namespace

SourceFacts SourceScanner::Scan(std::string_view text)
{
	return Lexer(text).Run();
}
