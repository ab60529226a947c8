// The kernel's ports, for the threads of one process: a table of message
// queues with a capacity each.
#include <OS.h>

#include "KernelObjects.h"
#include "KernelWait.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Owns a copy of the sender's bytes, so a queued message doesn't depend on the buffer it was
// written from.
struct PortMessage {
	int32 code;
	std::vector<char> bytes;
};

// Its changing state is read and written under the table's mutex. Waiting threads hold a
// shared_ptr, so a port deleted during a wait lives until the last of them has returned.
struct Port {
	port_id id;
	std::string name;
	int32 capacity;
	std::deque<PortMessage> queue;
	// Counts messages written, not those queued: reading one leaves it as it is.
	int32 total = 0;
	// Once set, writes fail, but messages already queued can still be read.
	bool closed = false;
	bool deleted = false;
	// Shared by waiting readers and writers, so every change notifies all of them and each checks
	// its own condition again.
	std::condition_variable changed;
};

// Leaked on purpose: threads may still use it while statics are destroyed.
BPrivate::KernelObjects<Port>& sTable = *new BPrivate::KernelObjects<Port>;

// Whether a wait that cannot begin ends with B_WOULD_BLOCK (a timeout of 0)
// or B_TIMED_OUT.
status_t NoWait(uint32 flags, bigtime_t timeout)
{
	return (flags & B_RELATIVE_TIMEOUT) != 0 && timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
}

// Waits, under the table's lock, until the port has a message; B_OK, or
// why not.
status_t WaitForMessage(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Port>& port,
	uint32 flags, bigtime_t timeout)
{
	// Closing and deleting also end the wait; otherwise a reader of an empty port would sleep on
	// with no writer able to wake it.
	auto ready = [&] { return port->deleted || !port->queue.empty() || port->closed; };
	if (!ready()) {
		const bigtime_t deadline = BPrivate::WaitDeadline(flags, timeout);
		if (deadline != B_INFINITE_TIMEOUT && deadline <= system_time())
			return NoWait(flags, timeout);
		if (!BPrivate::WaitUntil(port->changed, lock, deadline, ready))
			return B_TIMED_OUT;
	}
	// A closed port keeps handing out its queue and fails only once that is empty; a deleted one
	// fails at once.
	if (port->deleted || port->queue.empty())
		return B_BAD_PORT_ID;
	return B_OK;
}

}  // namespace

port_id create_port(int32 capacity, const char* name)
{
	if (capacity <= 0 || capacity > B_MAX_PORT_COUNT)
		return B_BAD_VALUE;
	auto port = std::make_shared<Port>();
	// Cut one short of B_OS_NAME_LENGTH, which leaves room for the terminating null when the name
	// goes into a fixed buffer.
	port->name = std::string(name != nullptr ? name : "").substr(0, B_OS_NAME_LENGTH - 1);
	port->capacity = capacity;
	std::lock_guard<std::mutex> lock(sTable.mutex);
	// Checked under the same lock as the Add, so two threads creating ports at once can't both
	// take the last place.
	if (sTable.objects.size() >= B_MAX_PORT_COUNT)
		return B_NO_MORE_PORTS;
	port->id = sTable.Add(port);
	return port->id;
}

port_id find_port(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(sTable.mutex);
	// Names need not be unique; the first match in the table's order wins.
	for (const auto& [id, port] : sTable.objects) {
		if (port->name == name)
			return id;
	}
	return B_NAME_NOT_FOUND;
}

status_t write_port(port_id port, int32 code, const void* buffer, size_t bufferSize)
{
	return write_port_etc(port, code, buffer, bufferSize, 0, 0);
}

