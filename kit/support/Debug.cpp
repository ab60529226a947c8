/*
 * Writes debugging text and stops the program on a failed assertion. Two of the three printf
 * entries return 0 without writing while _rtDebugFlag is false; _xdebugPrintf and the assertion
 * never consult it.
 */
#include <Debug.h>

#include <cstdarg>
#include <string>

bool _rtDebugFlag = true;

namespace {

int Print(FILE* stream, const char* format, va_list arguments)
{
	const int written = std::vfprintf(stream, format, arguments);
	// Flushed per call, since the abort in debugger() need not write out buffered text.
	std::fflush(stream);
	return written;
}

}  // namespace

int _debugPrintf(const char* format, ...)
{
	if (!_rtDebugFlag)
		return 0;
	va_list arguments;
	va_start(arguments, format);
	const int written = Print(stdout, format, arguments);
	va_end(arguments);
	return written;
}

int _sPrintf(const char* format, ...)
{
	if (!_rtDebugFlag)
		return 0;
	va_list arguments;
	va_start(arguments, format);
	const int written = Print(stderr, format, arguments);
	va_end(arguments);
	return written;
}

int _xdebugPrintf(const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	const int written = Print(stdout, format, arguments);
	va_end(arguments);
	return written;
}

// Needs no return value because debugger() never returns.
int _debuggerAssert(const char* file, int line, const char* message)
{
	const std::string text = std::string("Assert failed: ") + (file != nullptr ? file : "") + ":"
		+ std::to_string(line) + ": " + (message != nullptr ? message : "");
	debugger(text.c_str());
}
