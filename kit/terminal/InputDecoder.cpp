#include "InputDecoder.h"

#include <InterfaceDefs.h>

#include "Utf8.h"

#include <algorithm>

namespace BPrivate {

namespace {

constexpr char kEscape = 0x1b;
constexpr std::string_view kPasteEnd = "\x1b[201~";
// A sequence that has not ended after this many bytes is not one we know;
// it is dropped rather than held for ever.
constexpr size_t kLongestSequence = 32;
// Numbers in sequences are capped so that a flood of digits cannot overflow.
constexpr int kLargestNumber = 1000000;

// Reads the text from offset on into run: the characters up to the first
// control byte (Escape among them), or up to a character that the end of the
// text cuts off. Malformed bytes are dropped. Returns where it stopped.
size_t ReadText(std::string_view text, size_t offset, std::string& run)
{
	size_t position = offset;
	while (position < text.size()) {
		const uint8 byte = text[position];
		if (byte < 0x20 || byte == 0x7f)
			break;
		const Utf8Character character = DecodeUtf8(text, position);
		if (character.kind == Utf8Character::kIncomplete)
			break;
		if (character.kind == Utf8Character::kValid)
			run.append(text.substr(position, character.length));
		position += character.length;
	}
	return position;
}

InputEvent KeyEvent(std::string bytes, int32 modifiers = 0, int32 key = 0)
{
	InputEvent event;
	event.kind = InputEvent::kKey;
	event.key.bytes = std::move(bytes);
	event.key.modifiers = modifiers;
	event.key.key = key;
	return event;
}

InputEvent SpecialKey(char byte, int32 modifiers = 0)
{
	return KeyEvent(std::string(1, byte), modifiers);
}

InputEvent FunctionKey(int index, int32 modifiers)
{
	return KeyEvent(std::string(1, char(B_FUNCTION_KEY)), modifiers, B_F1_KEY + index);
}

// The keys that CSI and SS3 sequences both name by their final letter:
// the cursor keys, Home, End and F1 to F4. False for any other letter.
bool LetterKey(uint8 final, int32 modifiers, std::vector<InputEvent>& events)
{
	switch (final) {
		case 'A':
			events.push_back(SpecialKey(B_UP_ARROW, modifiers));
			return true;
		case 'B':
			events.push_back(SpecialKey(B_DOWN_ARROW, modifiers));
			return true;
		case 'C':
			events.push_back(SpecialKey(B_RIGHT_ARROW, modifiers));
			return true;
		case 'D':
			events.push_back(SpecialKey(B_LEFT_ARROW, modifiers));
			return true;
		case 'H':
			events.push_back(SpecialKey(B_HOME, modifiers));
			return true;
		case 'F':
			events.push_back(SpecialKey(B_END, modifiers));
			return true;
		case 'P':
		case 'Q':
		case 'R':
		case 'S':
			events.push_back(FunctionKey(final - 'P', modifiers));
			return true;
		default:
			return false;
	}
}

// The modifier parameter of xterm's sequences: 1 plus Shift 1, Alt 2,
// Control 4, Meta 8.
int32 ModifiersOf(int parameter)
{
	if (parameter < 2)
		return 0;
	int bits = parameter - 1;
	int32 modifiers = 0;
	if (bits & 1)
		modifiers |= B_SHIFT_KEY;
	if (bits & (2 | 8))
		modifiers |= B_COMMAND_KEY;
	if (bits & 4)
		modifiers |= B_CONTROL_KEY;
	return modifiers;
}

// A C0 control byte or DEL as a key. Control and a letter keep the
// platform's habit of sending the control byte itself; the four controls
// whose bytes would read as arrows are sent as their characters instead.
InputEvent ControlKey(uint8 byte, int32 modifiers)
{
	switch (byte) {
		case 0x09:
			return SpecialKey(B_TAB, modifiers);
		case 0x0a:
		case 0x0d:
			return SpecialKey(B_ENTER, modifiers);
		case 0x08:
		case 0x7f:
			return SpecialKey(B_BACKSPACE, modifiers);
		case 0x00:
			return KeyEvent(" ", modifiers | B_CONTROL_KEY);
	}
	if (byte >= 0x1c)
		return KeyEvent(std::string(1, char(byte + 0x40)), modifiers | B_CONTROL_KEY);
	return KeyEvent(std::string(1, char(byte)), modifiers | B_CONTROL_KEY);
}

// The button byte of a mouse report (SGR or X10) as mouse input; false for
// reports the kit has no use for (sideways wheels, extra buttons).
bool MouseOf(int code, int x, int y, bool release, MouseInput& mouse)
{
	if (code & 128)
		return false;
	mouse.column = std::max(0, x - 1);
	mouse.row = std::max(0, y - 1);
	mouse.modifiers = 0;
	if (code & 4)
		mouse.modifiers |= B_SHIFT_KEY;
	if (code & 8)
		mouse.modifiers |= B_COMMAND_KEY;
	if (code & 16)
		mouse.modifiers |= B_CONTROL_KEY;
	int button = code & 3;
	if (code & 64) {
		if (button > 1)
			return false;
		mouse.kind = button == 0 ? MouseInput::kWheelUp : MouseInput::kWheelDown;
		mouse.buttons = 0;
		return true;
	}
	static const int32 kButtons[]
		= {B_PRIMARY_MOUSE_BUTTON, B_TERTIARY_MOUSE_BUTTON, B_SECONDARY_MOUSE_BUTTON, 0};
	mouse.buttons = kButtons[button];
	if (code & 32)
		mouse.kind = MouseInput::kMoved;
	else if (release || button == 3)
		mouse.kind = MouseInput::kUp;
	else
		mouse.kind = MouseInput::kDown;
	// X10 reports do not say which button went up.
	if (mouse.kind == MouseInput::kUp && mouse.buttons == 0)
		mouse.buttons = B_PRIMARY_MOUSE_BUTTON;
	return true;
}

void AddMouse(const MouseInput& mouse, std::vector<InputEvent>& events)
{
	InputEvent event;
	event.kind = InputEvent::kMouse;
	event.mouse = mouse;
	events.push_back(event);
}

bool IsParameterByte(uint8 byte)
{
	return byte >= 0x30 && byte <= 0x3f;
}

bool IsIntermediateByte(uint8 byte)
{
	return byte >= 0x20 && byte <= 0x2f;
}

// "1;5" -> {1, 5}; empty fields are 0, sub-parameters after ':' are ignored.
// A '-' before a number makes it negative (only mouse reports have them).
std::vector<int> ParametersOf(std::string_view text)
{
	std::vector<int> parameters(1, 0);
	std::vector<bool> negative(1, false);
	bool inSubParameter = false;
	for (char c : text) {
		if (c == ';') {
			parameters.push_back(0);
			negative.push_back(false);
			inSubParameter = false;
		} else if (c == ':') {
			inSubParameter = true;
		} else if (c == '-' && !inSubParameter) {
			negative.back() = true;
		} else if (c >= '0' && c <= '9' && !inSubParameter) {
			int& value = parameters.back();
			value = std::min(kLargestNumber, value * 10 + (c - '0'));
		}
	}
	for (size_t i = 0; i < parameters.size(); i++) {
		if (negative[i])
			parameters[i] = -parameters[i];
	}
	return parameters;
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& events)
{
	fBuffer.append(bytes);
	size_t offset = 0;
	while (offset < fBuffer.size()) {
		if (fSkipping != kNotSkipping) {
			if (_Skips(fBuffer[offset]))
				offset++;
			continue;
		}
		size_t used = fPasting ? _Paste(offset, events) : _Decode(offset, events);
		if (used == 0)
			break;
		offset += used;
	}
	fBuffer.erase(0, offset);
}

bool InputDecoder::Pending() const
{
	return !fPasting && !fBuffer.empty() && fBuffer[0] == kEscape;
}

void InputDecoder::Expire(std::vector<InputEvent>& events)
{
	if (!Pending())
		return;
	if (fBuffer.size() == 1)
		events.push_back(SpecialKey(B_ESCAPE));
	else if (fBuffer.size() == 2 && (fBuffer[1] == '[' || fBuffer[1] == 'O'))
		events.push_back(KeyEvent(fBuffer.substr(1), B_COMMAND_KEY));
	// Anything longer is the unfinished part of a sequence: dropped.
	fBuffer.clear();
}

size_t InputDecoder::_Decode(size_t offset, std::vector<InputEvent>& events)
{
	uint8 byte = fBuffer[offset];
	if (byte == kEscape)
		return _Escape(offset, events);
	if (byte < 0x20 || byte == 0x7f) {
		events.push_back(ControlKey(byte, 0));
		return 1;
	}
	// However many characters have come in, they are one key: a window
	// takes them in at once, as a text field inserts them in one piece.
	std::string run;
	const size_t stop = ReadText(fBuffer, offset, run);
	if (!run.empty())
		events.push_back(KeyEvent(std::move(run)));
	return stop - offset;
}

size_t InputDecoder::_Escape(size_t offset, std::vector<InputEvent>& events)
{
	if (offset + 1 >= fBuffer.size())
		return 0;
	uint8 next = fBuffer[offset + 1];
	if (next == '[')
		return _ControlSequence(offset, events);
	if (next == 'O')
		return _Ss3(offset, events);
	if (next == kEscape) {
		// Escape pressed twice: the first is a key, the second starts again.
		events.push_back(SpecialKey(B_ESCAPE));
		return 1;
	}
	if (next < 0x20 || next == 0x7f) {
		events.push_back(ControlKey(next, B_COMMAND_KEY));
		return 2;
	}
	size_t used = _Character(offset + 1, B_COMMAND_KEY, events);
	return used == 0 ? 0 : used + 1;
}

size_t InputDecoder::_ControlSequence(size_t offset, std::vector<InputEvent>& events)
{
	size_t size = fBuffer.size();
	size_t position = offset + 2;
	if (position >= size)
		return 0;
	char first = fBuffer[position];
	if (first == '[') {
		// The Linux console's F1 to F5: ESC [ [ A to E.
		if (position + 1 >= size)
			return 0;
		char letter = fBuffer[position + 1];
		if (letter < 'A' || letter > 'E')
			return 3;
		events.push_back(FunctionKey(letter - 'A', 0));
		return 4;
	}
	if (first == 'M')
		return _X10Mouse(offset, events);

	char prefix = 0;
	if (first == '<' || first == '=' || first == '>' || first == '?') {
		prefix = first;
		position++;
	}
	size_t parametersStart = position;
	// Some terminals report the pointer left of or above the window, while
	// a button is held, with negative coordinates.
	while (position < size
		&& (IsParameterByte(fBuffer[position]) || (prefix == '<' && fBuffer[position] == '-')))
		position++;
	size_t parametersEnd = position;
	while (position < size && IsIntermediateByte(fBuffer[position]))
		position++;
	if (position >= size) {
		if (position - offset <= kLongestSequence)
			return 0;
		fSkipping = position == parametersEnd ? kCsiParameters : kCsiIntermediates;
		return position - offset;
	}
	uint8 final = fBuffer[position];
	if (final < 0x40 || final > 0x7e) {
		// Broken off by a byte that cannot end it: drop what came before.
		return position - offset;
	}
	size_t used = position + 1 - offset;
	if (parametersEnd != position || used > kLongestSequence)
		return used;

	std::vector<int> parameters = ParametersOf(
		std::string_view(fBuffer).substr(parametersStart, parametersEnd - parametersStart));
	if (prefix == '<') {
		MouseInput mouse;
		if ((final == 'M' || final == 'm') && parameters.size() >= 3
			&& MouseOf(parameters[0], parameters[1], parameters[2], final == 'm', mouse)) {
			// Outside the window a press or a turn of the wheel reaches
			// nothing; a drag goes on at the edge, and ends there.
			const bool outside = parameters[1] < 1 || parameters[2] < 1;
			if (!outside || mouse.kind == MouseInput::kMoved || mouse.kind == MouseInput::kUp)
				AddMouse(mouse, events);
		}
		return used;
	}
	if (prefix != 0)
		return used;

	int32 modifiers = ModifiersOf(parameters.size() > 1 ? parameters[1] : 0);
	if (LetterKey(final, modifiers, events))
		return used;
	switch (final) {
		case 'Z':
			events.push_back(SpecialKey(B_TAB, modifiers | B_SHIFT_KEY));
			break;
		case '~':
			switch (parameters[0]) {
				case 1:
				case 7:
					events.push_back(SpecialKey(B_HOME, modifiers));
					break;
				case 2:
					events.push_back(SpecialKey(B_INSERT, modifiers));
					break;
				case 3:
					events.push_back(SpecialKey(B_DELETE, modifiers));
					break;
				case 4:
				case 8:
					events.push_back(SpecialKey(B_END, modifiers));
					break;
				case 5:
					events.push_back(SpecialKey(B_PAGE_UP, modifiers));
					break;
				case 6:
					events.push_back(SpecialKey(B_PAGE_DOWN, modifiers));
					break;
				case 200:
					fPasting = true;
					fPasteReturn = false;
					break;
				default: {
					// F1 to F12 are numbered in groups, with gaps: 11-15,
					// 17-21, 23-24.
					static const int kFunctionCodes[]
						= {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
					for (int i = 0; i < 12; i++) {
						if (kFunctionCodes[i] == parameters[0])
							events.push_back(FunctionKey(i, modifiers));
					}
					break;
				}
			}
			break;
	}
	return used;
}

size_t InputDecoder::_Ss3(size_t offset, std::vector<InputEvent>& events)
{
	size_t size = fBuffer.size();
	size_t position = offset + 2;
	int parameter = 0;
	while (position < size && fBuffer[position] >= '0' && fBuffer[position] <= '9') {
		parameter = std::min(kLargestNumber, parameter * 10 + (fBuffer[position] - '0'));
		position++;
	}
	if (position >= size) {
		if (position - offset <= kLongestSequence)
			return 0;
		fSkipping = kSs3Digits;
		return position - offset;
	}
	uint8 final = fBuffer[position];
	if (final < 0x40 || final > 0x7e)
		return position - offset;
	if (position + 1 - offset > kLongestSequence)
		return position + 1 - offset;
	int32 modifiers = ModifiersOf(parameter);
	if (LetterKey(final, modifiers, events))
		return position + 1 - offset;
	switch (final) {
		case 'M':
			events.push_back(SpecialKey(B_ENTER, modifiers));
			break;
	}
	return position + 1 - offset;
}

bool InputDecoder::_Skips(uint8 byte)
{
	switch (fSkipping) {
		case kCsiParameters:
			if (IsParameterByte(byte))
				return true;
			fSkipping = kCsiIntermediates;
			[[fallthrough]];
		case kCsiIntermediates:
			if (IsIntermediateByte(byte))
				return true;
			break;
		case kSs3Digits:
			if (byte >= '0' && byte <= '9')
				return true;
			break;
		case kNotSkipping:
			return false;
	}
	// The sequence ends here. A final byte goes with it; any other byte
	// broke it off and is read on its own, as it is when the whole
	// sequence arrives at once.
	fSkipping = kNotSkipping;
	return byte >= 0x40 && byte <= 0x7e;
}

size_t InputDecoder::_X10Mouse(size_t offset, std::vector<InputEvent>& events)
{
	// ESC [ M and three bytes, each a number plus 32.
	if (offset + 6 > fBuffer.size())
		return 0;
	int code = uint8(fBuffer[offset + 3]) - 32;
	int x = uint8(fBuffer[offset + 4]) - 32;
	int y = uint8(fBuffer[offset + 5]) - 32;
	MouseInput mouse;
	if (code >= 0 && x >= 1 && y >= 1 && MouseOf(code, x, y, false, mouse))
		AddMouse(mouse, events);
	return 6;
}

size_t InputDecoder::_Character(size_t offset, int32 modifiers, std::vector<InputEvent>& events)
{
	const Utf8Character character = DecodeUtf8(fBuffer, offset);
	if (character.kind == Utf8Character::kIncomplete)
		return 0;
	if (character.kind == Utf8Character::kValid)
		events.push_back(KeyEvent(fBuffer.substr(offset, character.length), modifiers));
	return character.length;
}

size_t InputDecoder::_Paste(size_t offset, std::vector<InputEvent>& events)
{
	size_t size = fBuffer.size();
	size_t end = fBuffer.find(kPasteEnd, offset);
	size_t limit = end;
	if (end == std::string::npos) {
		// Hold back a tail that may be the start of the end marker.
		limit = size;
		for (size_t keep = std::min(kPasteEnd.size() - 1, size - offset); keep > 0; keep--) {
			if (std::string_view(fBuffer).substr(size - keep) == kPasteEnd.substr(0, keep)) {
				limit = size - keep;
				break;
			}
		}
	}
	std::string_view text = std::string_view(fBuffer).substr(0, limit);
	size_t position = offset;
	while (position < limit) {
		uint8 byte = text[position];
		if (byte == '\r') {
			events.push_back(SpecialKey(B_ENTER));
			fPasteReturn = true;
			position++;
			continue;
		}
		bool afterReturn = fPasteReturn;
		fPasteReturn = false;
		if (byte == '\n') {
			if (!afterReturn)
				events.push_back(SpecialKey(B_ENTER));
			position++;
		} else if (byte == '\t') {
			events.push_back(SpecialKey(B_TAB));
			position++;
		} else if (byte < 0x20 || byte == 0x7f) {
			// Other controls in pasted text would act as commands: dropped.
			position++;
		} else {
			std::string run;
			const size_t stop = ReadText(text, position, run);
			if (!run.empty())
				events.push_back(KeyEvent(std::move(run)));
			if (stop > position)
				position = stop;
			else if (end != std::string::npos)
				position++;  // a character that the paste's end cuts off
			else
				break;  // the rest of a character is still to come
		}
	}
	if (end != std::string::npos && position == end) {
		position = end + kPasteEnd.size();
		fPasting = false;
		fPasteReturn = false;
	}
	return position - offset;
}

}  // namespace BPrivate
