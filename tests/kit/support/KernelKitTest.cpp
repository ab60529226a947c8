// The kernel kit within one process: semaphores, ports, areas, thread
// details and ends, atomic operations, images and the machine's figures.
#include <OS.h>

#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A thread that takes a semaphore and says what it got.
int32 AcquireOnce(void* data)
{
	// The status of the acquire becomes the thread's exit value, so the test reads it through
	// wait_for_thread. The data is a pointer to the caller's own sem_id, which must stay in scope
	// until the thread has been waited for.
	return acquire_sem(*static_cast<sem_id*>(data));
}

}  // namespace

TEST(KernelKitTest, SemaphoresCountAcquiresAndReleases)
{
	Watchdog dog(std::chrono::seconds(20), "semaphores");
	EXPECT_EQ(create_sem(-1, "negative"), B_BAD_VALUE);
	sem_id sem = create_sem(2, "counting");
	ASSERT_GT(sem, 0);

	// Each call is a plain function pointer, so the lambdas below capture nothing and get the
	// semaphore as their argument.
	struct Step {
		const char* what;
		status_t (*call)(sem_id);
		status_t status;
		int32 count;
	};
	// The steps share one semaphore and depend on their order, since each count is what the step
	// leaves for the next. From 2, taking one leaves 1; the three failed tries for two take
	// nothing, not even the one that is there; 1 + 3 gives 4, taking four gives 0, and the last
	// release gives 1. A step put in between shifts every count after it.
	const Step steps[] = {
		{"take one", [](sem_id s) { return acquire_sem(s); }, B_OK, 1},
		{"take two at once: only one is left",
			[](sem_id s) { return acquire_sem_etc(s, 2, B_RELATIVE_TIMEOUT, 0); }, B_WOULD_BLOCK,
			1},
		{"wait a little for two", [](sem_id s) { return acquire_sem_etc(s, 2, B_TIMEOUT, 1000); },
			B_TIMED_OUT, 1},
		{"a time already past",
			[](sem_id s) { return acquire_sem_etc(s, 2, B_ABSOLUTE_TIMEOUT, 0); }, B_TIMED_OUT, 1},
		{"give three", [](sem_id s) { return release_sem_etc(s, 3, 0); }, B_OK, 4},
		{"take four", [](sem_id s) { return acquire_sem_etc(s, 4, 0, 0); }, B_OK, 0},
		{"take none", [](sem_id s) { return acquire_sem_etc(s, 0, 0, 0); }, B_BAD_VALUE, 0},
		{"give none", [](sem_id s) { return release_sem_etc(s, 0, 0); }, B_BAD_VALUE, 0},
		{"give one", [](sem_id s) { return release_sem(s); }, B_OK, 1},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		EXPECT_EQ(step.call(sem), step.status);
		// A value that no step expects, so a call that reports B_OK without writing the count is
		// noticed.
		int32 count = -99;
		ASSERT_EQ(get_sem_count(sem, &count), B_OK);
		EXPECT_EQ(count, step.count);
	}
	sem_info info;
	ASSERT_EQ(get_sem_info(sem, &info), B_OK);
	EXPECT_STREQ(info.name, "counting");
	// The one that the last step gave back.
	EXPECT_EQ(info.count, 1);
	EXPECT_EQ(info.team, getpid());
	EXPECT_EQ(delete_sem(sem), B_OK);
	// The id is dead from the first deletion on: a second deletion, an acquire and a release are
	// each refused, and the acquire returns instead of waiting.
	EXPECT_EQ(delete_sem(sem), B_BAD_SEM_ID);
	EXPECT_EQ(acquire_sem(sem), B_BAD_SEM_ID);
	EXPECT_EQ(release_sem(sem), B_BAD_SEM_ID);
}

