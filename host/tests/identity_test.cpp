#include "util/identity.h"

#include <gtest/gtest.h>

namespace tavelon {
namespace {

TEST(DeviceId, StableHexThatHidesTheMachineId) {
  const std::string machine = "0123456789abcdef0123456789abcdef";
  const auto a = device_id_from(machine, "somchai");
  EXPECT_EQ(a, device_id_from(machine, "somchai"));
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(a.find(machine.substr(0, 8)), std::string::npos);
  EXPECT_NE(a, device_id_from(machine, "malee"));
  EXPECT_NE(a, device_id_from("fedcba9876543210fedcba9876543210", "somchai"));
}

}  // namespace
}  // namespace tavelon
