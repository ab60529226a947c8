// The decoder is checked with a table of byte sequences, each fed whole and
// again a byte at a time, and with random input cut at random points, since
// a terminal's bytes can arrive split anywhere.
#include "InputDecoder.h"
#include "Watchdog.h"

#include <InterfaceDefs.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using BPrivate::InputDecoder;
using BPrivate::InputEvent;
using BPrivate::MouseInput;

namespace {

std::string ModifierPrefix(int32 modifiers)
{
	std::string prefix;
	if (modifiers & B_CONTROL_KEY)
		prefix += "C-";
	if (modifiers & B_COMMAND_KEY)
		prefix += "A-";
	if (modifiers & B_SHIFT_KEY)
		prefix += "S-";
	return prefix;
}

// A short readable form of an event: "a", "A-x", "C-<Up>", "<F5>",
// "down 1 at 9,4".
std::string Describe(const InputEvent& event)
{
	if (event.kind == InputEvent::kMouse) {
		const MouseInput& mouse = event.mouse;
		static const char* kKinds[] = {"down", "up", "moved", "wheelup", "wheeldown"};
		return ModifierPrefix(mouse.modifiers) + kKinds[mouse.kind] + " "
			+ std::to_string(mouse.buttons) + " at " + std::to_string(mouse.column) + ","
			+ std::to_string(mouse.row);
	}
	const std::string& bytes = event.key.bytes;
	std::string name;
	if (bytes.size() == 1) {
		switch (bytes[0]) {
			case B_TAB:
				name = "<Tab>";
				break;
			case B_ENTER:
				name = "<Enter>";
				break;
			case B_BACKSPACE:
				name = "<Backspace>";
				break;
			case B_DELETE:
				name = "<Delete>";
				break;
			case B_ESCAPE:
				name = "<Escape>";
				break;
			case B_UP_ARROW:
				name = "<Up>";
				break;
			case B_DOWN_ARROW:
				name = "<Down>";
				break;
			case B_LEFT_ARROW:
				name = "<Left>";
				break;
			case B_RIGHT_ARROW:
				name = "<Right>";
				break;
			case B_HOME:
				name = "<Home>";
				break;
			case B_END:
				name = "<End>";
				break;
			case B_INSERT:
				name = "<Insert>";
				break;
			case B_PAGE_UP:
				name = "<PageUp>";
				break;
			case B_PAGE_DOWN:
				name = "<PageDown>";
				break;
			case B_FUNCTION_KEY:
				name = "<F" + std::to_string(event.key.key - B_F1_KEY + 1) + ">";
				break;
		}
	}
	if (name.empty()) {
		for (unsigned char c : bytes) {
			if (c < 0x20 || c == 0x7f) {
				char hex[8];
				std::snprintf(hex, sizeof hex, "\\x%02x", c);
				name += hex;
			} else {
				name += char(c);
			}
		}
	}
	return ModifierPrefix(event.key.modifiers) + name;
}

// Text with no modifiers, which the decoder hands on in runs.
bool IsPlainText(const InputEvent& event)
{
	if (event.kind != InputEvent::kKey || event.key.modifiers != 0 || event.key.bytes.empty())
		return false;
	const unsigned char first = event.key.bytes[0];
	return first >= 0x20 && first != 0x7f;
}

// The events, a space between two; text that came as several keys in a
// row reads as one, as where the decoder cuts a run depends on how the
// bytes came in.
std::string Describe(const std::vector<InputEvent>& events)
{
	std::string text;
	for (size_t i = 0; i < events.size(); i++) {
		if (i > 0 && !(IsPlainText(events[i - 1]) && IsPlainText(events[i])))
			text += ' ';
		text += Describe(events[i]);
	}
	return text;
}

std::string Printable(const std::string& bytes)
{
	std::string text;
	for (unsigned char c : bytes) {
		if (c == 0x1b) {
			text += "ESC";
		} else if (c < 0x20 || c >= 0x7f) {
			char hex[8];
			std::snprintf(hex, sizeof hex, "\\x%02x", c);
			text += hex;
		} else {
			text += char(c);
		}
	}
	return text;
}

struct Case {
	std::string input;
	std::string expected;
};

// Fed whole, then a byte at a time; the wait for a half-read sequence ends
// only after the last byte.
void Check(const std::vector<Case>& cases)
{
	for (const Case& c : cases) {
		InputDecoder whole;
		std::vector<InputEvent> events;
		whole.Feed(c.input, events);
		whole.Expire(events);
		EXPECT_EQ(Describe(events), c.expected) << "input fed whole: " << Printable(c.input);

		InputDecoder split;
		events.clear();
		for (char byte : c.input)
			split.Feed(std::string_view(&byte, 1), events);
		split.Expire(events);
		EXPECT_EQ(Describe(events), c.expected) << "input fed byte by byte: " << Printable(c.input);
	}
}

}  // namespace