TEST(KernelKitTest, AWaitingThreadGetsTheReleaseOrHearsOfTheDeletion)
{
	Watchdog dog(std::chrono::seconds(20), "semaphore waiters");
	for (bool deleted : {false, true}) {
		SCOPED_TRACE(deleted ? "deleted" : "released");
		sem_id sem = create_sem(0, "waited for");
		// The thread gets the address of this round's sem, so the round may not end before
		// wait_for_thread has returned.
		thread_id thread = spawn_thread(AcquireOnce, "waiter", B_NORMAL_PRIORITY, &sem);
		ASSERT_EQ(resume_thread(thread), B_OK);
		// Whether the thread waits already or not, it gets the one release,
		// or hears that the semaphore is gone.
		EXPECT_EQ(deleted ? delete_sem(sem) : release_sem(sem), B_OK);
		// Starts as neither of the two expected statuses, so an exit value that was never written
		// shows.
		status_t result = 1;
		ASSERT_EQ(wait_for_thread(thread, &result), B_OK);
		EXPECT_EQ(result, deleted ? B_BAD_SEM_ID : B_OK);
		// In the other round the deletion was the event under test, and the semaphore is gone
		// already.
		if (!deleted)
			delete_sem(sem);
	}
}

TEST(KernelKitTest, PortsQueueMessagesUpToTheirCapacity)
{
	Watchdog dog(std::chrono::seconds(20), "ports");
	EXPECT_EQ(create_port(0, "none"), B_BAD_VALUE);
	port_id port = create_port(2, "queue");
	ASSERT_GT(port, 0);
	EXPECT_EQ(find_port("queue"), port);
	EXPECT_EQ(find_port("no such port"), B_NAME_NOT_FOUND);

	EXPECT_EQ(write_port(port, 'one ', "first", 5), B_OK);
	// A message may be a code alone: no data and a size of 0. It still takes one of the two places
	// in the queue.
	EXPECT_EQ(write_port(port, 'two ', nullptr, 0), B_OK);
	EXPECT_EQ(port_count(port), 2);
	// Full: a write that may not wait says so.
	EXPECT_EQ(write_port_etc(port, 'full', "x", 1, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
	EXPECT_EQ(write_port_etc(port, 'full', "x", 1, B_TIMEOUT, 1000), B_TIMED_OUT);
	// The size of the oldest message, which stays in the queue: the read below still gets all 5 as
	// its size.
	EXPECT_EQ(port_buffer_size(port), 5);

	int32 code = 0;
	char buffer[8] = {};
	// A buffer too small takes what fits; the size read is the message's.
	EXPECT_EQ(read_port(port, &code, buffer, 3), 5);
	EXPECT_EQ(code, int32('one '));
	EXPECT_EQ(std::string(buffer, 3), "fir");
	// The read before took the whole first message out, although only 3 of its 5 bytes fitted. The
	// cut-off "st" is not delivered here; the next message is, with its size of 0.
	EXPECT_EQ(read_port(port, &code, buffer, sizeof buffer), 0);
	EXPECT_EQ(code, int32('two '));
	EXPECT_EQ(
		read_port_etc(port, &code, buffer, sizeof buffer, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);

	port_info info;
	ASSERT_EQ(get_port_info(port, &info), B_OK);
	EXPECT_STREQ(info.name, "queue");
	EXPECT_EQ(info.capacity, 2);
	EXPECT_EQ(info.queue_count, 0);
	// Four writes were tried and two refused. The total stays at 2 after both messages have been
	// read, while queue_count falls back to 0.
	EXPECT_EQ(info.total_count, 2);

	// A closed port is read until empty and takes nothing more.
	EXPECT_EQ(write_port(port, 'last', "z", 1), B_OK);
	// Closing differs from deleting: the id stays good for reading what is queued, and delete_port
	// below still succeeds on it.
	EXPECT_EQ(close_port(port), B_OK);
	EXPECT_EQ(write_port(port, 'late', "z", 1), B_BAD_PORT_ID);
	EXPECT_EQ(read_port(port, &code, buffer, sizeof buffer), 1);
	EXPECT_EQ(code, int32('last'));
	// Once the closed port is empty, a read without a timeout fails at once, where on an open port
	// it would wait for a writer.
	EXPECT_EQ(read_port(port, &code, buffer, sizeof buffer), B_BAD_PORT_ID);
	EXPECT_EQ(delete_port(port), B_OK);
	EXPECT_EQ(delete_port(port), B_BAD_PORT_ID);
	EXPECT_EQ(port_count(port), B_BAD_PORT_ID);
}

TEST(KernelKitTest, AReaderWaitsForAWriterAndADeletionWakesIt)
{
	Watchdog dog(std::chrono::seconds(20), "port waiters");
	port_id port = create_port(1, "handed over");
	// Starts at 1, which is neither the size of the message nor the error expected later.
	std::atomic<ssize_t> read{1};
	int32 code = 0;
	char buffer[16] = {};
	// The read may begin before or after the write. With a capacity of 1 the write can finish
	// without a reader, so both orders end the same way. The plain variables code and buffer may
	// only be looked at after the join.
	std::thread reader([&] { read = read_port(port, &code, buffer, sizeof buffer); });
	ASSERT_EQ(write_port(port, 'hand', "over", 4), B_OK);
	reader.join();
	EXPECT_EQ(read.load(), 4);
	EXPECT_EQ(code, int32('hand'));
	// The message carries no terminator; the zeros that filled the buffer end the string after its
	// 4 bytes.
	EXPECT_STREQ(buffer, "over");

	// Here too either order gives one result: a read already waiting is woken by the deletion, and
	// one that comes later finds the id gone.
	std::thread waiting([&] { read = read_port(port, &code, buffer, sizeof buffer); });
	EXPECT_EQ(delete_port(port), B_OK);
	waiting.join();
	EXPECT_EQ(read.load(), B_BAD_PORT_ID);
}

TEST(KernelKitTest, AreasAreMemoryWithANameFoundByItOrAnAddress)
{
	void* address = nullptr;
	// 100 is not a whole number of pages, so no area is made.
	EXPECT_EQ(
		create_area("odd", &address, B_ANY_ADDRESS, 100, B_NO_LOCK, B_READ_AREA), B_BAD_VALUE);
	area_id area = create_area(
		"scratch", &address, B_ANY_ADDRESS, 2 * B_PAGE_SIZE, B_NO_LOCK, B_READ_AREA | B_WRITE_AREA);
	ASSERT_GT(area, 0);
	ASSERT_NE(address, nullptr);
	std::memset(address, 0x5a, 2 * B_PAGE_SIZE);
	EXPECT_EQ(find_area("scratch"), area);
	EXPECT_EQ(find_area("no such area"), B_NAME_NOT_FOUND);
	// An address anywhere inside finds the area, here 7 bytes into its second page. The end is
	// exclusive: the address two whole pages up, tested next, is no longer part of it.
	EXPECT_EQ(area_for(static_cast<char*>(address) + B_PAGE_SIZE + 7), area);
	EXPECT_EQ(area_for(static_cast<char*>(address) + 2 * B_PAGE_SIZE), B_ERROR);
	area_info info;
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_STREQ(info.name, "scratch");
	EXPECT_EQ(info.size, size_t(2 * B_PAGE_SIZE));
	EXPECT_EQ(info.address, address);
	EXPECT_EQ(info.protection, uint32(B_READ_AREA | B_WRITE_AREA));
	// Shrinking cuts off the second page and leaves the first where it was with its contents, so
	// byte 10 still holds the 0x5a written above. The second page may not be touched from here on.
	EXPECT_EQ(resize_area(area, B_PAGE_SIZE), B_OK);
	ASSERT_EQ(get_area_info(area, &info), B_OK);
	EXPECT_EQ(info.size, size_t(B_PAGE_SIZE));
	EXPECT_EQ(static_cast<unsigned char*>(address)[10], 0x5a);
	EXPECT_EQ(delete_area(area), B_OK);
	EXPECT_EQ(delete_area(area), B_BAD_VALUE);
	EXPECT_EQ(get_area_info(area, &info), B_BAD_VALUE);
}

namespace {

int32 EndsItself(void*)
{
	// Ends the thread from within, so the function has no return statement; 12 reaches the waiter
	// just as a returned value would.
	exit_thread(12);
}

// The flag is the only trace this function leaves, so it stays false exactly when the thread never
// got to run.
int32 NeverRuns(void* data)
{
	static_cast<std::atomic<bool>*>(data)->store(true);
	return 0;
}

}  // namespace

TEST(KernelKitTest, ThreadsEndThemselvesOrAreEndedWhileSuspended)
{
	Watchdog dog(std::chrono::seconds(20), "thread ends");
	thread_id self = spawn_thread(EndsItself, "ends itself", B_NORMAL_PRIORITY, nullptr);
	thread_info info;
	// The thread has not been resumed yet, so its details can be read without a race against its
	// end.
	ASSERT_EQ(get_thread_info(self, &info), B_OK);
	EXPECT_EQ(info.thread, self);
	EXPECT_STREQ(info.name, "ends itself");
	EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
	EXPECT_EQ(info.team, getpid());
	status_t result = 0;
	// No resume_thread comes before this: waiting for a suspended thread sets it going.
	ASSERT_EQ(wait_for_thread(self, &result), B_OK);
	EXPECT_EQ(result, 12);
	// The wait collected the thread, and its id went with it.
	EXPECT_EQ(get_thread_info(self, &info), B_BAD_THREAD_ID);

	std::atomic<bool> ran{false};
	thread_id suspended = spawn_thread(NeverRuns, "killed", B_NORMAL_PRIORITY, &ran);
	// The kill does not free the id. The thread still has to be waited for, which yields
	// B_INTERRUPTED in place of an exit value; only then does a second kill find no thread.
	EXPECT_EQ(kill_thread(suspended), B_OK);
	ASSERT_EQ(wait_for_thread(suspended, &result), B_OK);
	EXPECT_EQ(result, B_INTERRUPTED);
	EXPECT_FALSE(ran.load());
	EXPECT_EQ(kill_thread(suspended), B_BAD_THREAD_ID);

	ASSERT_EQ(get_thread_info(find_thread(nullptr), &info), B_OK);
	EXPECT_EQ(info.state, B_THREAD_RUNNING);
}

TEST(KernelKitTest, AtomicOperationsReturnTheValueBefore)
{
	// Each call is checked by what it returns, the value left by the call before: 6 + 3 is 9, 9 &
	// 0xc is 8, 8 | 0x3 is 11, and then 40 is stored.
	int32 value = 6;
	EXPECT_EQ(atomic_add(&value, 3), 6);
	EXPECT_EQ(atomic_and(&value, 0xc), 9);
	EXPECT_EQ(atomic_or(&value, 0x3), 8);
	EXPECT_EQ(atomic_set(&value, 40), 11);
	// The new value comes before the expected one. 39 does not match, so 40 stays and is returned;
	// with 40 expected, the next try also returns 40 but stores 1. The return value tells success
	// only by comparison with what was expected.
	EXPECT_EQ(atomic_test_and_set(&value, 1, 39), 40);
	EXPECT_EQ(atomic_get(&value), 40);
	EXPECT_EQ(atomic_test_and_set(&value, 1, 40), 40);
	EXPECT_EQ(atomic_get(&value), 1);

	// A bit above the lower 32, so an operation that worked on half the value would lose it.
	// Adding 1 and or-ing 2 sets the two lowest bits, and the mask 3 then leaves just 3.
	int64 wide = int64(1) << 40;
	EXPECT_EQ(atomic_add64(&wide, 1), int64(1) << 40);
	EXPECT_EQ(atomic_or64(&wide, 2), (int64(1) << 40) + 1);
	EXPECT_EQ(atomic_and64(&wide, 3), (int64(1) << 40) + 3);
	EXPECT_EQ(atomic_set64(&wide, -5), 3);
	EXPECT_EQ(atomic_test_and_set64(&wide, 0, -5), -5);
	EXPECT_EQ(atomic_get64(&wide), 0);

	// From many threads at once, nothing is lost.
	int32 counter = 0;
	std::vector<std::thread> threads;
	// The counter is a plain int32 shared by reference, so atomic_add alone keeps additions from
	// overwriting each other. It is read after the joins: 4 times 1000.
	for (int i = 0; i < 4; i++)
		threads.emplace_back([&] {
			for (int j = 0; j < 1000; j++)
				atomic_add(&counter, 1);
		});
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(counter, 4000);
}

TEST(KernelKitTest, TheProgramComesFirstAmongItsImages)
{
	// Must start at 0. Each call moves it on, and the loop further down continues from where this
	// first call left it.
	int32 cookie = 0;
	image_info info;
	ASSERT_EQ(get_next_image_info(0, &cookie, &info), B_OK);
	EXPECT_EQ(info.type, B_APP_IMAGE);
	// readlink writes no terminator. The zeros and the byte held back from its size make the path
	// a proper string.
	char self[1024] = {};
	ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
	EXPECT_STREQ(info.name, self);
	EXPECT_NE(info.text, nullptr);
	EXPECT_GT(info.text_size, 0);
	// This function's code is in the program's text.
	const auto* code = reinterpret_cast<const char*>(&AcquireOnce);
	const auto* text = static_cast<const char*>(info.text);
	EXPECT_TRUE(code >= text && code < text + info.text_size);

	image_info again;
	ASSERT_EQ(get_image_info(info.id, &again), B_OK);
	EXPECT_STREQ(again.name, info.name);
	int32 libraries = 0;
	// The cookie is already past the program, so everything left must be a library.
	while (get_next_image_info(0, &cookie, &info) == B_OK) {
		EXPECT_EQ(info.type, B_LIBRARY_IMAGE);
		libraries++;
	}
	EXPECT_GT(libraries, 0);  // the C library at least
	// Team 0 above meant the caller's own; another team's id is refused.
	EXPECT_EQ(get_next_image_info(getpid() + 1, &cookie, &info), B_BAD_TEAM_ID);
	EXPECT_EQ(get_image_info(-1, &info), B_BAD_IMAGE_ID);
}

TEST(KernelKitTest, SystemInfoHasTheMachinesFigures)
{
	system_info info;
	ASSERT_EQ(get_system_info(&info), B_OK);
	EXPECT_EQ(info.cpu_count, uint32(sysconf(_SC_NPROCESSORS_ONLN)));
	EXPECT_GT(info.max_pages, 0u);
	EXPECT_LE(info.used_pages, info.max_pages);
	EXPECT_GE(info.used_threads, 1u);
	// The boot was before now, as a real time.
	EXPECT_GT(info.boot_time, 0);
	// boot_time is in microseconds since the epoch, so the seconds from time() are scaled up,
	// after widening to 64 bits.
	EXPECT_LT(info.boot_time, bigtime_t(time(nullptr)) * 1000000);
	EXPECT_STREQ(info.kernel_name, "Linux");
	EXPECT_EQ(get_system_info(nullptr), B_BAD_VALUE);
}

TEST(KernelKitDeathTest, DebuggerStopsTheProgramWithItsMessage)
{
	// The threadsafe style runs the test program afresh for the child, so it does not depend on
	// the state of threads at a fork.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The call runs in a child process, and its error output is matched against the pattern; the
	// test itself goes on.
	EXPECT_DEATH(debugger("stopped here"), "debugger: stopped here");
}
