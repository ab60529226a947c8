// Debug.h built without DEBUG: the macros do nothing, nor evaluate what
// they are given.
#undef DEBUG
#include <Debug.h>

#include <gtest/gtest.h>

TEST(DebugQuietTest, TheMacrosDoNothing)
{
	int evaluated = 0;
	testing::internal::CaptureStdout();
	PRINT(("%d\n", ++evaluated));
	ASSERT(++evaluated == 100);
	DEBUG_ONLY(evaluated++);
	SERIAL_PRINT(("%d\n", ++evaluated));
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(evaluated, 0);
	EXPECT_FALSE(IS_DEBUG_ENABLED());
}
