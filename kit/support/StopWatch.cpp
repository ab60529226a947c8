/*
 * Measures time as the distance from a start mark to now, or to the moment of suspension while
 * suspended. Pauses are taken out by moving the start, so ElapsedTime needs no separate sum of
 * them.
 */
#include <StopWatch.h>

#include <cstdio>
#include <iterator>

BStopWatch::BStopWatch(const char* name, bool silent)
	: fName(name != nullptr ? name : ""),
	  fSilent(silent),
	  fStart(0),
	  fSuspendedAt(0),
	  fLaps{},
	  fLap(0)
{
	Reset();
}

BStopWatch::~BStopWatch()
{
	if (fSilent)
		return;
	std::printf("StopWatch \"%s\": %lld usecs.\n", fName.c_str(), (long long)ElapsedTime());
	std::fflush(stdout);
}

void BStopWatch::Suspend()
{
	// A repeated Suspend keeps the first moment.
	if (fSuspendedAt == 0)
		fSuspendedAt = system_time();
}

void BStopWatch::Resume()
{
	if (fSuspendedAt == 0)
		return;
	// The stretch while suspended does not count: the start moves on by it.
	fStart += system_time() - fSuspendedAt;
	fSuspendedAt = 0;
}

bigtime_t BStopWatch::Lap()
{
	const bigtime_t elapsed = ElapsedTime();
	// Once the array is full, further laps are returned but not stored.
	if (fLap < int32(std::size(fLaps)))
		fLaps[fLap++] = elapsed;
	return elapsed;
}

bigtime_t BStopWatch::ElapsedTime() const
{
	const bigtime_t now = fSuspendedAt != 0 ? fSuspendedAt : system_time();
	return now - fStart;
}

void BStopWatch::Reset()
{
	fStart = system_time();
	// A suspended watch stays suspended, at 0 elapsed.
	if (fSuspendedAt != 0)
		fSuspendedAt = fStart;
	fLap = 0;
}

const char* BStopWatch::Name() const
{
	return fName.c_str();
}