// Blocks while the queue is full: with a capacity of 2 and two messages queued, the writer waits
// until a read takes one out, the port is closed or deleted, or the time runs out.
status_t write_port_etc(
	port_id id, int32 code, const void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout)
{
	if (buffer == nullptr && bufferSize > 0)
		return B_BAD_VALUE;
	std::unique_lock<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Port> port = sTable.Lookup(id);
	if (port == nullptr || port->closed)
		return B_BAD_PORT_ID;
	auto room = [&] {
		return port->deleted || port->closed || int32(port->queue.size()) < port->capacity;
	};
	if (!room()) {
		const bigtime_t deadline = BPrivate::WaitDeadline(flags, timeout);
		if (deadline != B_INFINITE_TIMEOUT && deadline <= system_time())
			return NoWait(flags, timeout);
		if (!BPrivate::WaitUntil(port->changed, lock, deadline, room))
			return B_TIMED_OUT;
		// The wait also ends when the port goes away, so this has to be ruled out before anything
		// is queued.
		if (port->deleted || port->closed)
			return B_BAD_PORT_ID;
	}
	const char* bytes = static_cast<const char*>(buffer);
	port->queue.push_back(PortMessage{code, std::vector<char>(bytes, bytes + bufferSize)});
	port->total++;
	port->changed.notify_all();
	return B_OK;
}

ssize_t read_port(port_id port, int32* code, void* buffer, size_t bufferSize)
{
	return read_port_etc(port, code, buffer, bufferSize, 0, 0);
}

// Takes the oldest message out whole and returns its full size, even when the buffer is smaller: a
// 10-byte message read into 4 bytes copies 4, returns 10, and the other 6 are gone.
ssize_t read_port_etc(
	port_id id, int32* code, void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout)
{
	if (code == nullptr || (buffer == nullptr && bufferSize > 0))
		return B_BAD_VALUE;
	std::unique_lock<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Port> port = sTable.Lookup(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	const status_t status = WaitForMessage(lock, port, flags, timeout);
	if (status != B_OK)
		return status;
	// Moved out first, since pop_front destroys the element.
	PortMessage message = std::move(port->queue.front());
	port->queue.pop_front();
	port->changed.notify_all();
	*code = message.code;
	// An empty message may come with a null buffer, which must not reach memcpy.
	if (!message.bytes.empty())
		std::memcpy(buffer, message.bytes.data(), std::min(bufferSize, message.bytes.size()));
	return ssize_t(message.bytes.size());
}

ssize_t port_buffer_size(port_id port)
{
	return port_buffer_size_etc(port, 0, 0);
}

// Waits like a read but leaves the message queued, so another reader may take it before the caller
// does.
ssize_t port_buffer_size_etc(port_id id, uint32 flags, bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Port> port = sTable.Lookup(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	const status_t status = WaitForMessage(lock, port, flags, timeout);
	if (status != B_OK)
		return status;
	return ssize_t(port->queue.front().bytes.size());
}

ssize_t port_count(port_id id)
{
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Port> port = sTable.Lookup(id);
	return port != nullptr ? ssize_t(port->queue.size()) : ssize_t(B_BAD_PORT_ID);
}

// Leaves the port in the table so that readers can drain it; closing it a second time gives
// B_BAD_PORT_ID.
status_t close_port(port_id id)
{
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Port> port = sTable.Lookup(id);
	if (port == nullptr || port->closed)
		return B_BAD_PORT_ID;
	port->closed = true;
	port->changed.notify_all();
	return B_OK;
}

status_t delete_port(port_id id)
{
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Port> port = sTable.Lookup(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	// New calls no longer find the port, while threads already waiting still hold it and learn of
	// its end from the flag and the notification.
	sTable.objects.erase(id);
	port->deleted = true;
	port->queue.clear();
	port->changed.notify_all();
	return B_OK;
}

status_t get_port_info(port_id id, port_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(sTable.mutex);
	std::shared_ptr<Port> port = sTable.Lookup(id);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	*info = port_info{};
	info->port = id;
	info->team = getpid();
	snprintf(info->name, sizeof info->name, "%s", port->name.c_str());
	info->capacity = port->capacity;
	info->queue_count = int32(port->queue.size());
	info->total_count = port->total;
	return B_OK;
}
