#pragma once
// The platform's basic types. Fixed-width integers under the platform's names,
// status_t for results and bigtime_t for microseconds.
#include <cstddef>
#include <cstdint>

#include <Errors.h>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

typedef int32 status_t;
typedef int64 bigtime_t;
typedef uint32 type_code;
typedef int32 thread_id;
// A running program (on this host, its process id) and a message port.
typedef int32 team_id;
typedef int32 port_id;

#ifndef B_INFINITE_TIMEOUT
#define B_INFINITE_TIMEOUT (INT64_MAX)
#endif

#define _PACKED __attribute__((packed))
