/*
 * Tests web address filtering, the recording browser and the seeded random source on their own,
 * with no engine or screen. The browser writes to the log it is given, so its refusals are checked
 * there.
 */
#include <gtest/gtest.h>

#include "backends/headless/recording_devices.h"
#include "platform/devices.h"

namespace tr {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreAccepted) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n--flag", false},
      {"", false},
      {"example.org", false},
  };
  // The address is streamed into the failure text because all cases share this one line.
  for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.ok) << c.url;
}

TEST(RecordingBrowser, RefusesWhatIsNotAWebAddressWithAMessage) {
  RecordingLog log;
  RecordingBrowser browser(log);
  EXPECT_TRUE(browser.open("https://example.org"));
  EXPECT_FALSE(browser.open("file:///etc/passwd"));
  EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.org"});
  // One message after two calls means the accepted address logged nothing. The assertion stops the
  // test before messages[0] is read from an empty list.
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_NE(log.messages[0].find("file:///etc/passwd"), std::string::npos);
}

TEST(SeededRandom, SameSeedSameDrawsAlwaysInsideTheHalfOpenRange) {
  SeededRandom a(42), b(42);
  bool sawLow = false, sawHighMinusOne = false;
  // The range has six values, 1 to 6, so 2000 draws make both ends practically certain to appear.
  for (int i = 0; i < 2000; ++i) {
    const int32_t x = a.range(1, 7);
    EXPECT_EQ(x, b.range(1, 7));
    ASSERT_GE(x, 1);
    ASSERT_LT(x, 7);
    sawLow |= x == 1;
    sawHighMinusOne |= x == 6;
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  EXPECT_EQ(a.range(3, 3), 3) << "an empty range gives its lower bound";
}

}  // namespace
}  // namespace tr
