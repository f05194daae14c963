// Jobs in child processes: each job's exit code comes back in job order, a job that throws or is
// killed by a signal says so, and no more than the asked number run at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/sim/process_pool.h"

namespace vx::app::sim {
namespace {

TEST(ProcessPoolTest, EveryJobsOutcomeComesBackInJobOrder) {
  const auto outcomes = RunInProcesses(5, 3, [](int i) -> int {
    if (i == 2) throw std::runtime_error("no content");
    if (i == 3) std::raise(SIGKILL);
    return i == 4 ? 7 : 0;
  });
  ASSERT_EQ(outcomes.size(), 5u);
  EXPECT_EQ(outcomes[0].exitCode, 0);
  EXPECT_EQ(outcomes[0].what, "");
  EXPECT_EQ(outcomes[1].exitCode, 0);
  EXPECT_EQ(outcomes[2].exitCode, 1);
  EXPECT_EQ(outcomes[3].exitCode, 128 + SIGKILL);
  EXPECT_NE(outcomes[3].what.find("signal"), std::string::npos);
  EXPECT_EQ(outcomes[4].exitCode, 7);
  EXPECT_EQ(outcomes[4].what, "exited with code 7");
}

TEST(ProcessPoolTest, NoMoreJobsRunAtOnceThanAsked) {
  // Each job counts itself in and out of a shared file under a lock and notes the most it saw.
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "process_pool_count").string();
  std::ofstream(path) << "0 0";
  const auto change = [&](int by) {
    const int fd = open(path.c_str(), O_RDWR);
    flock(fd, LOCK_EX);
    char text[32] = {};
    int now = 0, most = 0;
    if (pread(fd, text, sizeof text - 1, 0) > 0 && std::sscanf(text, "%d %d", &now, &most) == 2) {
      now += by;
      most = std::max(most, now);
      const std::string updated = std::to_string(now) + " " + std::to_string(most) + "          ";
      if (pwrite(fd, updated.data(), updated.size(), 0) < 0) most = -1;
    }
    flock(fd, LOCK_UN);
    close(fd);
  };
  const auto outcomes = RunInProcesses(8, 2, [&](int) {
    change(+1);
    usleep(50000);
    change(-1);
    return 0;
  });
  for (const JobOutcome& outcome : outcomes) EXPECT_EQ(outcome.exitCode, 0) << outcome.what;
  int now = -1, most = -1;
  std::ifstream(path) >> now >> most;
  EXPECT_EQ(now, 0);
  EXPECT_EQ(most, 2);
}

}  // namespace
}  // namespace vx::app::sim
