#pragma once
// Threads and time.
//
// Time is in microseconds (bigtime_t) on one clock, system_time(), which
// counts from an arbitrary point (here the host's boot) and never goes back.
// Every "when" the kit stamps on a message is read from it.
//
// Threads: spawn_thread makes a thread that waits, suspended, until
// resume_thread (or wait_for_thread) starts it; when its function returns,
// the value it returns is kept for wait_for_thread, which hands it out and
// forgets the thread. Thread ids are positive and never reused; every
// thread, spawned or not, gets one the first time it asks (find_thread).
// Priorities are accepted and ignored: the host schedules every thread
// alike.
#include <SupportDefs.h>

#define B_OS_NAME_LENGTH 32
#define B_SYSTEM_TIMEBASE 0

typedef int32 (*thread_func)(void* data);

enum {
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120,
};

bigtime_t system_time();

// Both sleep in the kernel until the time has come and return B_OK, or
// B_INTERRUPTED when a signal cut the sleep short. snooze_until takes a time
// of system_time()'s clock (B_SYSTEM_TIMEBASE, the only time base).
status_t snooze(bigtime_t microseconds);
status_t snooze_until(bigtime_t time, int timeBase);

// A new thread, suspended, named (up to B_OS_NAME_LENGTH - 1 bytes) as
// given; B_BAD_VALUE without a function, B_NO_MORE_THREADS when the host
// has no thread to give.
thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
// Starts a suspended thread; B_BAD_THREAD_STATE when it is not suspended.
status_t resume_thread(thread_id thread);
// Waits until the thread has ended (starting it first when it is still
// suspended) and gives the value its function returned. B_BAD_THREAD_ID
// for a thread that does not exist or has already been waited for;
// B_NOT_ALLOWED for the calling thread itself, which would wait forever.
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// With no name, the calling thread's id; otherwise the oldest thread of
// that name that has not ended, or B_NAME_NOT_FOUND.
thread_id find_thread(const char* name);
status_t rename_thread(thread_id thread, const char* newName);

// Threads, further: a thread's own end, a thread's details, the process.
// kill_thread ends a thread that is still suspended, or the calling thread
// (as exit_thread does); a running thread of another is not ended
// (B_NOT_ALLOWED): the host cannot stop a thread safely from outside.
typedef enum {
	B_THREAD_RUNNING = 1,
	B_THREAD_READY,
	B_THREAD_RECEIVING,
	B_THREAD_ASLEEP,
	B_THREAD_SUSPENDED,
	B_THREAD_WAITING,
} thread_state;

typedef struct {
	thread_id thread;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	thread_state state;
	int32 priority;
	int32 sem;  // the semaphore it waits for, or -1
	bigtime_t user_time;
	bigtime_t kernel_time;
	void* stack_base;
	void* stack_end;
} thread_info;

void exit_thread(status_t status) __attribute__((noreturn));
status_t kill_thread(thread_id thread);
status_t get_thread_info(thread_id thread, thread_info* info);
status_t set_thread_priority(thread_id thread, int32 priority);
status_t suspend_thread(thread_id thread);

// Semaphores, within the process: a count that acquiring takes from (waiting
// while it would go below 0) and releasing gives back to. A semaphore that
// is deleted wakes its waiters with B_BAD_SEM_ID.
typedef int32 sem_id;

enum {
	B_CAN_INTERRUPT = 0x01,
	B_CHECK_PERMISSION = 0x04,
	B_KILL_CAN_INTERRUPT = 0x20,
	B_DO_NOT_RESCHEDULE = 0x02,
	B_RELEASE_ALL = 0x08,
	B_RELEASE_IF_WAITING_ONLY = 0x10,
	// acquire_sem_etc's and the ports' timeouts: relative to now, or a time
	// of system_time()'s clock. 0 relative is "do not wait" (B_WOULD_BLOCK).
	B_TIMEOUT = 0x08,
	B_RELATIVE_TIMEOUT = 0x08,
	B_ABSOLUTE_TIMEOUT = 0x10,
};

typedef struct {
	sem_id sem;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	int32 count;
	thread_id latest_holder;
} sem_info;

sem_id create_sem(int32 count, const char* name);
status_t delete_sem(sem_id sem);
status_t acquire_sem(sem_id sem);
status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout);
status_t release_sem(sem_id sem);
status_t release_sem_etc(sem_id sem, int32 count, uint32 flags);
// The count; below 0, minus the number of threads waiting.
status_t get_sem_count(sem_id sem, int32* count);
status_t get_sem_info(sem_id sem, sem_info* info);

// Ports, within the process: queues of messages (a code and bytes) with a
// capacity. Writing waits while the port is full, reading while it is
// empty; a port that is closed takes nothing more but can still be read
// until empty, and one that is deleted wakes its waiters with
// B_BAD_PORT_ID.
#define B_MAX_PORT_COUNT 4096

typedef struct {
	port_id port;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	int32 capacity;
	int32 queue_count;
	int32 total_count;
} port_info;

