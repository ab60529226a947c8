// The program under a file-size limit of nothing at all (ulimit -f 0), its
// standard output a file: every write past the limit fails and is reported
// like any other, the old files are kept, and nothing ends the program.
#include "ProgramRun.h"
#include "TemporaryHome.h"

#include <filesystem>
#include <sys/resource.h>

namespace wizardtest {
namespace {

TEST(FileSizeLimitTest, WritesPastTheLimitAreReported)
{
#if defined(__SANITIZE_THREAD__)
	GTEST_SKIP() << "ThreadSanitizer's start-up writes a file of its own, before main, which "
					"no file-size limit of nothing lets through";
#endif
	TemporaryHome home;
	ASSERT_FALSE(home.Path().empty());
	const std::string project = home.Path() + "/develop/Project1";
	std::filesystem::create_directories(project);
	std::ofstream(project + "/App.cpp") << "old application source\n";
	const std::string out = home.Outside().Path() + "/out";

	int errors[2];
	ASSERT_EQ(pipe(errors), 0);
	std::fflush(stdout);
	std::fflush(stderr);
	const pid_t child = fork();
	ASSERT_NE(child, -1);
	if (child == 0) {
		const rlimit none = {0, 0};
		const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(errors[1], STDERR_FILENO) < 0
			|| setrlimit(RLIMIT_FSIZE, &none) != 0)
			_exit(100);
		close(errors[0]);
		execl(TRELLWICK_PROGRAM, TRELLWICK_PROGRAM, "--no-input", "--force", nullptr);
		_exit(101);
	}
	close(errors[1]);
	std::string err;
	int status = 0;
	{
		Watchdog dog(std::chrono::seconds(30), "trellwick under a file-size limit");
		char buffer[4096];
		for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;)
			err.append(buffer, size_t(got));
		ASSERT_EQ(waitpid(child, &status, 0), child);
	}
	close(errors[0]);

	ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
	EXPECT_EQ(WEXITSTATUS(status), 1);
	std::string expected;
	for (const char* name :
		{"App.cpp", "App.h", "Window.cpp", "Window.h", "View.cpp", "View.h", "makefile"})
		expected += std::string("trellwick: cannot write /boot/home/develop/Project1/") + name
			+ ": File too large\n";
	EXPECT_EQ(err, expected);
	// The old file is kept and no temporary file is left; the paths, past
	// the limit, are lost.
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator(project))
		names.push_back(entry.path().filename().string());
	EXPECT_EQ(names, std::vector<std::string>{"App.cpp"});
	std::ifstream in(project + "/App.cpp");
	std::stringstream kept;
	kept << in.rdbuf();
	EXPECT_EQ(kept.str(), "old application source\n");
	EXPECT_EQ(std::filesystem::file_size(out), 0u);
}

}  // namespace
}  // namespace wizardtest
