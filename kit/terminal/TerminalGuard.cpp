#include "TerminalGuard.h"

#include "CapturedOutput.h"
#include "SignalStack.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// Signals whose default action ends the process: the terminal must be given
// back first. SIGPIPE and the user signals are here too, as they would
// otherwise end the program with the screen still taken.
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE,
	SIGILL, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGSYS};
// Signals that the terminal's thread handles.
constexpr int kNoticeSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

constexpr size_t kLeaveCapacity = 512;

// How long Restore waits for the holder to let go. A hold is short, so this
// is reached only when the holder is stuck (a write to a
// terminal that flow control has stopped, say); the terminal is given back
// regardless then.
constexpr long kHoldWaitNanoseconds = 500'000'000;

// Who has the terminal.
enum Gate : int {
	kFree,
	kHeld,
	kHeldAndWanted,  // held, and Restore sleeps on the gate until it is let go
	kWanted,         // let go to Restore: nobody may hold it again
	kGivenBack,
};

// Everything the handlers read. Plain data with constant initialisation, so
// it is there before main and stays until the process ends.
struct State {
	std::atomic<bool> armed{false};
	std::atomic<int> gate{kFree};
	std::atomic<pid_t> holder{0};
	int tty = -1;
	termios saved;
	char leave[kLeaveCapacity];
	std::atomic<size_t> leaveLength{0};
	std::atomic<int> capturePipe{-1};
	std::atomic<int> savedOutput{-1};
	std::atomic<int> savedError{-1};
	std::atomic<const CapturedOutput*> log{nullptr};
	int signalPipe[2] = {-1, -1};
	struct sigaction previous[NSIG];
	bool installed[NSIG];
	std::terminate_handler previousTerminate = nullptr;
	bool exitHandlerRegistered = false;
};

State sState;

bool IsFault(int signal)
{
	return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
}

void OnFatalSignal(int signal, siginfo_t* info, void*)
{
	int savedErrno = errno;
	TerminalGuard::Restore();
	// Hand the signal on to what was there before (usually the default
	// action, so the exit status says which signal it was).
	sigaction(signal, &sState.previous[signal], nullptr);
	// A fault the kernel raised happens again when the handler returns, now
	// reaching the previous handler with its real address; anything else is
	// raised anew.
	if (!(IsFault(signal) && info != nullptr && info->si_code > 0)) {
		sigset_t set;
		sigemptyset(&set);
		sigaddset(&set, signal);
		pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
		raise(signal);
	}
	errno = savedErrno;
}

// The gate's word is a futex, so Restore sleeps until the holder lets go
// rather than looking again and again. Plain system calls: both are
// async-signal-safe.
int* GateWord()
{
	static_assert(sizeof(std::atomic<int>) == sizeof(int));
	return reinterpret_cast<int*>(&sState.gate);
}

void WaitOnGate(int value, const timespec& timeout)
{
	syscall(SYS_futex, GateWord(), FUTEX_WAIT_PRIVATE, value, &timeout, nullptr, 0);
}

void WakeGateWaiters()
{
	syscall(SYS_futex, GateWord(), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

long NanosecondsSince(const timespec& start)
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (now.tv_sec - start.tv_sec) * 1'000'000'000L + (now.tv_nsec - start.tv_nsec);
}

// Takes the terminal for giving it back: at once when it is free, or held
// by the caller itself (a signal that came in while it was drawing), else
// once the holder lets go or the wait runs out. False when it was given
// back already.
bool TakeFromHolder()
{
	timespec start;
	clock_gettime(CLOCK_MONOTONIC, &start);
	pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
	int state = sState.gate.load();
	for (;;) {
		if (state == kGivenBack)
			return false;
		long waited = NanosecondsSince(start);
		if (state == kFree || state == kWanted || sState.holder.load() == self
			|| waited >= kHoldWaitNanoseconds) {
			if (sState.gate.compare_exchange_strong(state, kGivenBack))
				return true;
			continue;
		}
		if (state == kHeld && !sState.gate.compare_exchange_strong(state, kHeldAndWanted))
			continue;
		long left = kHoldWaitNanoseconds - waited;
		WaitOnGate(kHeldAndWanted, timespec{left / 1'000'000'000L, left % 1'000'000'000L});
		state = sState.gate.load();
	}
}

void OnNoticeSignal(int signal)
{
	int savedErrno = errno;
	char byte = signal == SIGWINCH ? TerminalGuard::kResized
		: signal == SIGTSTP        ? TerminalGuard::kSuspend
								   : TerminalGuard::kContinued;
	if (sState.signalPipe[1] >= 0)
		if (write(sState.signalPipe[1], &byte, 1) < 0) {
			// The pipe is full: the thread has notices enough to act on.
		}
	errno = savedErrno;
}

void OnTerminate()
{
	TerminalGuard::Restore();
	if (sState.previousTerminate != nullptr)
		sState.previousTerminate();
	std::abort();
}

void OnExit()
{
	TerminalGuard::Restore();
}

void Install(int signal, bool fatal)
{
	struct sigaction action;
	std::memset(&action, 0, sizeof action);
	sigemptyset(&action.sa_mask);
	action.sa_flags = SA_RESTART;
	if (fatal) {
		// On the thread's signal stack, where it has one: a stack that has
		// overflowed has no room for the handler.
		action.sa_flags |= SA_SIGINFO | SA_ONSTACK;
		action.sa_sigaction = OnFatalSignal;
	} else {
		action.sa_handler = OnNoticeSignal;
	}
	struct sigaction previous;
	if (sigaction(signal, nullptr, &previous) != 0)
		return;
	// A signal ignored on purpose (nohup, a background job) stays ignored,
	// and one the program handles itself stays its own. Faults are the
	// exception: whoever handles them (a sanitizer, say) ends the program
	// with a report, which should land on the terminal as it was.
	bool byDefault = !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_DFL;
	if (previous.sa_handler == SIG_IGN && !(previous.sa_flags & SA_SIGINFO))
		return;
	if (!byDefault && !(fatal && (IsFault(signal) || signal == SIGABRT)))
		return;
	sState.previous[signal] = previous;
	sState.installed[signal] = true;
	sigaction(signal, &action, nullptr);
}

}  // namespace

