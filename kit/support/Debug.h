#pragma once
// Debugging aids, quiet unless the program is built with DEBUG set to a
// value other than 0: then PRINT writes on standard output (while debugging
// output is enabled, as it is at first), SERIAL_PRINT on standard error (the
// host has no serial line for it), and a failed ASSERT stops the program in
// debugger() with the file, the line and the condition. Each macro takes its
// printf arguments in their own parentheses: PRINT(("%d\n", value)).
#include <OS.h>
#include <SupportDefs.h>

#include <cstdio>

extern bool _rtDebugFlag;

int _debugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _sPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _xdebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _debuggerAssert(const char* file, int line, const char* message);

#if defined(DEBUG) && DEBUG != 0
#define SET_DEBUG_ENABLED(flag) (_rtDebugFlag = (flag))
#define IS_DEBUG_ENABLED() _rtDebugFlag
#define SERIAL_PRINT(ARGS) _sPrintf ARGS
#define PRINT(ARGS) _debugPrintf ARGS
#define PRINT_OBJECT(OBJ)                                                                          \
	do {                                                                                           \
		if (_rtDebugFlag) {                                                                        \
			PRINT(("%s\t", #OBJ));                                                                 \
			(OBJ).PrintToStream();                                                                 \
		}                                                                                          \
	} while (0)
#define TRACE() _debugPrintf("%s:%d %s\n", __FILE__, __LINE__, __func__)
#define SERIAL_TRACE() _sPrintf("%s:%d %s\n", __FILE__, __LINE__, __func__)
#define DEBUGGER(MSG)                                                                              \
	do {                                                                                           \
		if (_rtDebugFlag)                                                                          \
			debugger(MSG);                                                                         \
	} while (0)
#define ASSERT(E) (!(E) ? _debuggerAssert(__FILE__, __LINE__, #E) : (int)0)
#define ASSERT_WITH_MESSAGE(E, MSG) (!(E) ? _debuggerAssert(__FILE__, __LINE__, MSG) : (int)0)
#define TRESPASS() DEBUGGER("Should not be here")
#define DEBUG_ONLY(ARG) ARG
#else
#define SET_DEBUG_ENABLED(flag) (void)(flag)
#define IS_DEBUG_ENABLED() false
#define SERIAL_PRINT(ARGS) (void)0
#define PRINT(ARGS) (void)0
#define PRINT_OBJECT(OBJ) (void)0
#define TRACE() (void)0
#define SERIAL_TRACE() (void)0
#define DEBUGGER(MSG) (void)0
#define ASSERT(E) (void)0
#define ASSERT_WITH_MESSAGE(E, MSG) (void)0
#define TRESPASS() (void)0
#define DEBUG_ONLY(ARG)
#endif

#define STATIC_ASSERT(E) static_assert(E, #E)
