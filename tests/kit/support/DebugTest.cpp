// Debug.h built with DEBUG: PRINT writes while debugging output is enabled,
// and a failed ASSERT stops the program with where and what. (Built without
// DEBUG, every macro is nothing: DebugQuietTest.cpp.)
#define DEBUG 1
#include <Debug.h>

#include <gtest/gtest.h>

#include <string>

TEST(DebugTest, PrintWritesWhileEnabled)
{
	struct Case {
		bool enabled;
		const char* output;
	};
	for (const Case& c : {Case{true, "value 7\n"}, Case{false, ""}}) {
		SCOPED_TRACE(c.enabled);
		SET_DEBUG_ENABLED(c.enabled);
		EXPECT_EQ(IS_DEBUG_ENABLED(), c.enabled);
		testing::internal::CaptureStdout();
		PRINT(("value %d\n", 7));
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
	}
	SET_DEBUG_ENABLED(true);
	testing::internal::CaptureStderr();
	SERIAL_PRINT(("serial %s\n", "line"));
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "serial line\n");
	int evaluated = 0;
	ASSERT(++evaluated == 1);
	EXPECT_EQ(evaluated, 1);
	DEBUG_ONLY(evaluated++);
	EXPECT_EQ(evaluated, 2);
}

TEST(DebugDeathTest, AFailedAssertStopsTheProgram)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(ASSERT(1 + 1 == 3), "Assert failed: .*DebugTest.cpp:[0-9]+: 1 \\+ 1 == 3");
}
