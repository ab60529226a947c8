#include "TerminalGuard.h"

#include "PseudoTerminal.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

using BPrivate::TerminalGuard;

namespace {

// The guard armed on a pseudo-terminal; what reaches the terminal is read
// back on the other side.
class TerminalGuardTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_GE(fTerminal.Terminal(), 0);
		std::string why;
		ASSERT_TRUE(TerminalGuard::Arm(fTerminal.Terminal(), why)) << why;
		TerminalGuard::SetLeaveSequence("<leave>");
	}

	void TearDown() override
	{
		TerminalGuard::Restore();
		TerminalGuard::Disarm();
	}

	void Write(const char* text)
	{
		TerminalGuard::WriteAll(fTerminal.Terminal(), text, strlen(text));
	}

	// Everything written so far.
	std::string Shown() { return fTerminal.Written(); }

	PseudoTerminal fTerminal;
};

TEST_F(TerminalGuardTest, GivingBackWaitsForTheTerminalsThreadToLetGo)
{
	Watchdog dog;
	std::atomic<bool> holding{false};
	std::thread terminalThread([&] {
		ASSERT_TRUE(TerminalGuard::Hold());
		holding.store(true);
		holding.notify_one();
		// Long enough for Restore to be well under way if it did not wait.
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		Write("<frame>");
		TerminalGuard::LetGo();
		EXPECT_FALSE(TerminalGuard::Hold()) << "held again after the terminal was given back";
	});
	holding.wait(false);
	TerminalGuard::Restore();
	terminalThread.join();
	EXPECT_FALSE(TerminalGuard::Hold()) << "held after the terminal was given back";
	EXPECT_EQ(Shown(), "<frame><leave>");
}

TEST_F(TerminalGuardTest, TheHoldingThreadGivesBackAtOnce)
{
	// As a signal handler that interrupts the terminal's thread would: it
	// cannot wait for itself.
	Watchdog dog;
	ASSERT_TRUE(TerminalGuard::Hold());
	Write("<half a frame>");
	TerminalGuard::Restore();
	EXPECT_FALSE(TerminalGuard::Hold()) << "held after the terminal was given back";
	TerminalGuard::LetGo();
	EXPECT_FALSE(TerminalGuard::Hold());
	EXPECT_EQ(Shown(), "<half a frame><leave>");
}

TEST_F(TerminalGuardTest, IsGivenBackOnlyOnce)
{
	TerminalGuard::Restore();
	TerminalGuard::Restore();
	EXPECT_EQ(Shown(), "<leave>");
}

}  // namespace
