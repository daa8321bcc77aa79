/*
 * Checks how a manufacturer string and an OS string are turned into the system, device, version
 * and performance class kept in DeviceDetectUtils. A table drives one parameterised test, row by
 * row. A separate test covers the forced strings and the form of detect() that takes its facts
 * from the runtime. The results are statics, so each test holds a BookGlobals, and the second one
 * also calls reset() between its steps.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "runtime/device/Device.h"
#include "tests/support/BookGlobals.h"
#include "utils/DeviceDetectUtils.h"

namespace {

// manufacturer and os are the input; supported is the expected return value of detect() and the
// rest are the expected statics.
struct DeviceRow {
  std::string manufacturer;
  std::string os;
  bool supported;
  std::string expectOs;
  std::string device;
  std::string version;
  std::string performance;
  bool desktop;
};

// GoogleTest finds this overload by the argument's namespace and prints the two input strings
// instead of the raw bytes of the row.
void PrintTo(const DeviceRow& row, std::ostream* os) { *os << row.manufacturer << " / " << row.os; }

class DeviceDetect : public ::testing::TestWithParam<DeviceRow> {
 protected:
  test_support::BookGlobals globals;
};

TEST_P(DeviceDetect, ClassifiesByTheFirstMatchingRule) {
  const DeviceRow& row = GetParam();
  EXPECT_EQ(DeviceDetectUtils::detect(row.manufacturer, row.os), row.supported);
  EXPECT_EQ(DeviceDetectUtils::os, row.expectOs);
  EXPECT_EQ(DeviceDetectUtils::device, row.device);
  EXPECT_EQ(DeviceDetectUtils::deviceVersion, row.version);
  EXPECT_EQ(DeviceDetectUtils::performance, row.performance);
  EXPECT_EQ(DeviceDetectUtils::isDesktop, row.desktop);
}

// Rows worth knowing before a rule is changed: iPad2,5 keeps its full version but iPad2,1 is cut
// to ipad2, and iPad3,6 shares ipad3,4. A model such as iPhone6,1 is supported and high with an
// empty version. iPhone1,1 is refused, yet the system is already set to ios. Android in the
// manufacturer wins over an iPad in the OS string.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceDetect,
    ::testing::Values(
        DeviceRow{"iOS", "iPhone OS 6.1 iPhone2,1", true, "ios", "iphone", "iphone2", "low", 0},
        DeviceRow{"iOS", "iPhone OS 5 iPhone3,1", true, "ios", "iphone", "iphone3", "low", 0},
        DeviceRow{"iOS", "iPhone OS 5 iPad1,1", true, "ios", "ipad", "ipad1", "low", 0},
        DeviceRow{"iOS", "iPhone OS 5 iPod3,1", true, "ios", "ipod", "ipod3", "low", 0},
        DeviceRow{"iOS", "iPhone OS 5 iPod4,1", true, "ios", "ipod", "ipod4", "low", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPhone4,1", true, "ios", "iphone", "iphone4", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPhone5,2", true, "ios", "iphone", "iphone5", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPad2,5", true, "ios", "ipad", "ipad2,5", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPad2,1", true, "ios", "ipad", "ipad2", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPad2", true, "ios", "ipad", "ipad2", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPad2,x", true, "ios", "ipad", "ipad2", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPad3,4", true, "ios", "ipad", "ipad3,4", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPad3,6", true, "ios", "ipad", "ipad3,4", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPad3,1", true, "ios", "ipad", "ipad3", "high", 0},
        DeviceRow{"iOS", "iPhone OS 6 iPod5,1", true, "ios", "ipod", "ipod5", "high", 0},
        DeviceRow{"iOS", "iPhone OS 3 iPhone1,1", false, "ios", "", "", "", 0},
        DeviceRow{"iOS", "iPhone OS 3 iPhone1,2", false, "ios", "", "", "", 0},
        DeviceRow{"iOS", "iPhone OS 3 iPod1,1", false, "ios", "", "", "", 0},
        DeviceRow{"iOS", "iPhone OS 3 iPod2,1", false, "ios", "", "", "", 0},
        DeviceRow{"iOS", "iPhone OS 7 iPhone6,1", true, "ios", "iphone", "", "high", 0},
        DeviceRow{"iOS", "OS 7 iPad4,1", true, "ios", "ipad", "", "high", 0},
        DeviceRow{"iOS", "OS 7 iPod7,1", true, "ios", "ipod", "", "high", 0},
        DeviceRow{"iOS", "OS 7 AppleTV", true, "ios", "", "", "high", 0},
        DeviceRow{"Android Linux", "Linux 3.4 iPad2,1", true, "android", "", "", "low", 0},
        DeviceRow{"Adobe Windows", "Windows 7", true, "windows", "desktop", "", "low", 1},
        DeviceRow{"Adobe Macintosh", "Mac OS 10.8", true, "mac", "desktop", "", "low", 1},
        DeviceRow{"Adobe Linux", "Linux 5.10", false, "", "", "", "", 0}),
    [](const ::testing::TestParamInfo<DeviceRow>& p) {
      // Test names must be unique and may hold only letters, digits and underscores; the index
      // would keep two equal OS strings apart. Row 0 becomes 0_iPhone_OS_6_1_iPhone2_1.
      std::string n = std::to_string(p.index) + "_" + p.param.os;
      for (char& c : n) {
        // isalnum() is undefined for negative values, which a plain char can have.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return n;
    });

TEST(DeviceDetectForce, ForcedStringsReplaceThePlatformOnes) {
  test_support::BookGlobals globals;
  DeviceDetectUtils::forceSystem = "android";
  EXPECT_TRUE(DeviceDetectUtils::detect("Adobe iOS", "iPhone OS 6 iPhone5,2"));
  EXPECT_EQ(DeviceDetectUtils::os, "android");
  EXPECT_EQ(DeviceDetectUtils::performance, "low");
  EXPECT_EQ(DeviceDetectUtils::device, "");

  // Without the reset the forced android would still rule the next detection.
  DeviceDetectUtils::reset();
  DeviceDetectUtils::forceDevice = "iPad2,5";
  EXPECT_TRUE(DeviceDetectUtils::detect("Adobe iOS", "iPhone OS 6 iPhone2,1"));
  EXPECT_EQ(DeviceDetectUtils::deviceVersion, "ipad2,5");

  // detect() without arguments reads the runtime's device facts.
  DeviceDetectUtils::reset();
  const rt::DeviceInfo saved = rt::Device::info();
  rt::DeviceInfo windows = saved;
  windows.manufacturer = "Adobe Windows";
  windows.os = "Windows 10";
  rt::Device::set(windows);
  EXPECT_TRUE(DeviceDetectUtils::detect());
  EXPECT_EQ(DeviceDetectUtils::os, "windows");
  EXPECT_EQ(DeviceDetectUtils::toString(),
            "DETECT\n\tfull: adobe windows\n\tos: windows\n\tdevice: desktop\n\tperformance: low");
  // The facts belong to the whole process, and the last check needs the runtime's own ones again.
  rt::Device::set(saved);
  DeviceDetectUtils::reset();
  // The runtime's test facts are no supported system; the platform's application class forces
  // its own.
  EXPECT_FALSE(DeviceDetectUtils::detect());
}

}  // namespace
