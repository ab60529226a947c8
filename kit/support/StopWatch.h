#pragma once
// BStopWatch: times what happens between its making and its end. Unless
// silent, it writes "StopWatch "<name>": <n> usecs." on standard output
// when it goes. Suspend and Resume leave a stretch out; Lap keeps the time
// of up to ten laps.
#include <OS.h>
#include <SupportDefs.h>

#include <string>

class BStopWatch {
public:
	BStopWatch(const char* name, bool silent = false);
	virtual ~BStopWatch();

	void Suspend();
	void Resume();
	// The time from the start to now, which is kept as a lap.
	bigtime_t Lap();
	bigtime_t ElapsedTime() const;
	void Reset();
	const char* Name() const;

private:
	std::string fName;
	bool fSilent;
	bigtime_t fStart;
	bigtime_t fSuspendedAt;  // 0 while running
	bigtime_t fLaps[10];
	int32 fLap;
};
