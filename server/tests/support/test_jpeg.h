// JPEG pictures for the tests: smooth ones are small, noisy ones large.
#pragma once
#include <string>

namespace cloudtest {

std::string make_jpeg(unsigned width, unsigned height, bool noisy, int quality = 85);

}  // namespace cloudtest
