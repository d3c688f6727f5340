// What the program says when it cannot run: no display, no font.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/x11/korvan_fixture.h"

namespace korvan::x11test {
namespace {

int lines(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(Startup, WithoutADisplayItSaysSoInOneLineAndExitsWithOne) {
  for (const std::string display : {"", ":97"}) {
    SCOPED_TRACE("DISPLAY=" + display);
    KorvanProcess korvan;
    std::string why;
    ASSERT_TRUE(korvan.start(display, why)) << why;
    int status = -1;
    ASSERT_TRUE(korvan.wait_exit(status, kWait));
    EXPECT_EQ(status, 1);
    const std::string err = korvan.stderr_text();
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_NE(err.find("X server"), std::string::npos) << err;
    EXPECT_NE(err.find(display.empty() ? "DISPLAY" : display), std::string::npos) << err;
  }
}

TEST(Startup, WithoutTheFontItNamesTheFontAndItsPackageAndExitsWithOne) {
  // A server of our own with only the built-in fonts ("fixed" and the cursor font).
  std::string why;
  auto server = XServer::start_xvfb({"-fp", "built-ins"}, why);
  if (!server) {
    if (display_required()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  KorvanProcess korvan;
  ASSERT_TRUE(korvan.start(server->name(), why)) << why;
  int status = -1;
  ASSERT_TRUE(korvan.wait_exit(status, kWait));
  EXPECT_EQ(status, 1);
  const std::string err = korvan.stderr_text();
  EXPECT_EQ(lines(err), 1) << err;
  EXPECT_NE(err.find("\"7x14bold\""), std::string::npos) << err;
  EXPECT_NE(err.find("xfonts-base"), std::string::npos) << err;
}

}  // namespace
}  // namespace korvan::x11test
