// The database pool: connections handed out in order of asking, a broken one replaced.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "db.h"
#include "temp_postgres.h"

namespace cloudtest {
namespace {

// Blocks until `n` callers wait for a connection (no clock involved).
void until_waiting(cloud::Pool& pool, size_t n) {
  while (pool.waiting() < n) std::this_thread::yield();
}

TEST(Pool, WaitersAreServedInTheOrderTheyAsked) {
  cloud::Pool pool(shared_postgres().new_database(), 1);
  std::mutex mu;
  std::vector<int> order;
  std::vector<std::thread> waiters;
  {
    auto held = pool.acquire();
    for (int i = 0; i < 4; ++i) {
      waiters.emplace_back([&, i] {
        auto c = pool.acquire();
        std::lock_guard lock(mu);
        order.push_back(i);
      });
      until_waiting(pool, static_cast<size_t>(i) + 1);
    }
  }
  for (auto& t : waiters) t.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Pool, BrokenConnectionIsReplacedForTheNextWaiter) {
  cloud::Pool pool(shared_postgres().new_database(), 1);
  std::string answer;
  std::thread waiter;
  {
    auto held = pool.acquire();
    waiter = std::thread([&] {
      auto c = pool.acquire();
      answer = c->exec("SELECT 'fresh'").text(0, 0);
    });
    until_waiting(pool, 1);
    EXPECT_THROW(held->exec("SELECT pg_terminate_backend(pg_backend_pid())"), cloud::DbError);
    EXPECT_FALSE(held->healthy());
  }
  waiter.join();
  EXPECT_EQ(answer, "fresh");
}

}  // namespace
}  // namespace cloudtest
