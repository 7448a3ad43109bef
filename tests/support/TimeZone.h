// A time zone set for one test through TZ, in the POSIX form that names its offset ("EST5"),
// so that no zone file is needed; the zone before is restored when the test's scope ends.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace syllogrid::testing {

class TimeZoneForTest {
 public:
  explicit TimeZoneForTest(const char* zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    set(zone);
  }
  ~TimeZoneForTest() {
    if (before_) {
      ::setenv("TZ", before_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  TimeZoneForTest(const TimeZoneForTest&) = delete;
  TimeZoneForTest& operator=(const TimeZoneForTest&) = delete;

  // Changes the zone while the test runs.
  void set(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  std::optional<std::string> before_;
};

}  // namespace syllogrid::testing