port_id create_port(int32 capacity, const char* name);
port_id find_port(const char* name);
status_t write_port(port_id port, int32 code, const void* buffer, size_t bufferSize);
status_t write_port_etc(port_id port, int32 code, const void* buffer, size_t bufferSize,
	uint32 flags, bigtime_t timeout);
// The size of the message read (at most bufferSize bytes of it are copied).
ssize_t read_port(port_id port, int32* code, void* buffer, size_t bufferSize);
ssize_t read_port_etc(
	port_id port, int32* code, void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout);
// The size of the next message, waiting for one.
ssize_t port_buffer_size(port_id port);
ssize_t port_buffer_size_etc(port_id port, uint32 flags, bigtime_t timeout);
ssize_t port_count(port_id port);
status_t close_port(port_id port);
status_t delete_port(port_id port);
status_t get_port_info(port_id port, port_info* info);

// Areas, within the process: page-aligned memory with a name, found by it
// or by an address inside.
typedef int32 area_id;

#define B_PAGE_SIZE 4096

enum {
	B_ANY_ADDRESS = 0,
	B_EXACT_ADDRESS = 1,
	B_BASE_ADDRESS = 2,
	B_CLONE_ADDRESS = 3,
	B_ANY_KERNEL_ADDRESS = 4,
};

enum {
	B_NO_LOCK = 0,
	B_LAZY_LOCK = 1,
	B_FULL_LOCK = 2,
	B_CONTIGUOUS = 3,
	B_LOMEM = 4,
};

enum {
	B_READ_AREA = 1,
	B_WRITE_AREA = 2,
};

typedef struct {
	area_id area;
	char name[B_OS_NAME_LENGTH];
	size_t size;
	uint32 lock;
	uint32 protection;
	team_id team;
	uint32 ram_size;
	uint32 copy_count;
	uint32 in_count;
	uint32 out_count;
	void* address;
} area_info;

// The size must be a multiple of B_PAGE_SIZE; only B_ANY_ADDRESS and
// B_BASE_ADDRESS (a wish, not a promise) are taken.
area_id create_area(const char* name, void** startAddress, uint32 addressSpec, size_t size,
	uint32 lock, uint32 protection);
status_t delete_area(area_id area);
status_t resize_area(area_id area, size_t newSize);
area_id find_area(const char* name);
area_id area_for(void* address);
status_t get_area_info(area_id area, area_info* info);

// The program and the libraries it runs with. The program's own image
// comes first, as B_APP_IMAGE.
typedef int32 image_id;

typedef enum {
	B_APP_IMAGE = 1,
	B_LIBRARY_IMAGE,
	B_ADD_ON_IMAGE,
	B_SYSTEM_IMAGE,
} image_type;

#define B_PATH_NAME_LENGTH 1024

typedef struct {
	image_id id;
	image_type type;
	int32 sequence;
	int32 init_order;
	void (*init_routine)();
	void (*term_routine)();
	dev_t device;
	ino_t node;
	char name[B_PATH_NAME_LENGTH];
	void* text;
	void* data;
	int32 text_size;
	int32 data_size;
} image_info;

// The team is 0 (or this process's); the cookie starts at 0.
status_t get_next_image_info(team_id team, int32* cookie, image_info* info);
status_t get_image_info(image_id image, image_info* info);

// The machine.
typedef struct {
	bigtime_t boot_time;
	uint32 cpu_count;
	uint64 max_pages;
	uint64 used_pages;
	uint32 max_sems;
	uint32 used_sems;
	uint32 max_ports;
	uint32 used_ports;
	uint32 max_threads;
	uint32 used_threads;
	uint32 max_teams;
	uint32 used_teams;
	char kernel_name[B_OS_NAME_LENGTH];
	char kernel_build_date[B_OS_NAME_LENGTH];
	char kernel_build_time[B_OS_NAME_LENGTH];
	int64 kernel_version;
} system_info;

status_t get_system_info(system_info* info);

// Each returns the value before the change; the 64-bit forms likewise.
int32 atomic_add(int32* value, int32 addValue);
int32 atomic_and(int32* value, int32 andValue);
int32 atomic_or(int32* value, int32 orValue);
int32 atomic_set(int32* value, int32 newValue);
int32 atomic_get(int32* value);
int32 atomic_test_and_set(int32* value, int32 newValue, int32 testAgainst);
int64 atomic_add64(int64* value, int64 addValue);
int64 atomic_and64(int64* value, int64 andValue);
int64 atomic_or64(int64* value, int64 orValue);
int64 atomic_set64(int64* value, int64 newValue);
int64 atomic_get64(int64* value);
int64 atomic_test_and_set64(int64* value, int64 newValue, int64 testAgainst);

// Stops the program with the message: there is no debugger to drop into,
// so it is written on standard error and the program aborts (a debugger
// attached, or a core dump, takes it from there).
void debugger(const char* message) __attribute__((noreturn));
