/*
 * Turns enemy kind numbers 0 to 3 into test names; at() throws for any other number.
 */
#include "support/inhabitants.h"

#include <array>

namespace testsupport {

std::string EnemyKindName(const ::testing::TestParamInfo<int>& info) {
  static const std::array<const char*, 4> kNames{"Kangaroo", "Mouse", "Blue", "Toothy"};
  return kNames.at(static_cast<std::size_t>(info.param));
}

}  // namespace testsupport