TEST(InputDecoderTest, TextAndInvalidUtf8)
{
	Check({
		{"ab", "ab"},
		{"\xc3\xa9", "\xc3\xa9"},
		{"\xe2\x82\xac", "\xe2\x82\xac"},
		{"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
		// Overlong forms, a surrogate, beyond U+10FFFF and stray bytes are
		// dropped without taking the good characters around them along.
		{"a\xc0\xafz", "az"},
		{"a\xe0\x80\xafz", "az"},
		{"a\xf0\x80\x80\xafz", "az"},
		{"a\xed\xa0\x80z", "az"},
		{"a\xf4\x90\x80\x80z", "az"},
		{"a\x80\xbfz", "az"},
		{"a\xffz", "az"},
		{"\xc3z", "z"},
		{"\xe2\x82z", "z"},
	});
}

TEST(InputDecoderTest, ControlBytes)
{
	Check({
		{"\t", "<Tab>"},
		{"\r", "<Enter>"},
		{"\n", "<Enter>"},
		{"\x7f", "<Backspace>"},
		{"\x08", "<Backspace>"},
		// Control and a letter arrive as the control byte, flagged.
		{"\x01", "C-<Home>"},
		{"\x17", "C-\\x17"},
		{"\x1d", "C-]"},
		{std::string(1, '\0'), "C- "},
	});
}

TEST(InputDecoderTest, CursorAndFunctionKeys)
{
	Check({
		{"\x1b[A\x1b[B\x1b[C\x1b[D", "<Up> <Down> <Right> <Left>"},
		{"\x1bOA\x1bOD", "<Up> <Left>"},
		{"\x1b[H\x1b[F\x1bOH\x1bOF", "<Home> <End> <Home> <End>"},
		{"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "<Home> <End> <Home> <End>"},
		{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "<Insert> <Delete> <PageUp> <PageDown>"},
		{"\x1b[Z", "S-<Tab>"},
		{"\x1b[1;5C", "C-<Right>"},
		{"\x1b[1;2H", "S-<Home>"},
		{"\x1b[3;3~", "A-<Delete>"},
		{"\x1b[1;8A", "C-A-S-<Up>"},
		{"\x1bOP\x1bOQ\x1bOR\x1bOS", "<F1> <F2> <F3> <F4>"},
		{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~", "<F5> <F6> <F7> <F8>"},
		{"\x1b[20~\x1b[21~\x1b[23~\x1b[24~", "<F9> <F10> <F11> <F12>"},
		{"\x1b[11~\x1b[14~", "<F1> <F4>"},
		{"\x1b[1;2P\x1b[15;5~\x1bO2S", "S-<F1> C-<F5> S-<F4>"},
		{"\x1b[[A\x1b[[E", "<F1> <F5>"},
		{"\x1bOM", "<Enter>"},
	});
}

TEST(InputDecoderTest, AltAndEscape)
{
	Check({
		{"\x1bx", "A-x"},
		{"\x1bW", "A-W"},
		{"\x1b\xc3\xa9", "A-\xc3\xa9"},
		{"\x1b\x7f", "A-<Backspace>"},
		{"\x1b\r", "A-<Enter>"},
		{"\x1b", "<Escape>"},
		{"\x1b\x1b", "<Escape> <Escape>"},
		{"\x1b\x1b[A", "<Escape> <Up>"},
		{"\x1b[", "A-["},
		{"\x1bO", "A-O"},
		// A half sequence still unfinished when the wait ends is dropped.
		{"a\x1b[1;", "a"},
	});
}

TEST(InputDecoderTest, UnknownAndBrokenSequencesAreDropped)
{
	Check({
		{"a\x1b[99~b", "ab"},
		{"a\x1b[?1;2cb", "ab"},
		{"a\x1b[1$xb", "ab"},
		{"a\x1b[Ib", "ab"},
		// Cut off by a control byte: the part before it goes, the byte stays.
		{"\x1b[1\x01", "C-<Home>"},
		{"\x1bO\x1b[A", "<Up>"},
		// Too long to be one we know: dropped up to its final byte.
		{"\x1b[" + std::string(40, '1') + "za", "a"},
		{"\x1bO" + std::string(40, '2') + "Pa", "a"},
		{"\x1b[" + std::string(40, '1') + "Aa", "a"},
		// ...or up to the byte that broke it off, which is read on its own.
		{"\x1bO" + std::string(40, '2') + "\x1b[A", "<Up>"},
		{"\x1bO" + std::string(40, '2') + ";x", ";x"},
		{"\x1b[" + std::string(40, '1') + "$1A", "1A"},
	});
}

TEST(InputDecoderTest, Mouse)
{
	Check({
		{"\x1b[<0;10;5M", "down 1 at 9,4"},
		{"\x1b[<0;10;5m", "up 1 at 9,4"},
		{"\x1b[<2;1;1M", "down 2 at 0,0"},
		{"\x1b[<1;1;1M", "down 4 at 0,0"},
		{"\x1b[<64;3;7M\x1b[<65;3;7M", "wheelup 0 at 2,6 wheeldown 0 at 2,6"},
		{"\x1b[<32;5;6M", "moved 1 at 4,5"},
		{"\x1b[<4;1;1M\x1b[<8;1;1M\x1b[<16;1;1M",
			"S-down 1 at 0,0 A-down 1 at 0,0 C-down 1 at 0,0"},
		// Coordinates past what the old byte encoding could carry.
		{"\x1b[<0;300;1200M", "down 1 at 299,1199"},
		// The old encoding, from terminals without SGR reports.
		{"\x1b[M !!\x1b[M#!!", "down 1 at 0,0 up 1 at 0,0"},
		{"\x1b[M \xff\xff", "down 1 at 222,222"},
		// Sideways wheels and extra buttons mean nothing here.
		{"\x1b[<66;1;1M\x1b[<128;1;1M", ""},
		// Left of or above the window: a press or a wheel reaches nothing,
		// a drag and its end stay at the edge; none of it is typed.
		{"\x1b[<0;-5;-5Ma", "a"},
		{"\x1b[<64;-1;3M\x1b[<0;4;0M", ""},
		{"\x1b[<32;-5;7M\x1b[<0;12;-3m", "moved 1 at 0,6 up 1 at 11,0"},
	});
}

TEST(InputDecoderTest, BracketedPasteArrivesAsTypedKeys)
{
	Check({
		{"\x1b[200~hi\nyou\x1b[201~", "hi <Enter> you"},
		{"\x1b[200~a\r\nb\rc\x1b[201~", "a <Enter> b <Enter> c"},
		{"\x1b[200~a\tb\x1b[201~", "a <Tab> b"},
		{"\x1b[200~\xc3\xa9\x1b[201~z", "\xc3\xa9z"},
		// Sequences and controls inside a paste are text, not commands.
		{"\x1b[200~\x1b[Ax\x03\x1b[201~", "[Ax"},
		{"\x1b[200~\x1b[201\x1b[201~\x1b[A", "[201 <Up>"},
		{"\x1b[200~\x1b[201~", ""},
	});
}

TEST(InputDecoderTest, LongTextComesAKeyARead)
{
	// Read as a terminal's reads come, which cut characters in two here
	// and there: a key for each read, not for each character, and all of
	// the text in them.
	std::string text;
	while (text.size() < 64 * 1024)
		text += "pasted w\xc3\xb6rds \xe6\x97\xa5\xe6\x9c\xac ";
	constexpr size_t kRead = 4096;
	for (const std::string& input : {"\x1b[200~" + text + "\x1b[201~", text}) {
		SCOPED_TRACE(input.size() > text.size() ? "pasted" : "typed");
		InputDecoder decoder;
		std::vector<InputEvent> events;
		size_t reads = 0;
		for (size_t offset = 0; offset < input.size(); offset += kRead, reads++)
			decoder.Feed(std::string_view(input).substr(offset, kRead), events);
		std::string arrived;
		for (const InputEvent& event : events) {
			EXPECT_TRUE(IsPlainText(event)) << Describe(event);
			arrived += event.key.bytes;
		}
		EXPECT_TRUE(arrived == text) << arrived.size() << " of " << text.size() << " bytes";
		EXPECT_LE(events.size(), reads);
	}
}

TEST(InputDecoderTest, WaitsOnlyForHalfReadEscapeSequences)
{
	struct PendingCase {
		std::string input;
		bool pending;
	};
	const PendingCase cases[] = {
		{"\x1b", true},
		{"\x1b[", true},
		{"\x1b[1;5", true},
		{"\x1b[<0;10", true},
		{"\x1b[A", false},
		{"a", false},
		// A half character waits for its other bytes without a time limit.
		{"\xc3", false},
		// So does a paste, however slowly it comes.
		{"\x1b[200~abc\x1b[20", false},
	};
	for (const PendingCase& c : cases) {
		InputDecoder decoder;
		std::vector<InputEvent> events;
		decoder.Feed(c.input, events);
		EXPECT_EQ(decoder.Pending(), c.pending) << Printable(c.input);
	}
}

TEST(InputDecoderTest, EscapeThenWaitThenKeyIsNotAlt)
{
	InputDecoder decoder;
	std::vector<InputEvent> events;
	decoder.Feed("\x1b", events);
	EXPECT_TRUE(events.empty());
	decoder.Expire(events);
	decoder.Feed("x", events);
	EXPECT_EQ(Describe(events), "<Escape> x");

	// The second half of a split character completes it.
	events.clear();
	decoder.Feed("\xe2\x82", events);
	decoder.Feed("\xac", events);
	EXPECT_EQ(Describe(events), "\xe2\x82\xac");
}

namespace {

// Bytes a terminal sends, in pieces that matter to the decoder: whole and
// half sequences, Escape alone, UTF-8 leads and trails, paste markers, runs
// of parameters too long to be a sequence, and any byte at all.
std::string RandomInput(std::mt19937& random)
{
	static const std::vector<std::string> kPieces = {
		"\x1b",
		"\x1b[",
		"\x1bO",
		"\x1b[A",
		"\x1b[1;5C",
		"\x1b[3;3~",
		"\x1b[15~",
		"\x1bOP",
		"\x1bO2S",
		"\x1b[[A",
		"\x1b[Z",
		"\x1b[<0;10;5M",
		"\x1b[<64;3;7m",
		"\x1b[M !!",
		"\x1b[?1;2c",
		"\x1b[200~",
		"\x1b[201~",
		"\x1b[20",
		";",
		"1",
		"$",
		"\r\n",
		"\r",
		"\t",
		"a",
		"\xc3",
		"\xe2\x82",
		"\xf0\x9f",
		"\x80",
		"\xbf",
		"\xc3\xa9",
		"\xe2\x82\xac",
		"\xf0\x9f\x98\x80",
	};
	std::uniform_int_distribution<int> pieceCount(1, 40);
	std::uniform_int_distribution<size_t> piece(0, kPieces.size() + 3);
	std::uniform_int_distribution<int> anyByte(0, 255);
	std::uniform_int_distribution<int> runLength(25, 40);
	std::string input;
	for (int count = pieceCount(random); count > 0; count--) {
		const size_t choice = piece(random);
		if (choice < kPieces.size()) {
			input += kPieces[choice];
		} else if (choice == kPieces.size()) {
			input += "\x1b[" + std::string(runLength(random), '1');
		} else if (choice == kPieces.size() + 1) {
			input += "\x1bO" + std::string(runLength(random), '2');
		} else {
			input += char(anyByte(random));
		}
	}
	return input;
}

}  // namespace

// However the bytes are cut into reads, the keys are the ones they give fed
// whole. The wait for a half-read sequence ends for both only after the last
// byte, as it would when the reads follow each other quickly. A failure
// names its seed; INPUT_DECODER_SEED runs that seed again.
TEST(InputDecoderTest, CutsAnywhereGiveTheSameKeys)
{
	Watchdog dog(std::chrono::seconds(60), "input decoder cuts");
	const char* given = std::getenv("INPUT_DECODER_SEED");
	const unsigned seed = given != nullptr ? unsigned(std::stoul(given)) : std::random_device()();
	SCOPED_TRACE("INPUT_DECODER_SEED=" + std::to_string(seed));
	std::mt19937 random(seed);
	// From a cut after every byte to hardly any cuts at all.
	std::uniform_real_distribution<double> cutChance(0.02, 1.0);
	for (int run = 0; run < 3000; run++) {
		const std::string input = RandomInput(random);

		InputDecoder whole;
		std::vector<InputEvent> wholeEvents;
		whole.Feed(input, wholeEvents);

		InputDecoder cut;
		std::vector<InputEvent> cutEvents;
		std::bernoulli_distribution cutHere(cutChance(random));
		std::string cuts;
		size_t start = 0;
		for (size_t end = 1; end <= input.size(); end++) {
			if (end < input.size() && !cutHere(random))
				continue;
			cut.Feed(std::string_view(input).substr(start, end - start), cutEvents);
			start = end;
			cuts += " " + std::to_string(end);
		}

		ASSERT_EQ(cut.Pending(), whole.Pending()) << Printable(input) << " cut at" << cuts;
		whole.Expire(wholeEvents);
		cut.Expire(cutEvents);
		ASSERT_EQ(Describe(cutEvents), Describe(wholeEvents))
			<< Printable(input) << " cut at" << cuts;
	}
}
