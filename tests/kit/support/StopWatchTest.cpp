// BStopWatch: elapsed time, suspended stretches left out, laps, and the
// line it writes when it goes.
#include <OS.h>
#include <StopWatch.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(StopWatchTest, CountsWhatPassesButTheSuspendedStretches)
{
	BStopWatch watch("timing", true);
	EXPECT_STREQ(watch.Name(), "timing");
	snooze(2000);
	const bigtime_t first = watch.Lap();
	EXPECT_GE(first, 2000);
	watch.Suspend();
	const bigtime_t suspended = watch.ElapsedTime();
	snooze(5000);
	// Nothing passes for it while suspended.
	EXPECT_EQ(watch.ElapsedTime(), suspended);
	const bigtime_t resumed = system_time();
	watch.Resume();
	snooze(1000);
	const bigtime_t after = watch.ElapsedTime();
	// What passed since Resume, measured after the watch was read: the
	// suspended stretch is not in it.
	const bigtime_t since = system_time() - resumed;
	EXPECT_GE(after, suspended + 1000);
	EXPECT_LE(after, suspended + since);
	watch.Reset();
	EXPECT_LT(watch.ElapsedTime(), after);
}

TEST(StopWatchTest, WritesItsTimeWhenItGoesUnlessSilent)
{
	for (bool silent : {false, true}) {
		SCOPED_TRACE(silent ? "silent" : "speaking");
		testing::internal::CaptureStdout();
		{
			BStopWatch watch("named", silent);
		}
		const std::string output = testing::internal::GetCapturedStdout();
		if (silent)
			EXPECT_EQ(output, "");
		else
			EXPECT_TRUE(
				std::regex_match(output, std::regex("StopWatch \"named\": [0-9]+ usecs\\.\n")))
				<< output;
	}
}
