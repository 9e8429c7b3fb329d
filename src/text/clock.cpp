/*
 * Formats the local time to the second, unless a fixed text is stored, which now() then returns
 * unchanged.
 */
#include "text/clock.h"

#include <ctime>

namespace difral::text {

namespace {
// Built on first use, so callers during static initialisation find it ready.
std::optional<std::string>& fixedNow() {
  static std::optional<std::string> value;
  return value;
}
}  // namespace

std::string now() {
  if (fixedNow()) return *fixedNow();
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

void setNowForTests(std::optional<std::string> fixed) { fixedNow() = std::move(fixed); }

}  // namespace difral::text