bool TerminalGuard::Arm(int fd, std::string& why)
{
	SignalStack::ProvideForThisThread();
	if (tcgetattr(fd, &sState.saved) != 0) {
		why = std::string("not a terminal (") + std::strerror(errno) + ")";
		return false;
	}
	if (sState.signalPipe[0] < 0) {
		if (pipe2(sState.signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
			why = std::string("no pipe for signals (") + std::strerror(errno) + ")";
			return false;
		}
	}
	sState.tty = fd;
	sState.leaveLength.store(0);
	sState.capturePipe.store(-1);
	sState.savedOutput.store(-1);
	sState.savedError.store(-1);
	sState.log.store(nullptr);
	sState.gate.store(kFree);
	sState.armed.store(true);

	for (int signal : kFatalSignals)
		Install(signal, true);
	for (int signal : kNoticeSignals)
		Install(signal, false);
	sState.previousTerminate = std::set_terminate(OnTerminate);
	if (!sState.exitHandlerRegistered) {
		sState.exitHandlerRegistered = true;
		std::atexit(OnExit);
	}
	return true;
}

void TerminalGuard::SetLeaveSequence(std::string_view bytes)
{
	size_t length = std::min(bytes.size(), kLeaveCapacity);
	sState.leaveLength.store(0);
	std::memcpy(sState.leave, bytes.data(), length);
	sState.leaveLength.store(length, std::memory_order_release);
}

void TerminalGuard::SetCapture(int pipe, int savedOutput, int savedError, const CapturedOutput* log)
{
	sState.log.store(log);
	sState.savedOutput.store(savedOutput);
	sState.savedError.store(savedError);
	sState.capturePipe.store(pipe);
}

int TerminalGuard::SignalPipe()
{
	return sState.signalPipe[0];
}

bool TerminalGuard::Hold()
{
	// Named before the gate closes, so that a signal arriving right after
	// finds its own thread as the holder.
	thread_local const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
	sState.holder.store(self);
	int state = kFree;
	return sState.gate.compare_exchange_strong(state, kHeld);
}

void TerminalGuard::LetGo()
{
	int state = sState.gate.load();
	while (state == kHeld || state == kHeldAndWanted) {
		if (sState.gate.compare_exchange_weak(state, state == kHeld ? kFree : kWanted)) {
			if (state == kHeldAndWanted)
				WakeGateWaiters();
			return;
		}
	}
}

void TerminalGuard::Restore()
{
	if (!sState.armed.load() || !TakeFromHolder())
		return;
	int tty = sState.tty;
	TerminalGuard::WriteAll(tty, sState.leave, sState.leaveLength.load(std::memory_order_acquire));
	tcsetattr(tty, TCSAFLUSH, &sState.saved);

	int savedOutput = sState.savedOutput.load();
	int savedError = sState.savedError.load();
	if (savedOutput >= 0)
		dup2(savedOutput, STDOUT_FILENO);
	if (savedError >= 0)
		dup2(savedError, STDERR_FILENO);
	// What the terminal's thread has read already comes first, then what is
	// still in the pipe.
	if (const CapturedOutput* log = sState.log.load())
		log->WriteTo(tty);
	int pipe = sState.capturePipe.load();
	if (pipe >= 0) {
		char buffer[4096];
		for (;;) {
			ssize_t length = read(pipe, buffer, sizeof buffer);
			if (length < 0 && errno == EINTR)
				continue;
			if (length <= 0)
				break;
			TerminalGuard::WriteAll(tty, buffer, length);
		}
	}
}

void TerminalGuard::Disarm()
{
	if (!sState.armed.load())
		return;
	for (int signal = 1; signal < NSIG; signal++) {
		if (sState.installed[signal]) {
			sigaction(signal, &sState.previous[signal], nullptr);
			sState.installed[signal] = false;
		}
	}
	std::set_terminate(sState.previousTerminate);
	sState.capturePipe.store(-1);
	sState.savedOutput.store(-1);
	sState.savedError.store(-1);
	sState.log.store(nullptr);
	sState.armed.store(false);
	// Drain notices that came in meanwhile, so a later Arm starts clean.
	char buffer[64];
	while (read(sState.signalPipe[0], buffer, sizeof buffer) > 0) {
	}
}

void TerminalGuard::EndAsHangUp()
{
	Restore();
	struct sigaction action = {};
	action.sa_handler = SIG_DFL;
	sigemptyset(&action.sa_mask);
	sigaction(SIGHUP, &action, nullptr);
	sigset_t set;
	sigemptyset(&set);
	sigaddset(&set, SIGHUP);
	pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
	raise(SIGHUP);
}

void TerminalGuard::Stop()
{
	struct sigaction ours;
	struct sigaction byDefault;
	std::memset(&byDefault, 0, sizeof byDefault);
	byDefault.sa_handler = SIG_DFL;
	sigemptyset(&byDefault.sa_mask);
	sigaction(SIGTSTP, &byDefault, &ours);
	raise(SIGTSTP);
	sigaction(SIGTSTP, &ours, nullptr);
}

void TerminalGuard::WriteAll(int fd, const char* data, size_t length)
{
	while (length > 0) {
		ssize_t written = write(fd, data, length);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return;
		data += written;
		length -= written;
	}
}

}  // namespace BPrivate
