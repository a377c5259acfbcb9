#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/main_thread.h"
#include "engine/runtime.h"

namespace engine {
namespace {

class MainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::Drain(); }
  void TearDown() override { MainThread::Drain(); }
};

TEST_F(MainThreadTest, WorkPostedFromOtherThreadsRunsOnlyWhenDrainedInOrder) {
  constexpr int kThreads = 4, kEach = 100;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) MainThread::Post([&seen, t, i] { seen[t].push_back(i); });
    });
  for (auto& p : posters) p.join();

  for (const auto& s : seen) EXPECT_TRUE(s.empty());
  EXPECT_EQ(MainThread::pendingCount(), size_t(kThreads * kEach));
  const auto caller = std::this_thread::get_id();
  bool onCaller = false;
  MainThread::Post([&] { onCaller = std::this_thread::get_id() == caller; });

  EXPECT_EQ(MainThread::Drain(), size_t(kThreads * kEach + 1));
  EXPECT_TRUE(onCaller);
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), size_t(kEach));
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end())) << "one thread's posts keep their order";
  }
}

TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  int runs = 0;
  std::function<void()> again = [&] {
    if (++runs < 3) MainThread::Post(again);
  };
  MainThread::Post(again);
  EXPECT_EQ(MainThread::Drain(), 1u);
  EXPECT_EQ(MainThread::Drain(), 1u);
  EXPECT_EQ(runs, 2);
  MainThread::Post([] { throw std::runtime_error("boom"); });
  LogCapture capture;
  EXPECT_EQ(MainThread::Drain(), 2u) << "a throwing function does not stop the others";
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_EQ(runs, 3);
}

TEST_F(MainThreadTest, TheRuntimeDrainsEachFrameBeforeInput) {
  Runtime runtime;
  std::vector<std::string> order;
  runtime.AddHook(FramePhase::Input, [&] { order.push_back("input"); });
  std::thread([&] { MainThread::Post([&] { order.push_back("posted"); }); }).join();
  runtime.Step(1.0 / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "input"}));
}

}  // namespace
}  // namespace engine
