/*
 * Writes small settings files into a temporary folder, runs loadAppConfig on them and checks three
 * results together: the return value, the values put in the config and the list of problems. A bad
 * value costs only its own key and one problem line, while a file that cannot be read as a JSON
 * object is refused whole and adds nothing to the config. The last test loads the settings file
 * from the assets folder instead, so it fails when that file is edited wrongly.
 */
#include "platform/config/app_config_loader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/config/app_settings_keys.h"
#include "platform/devices.h"

namespace tr::testing {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class SettingsFile : public ::testing::Test {
 protected:
  // The process id and the test name together form the folder name, so test processes running at
  // the same time do not share files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tr-settings-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown can leave a folder of the same name, and a stale file there
    // would upset the test for a missing one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each call overwrites the same settings.json. The stream is a temporary, so it is flushed and
  // closed before the path is returned. Binary mode keeps the bytes exactly as given, which the
  // cases with a raw 0xFF byte or a counted column rely on.
  fs::path write(const std::string& contents) {
    const fs::path file = dir_ / "settings.json";
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }
  fs::path dir_;
};

struct LoadCase {
  const char* name;
  const char* contents;
  bool usable;  // false: the whole file is refused and the config left as it was
  std::map<std::string, std::string> values;
  std::vector<std::string> problems;  // a fragment each problem must hold, in order
};

// Positions in the expected messages are line and column, both counted from 1. In the 1e400 case
// the key with its quotes fills columns 2 to 19, the colon and space take 20 and 21, and the
// number starts at 22. In the UTF-8 case the opening quote is at 22 and the 18 characters of the
// address fill 23 to 40, so the bad byte is at 41.
TEST_F(SettingsFile, KeepsGoodAddressesAndReportsEveryOtherKeyByName) {
  const std::string privacy(kPrivacyPolicyUrlKey);
  const std::string store(kStorePageUrlKey);
  const LoadCase cases[] = {
      {"both addresses",
       R"j({"privacyPolicyUrl": "https://a.example/p", "storePageUrl": "http://b.example/s"})j",
       true,
       {{privacy, "https://a.example/p"}, {store, "http://b.example/s"}},
       {}},
      {"empty object", "{}", true, {}, {}},
      {"an ftp address",
       R"j({"privacyPolicyUrl": "ftp://a.example/p", "storePageUrl": "https://b.example/s"})j",
       true,
       {{store, "https://b.example/s"}},
       {"\"privacyPolicyUrl\": \"ftp://a.example/p\" is not an http: or https: address"}},
      {"a script address",
       R"j({"storePageUrl": "javascript:alert(1)"})j",
       true,
       {},
       {"\"storePageUrl\": \"javascript:alert(1)\" is not an http: or https: address"}},
      {"a local file",
       R"j({"privacyPolicyUrl": "file:///etc/passwd"})j",
       true,
       {},
       {"\"privacyPolicyUrl\": \"file:///etc/passwd\" is not an http: or https: address"}},
      {"no host", R"j({"privacyPolicyUrl": "https:///path"})j", true, {}, {"\"privacyPolicyUrl\""}},
      {"a space inside",
       R"j({"privacyPolicyUrl": "https://a.example/x y"})j",
       true,
       {},
       {"\"privacyPolicyUrl\""}},
      {"a control character, shown escaped",
       R"j({"privacyPolicyUrl": "https://a.example/\u0007"})j",
       true,
       {},
       {"\"https://a.example/\\u0007\""}},
      {"not a string",
       R"j({"privacyPolicyUrl": 42, "storePageUrl": null})j",
       true,
       {},
       {"\"privacyPolicyUrl\": must be a string, not number",
        "\"storePageUrl\": must be a string, not null"}},
      {"a misspelt key",
       R"j({"privacyPolicyURL": "https://a.example/p"})j",
       true,
       {},
       {"\"privacyPolicyURL\": unknown setting"}},
      {"broken JSON",
       R"j({"privacyPolicyUrl": "https://a.example/p")j",
       false,
       {},
       {"not valid JSON"}},
      {"empty file", "", false, {}, {"the file is empty"}},
      {"an array", R"j(["https://a.example/p"])j", false, {}, {"must be a JSON object"}},
      // Whatever goes wrong inside the JSON reader ends in the same kind of message.
      {"a number too large for a double",
       R"j({"privacyPolicyUrl": 1e400})j",
       false,
       {},
       {":1:22: not valid JSON: number overflow parsing '1e400'"}},
      {"a huge negative number", R"j({"x": [-1e999]})j", false, {}, {"number overflow"}},
      {"not UTF-8",
       "{\"privacyPolicyUrl\": \"https://a.example/\xff\"}",
       false,
       {},
       {":1:41: not valid UTF-8 (byte 0xFF)"}},
      {"nested too deep",
       "{\"x\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]"
       "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
       "]]]]]]]]]]]]]]]]}",
       false,
       {},
       {"nested more than 100 levels deep"}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = write(c.contents);
    AppConfig config;
    // A value set beforehand shows that loading adds to the config and does not replace it, and
    // that a refused file leaves it alone.
    config.set("before", "kept");
    std::vector<std::string> problems;
    EXPECT_EQ(loadAppConfig(file, config, problems), c.usable);

    // Whole maps are compared, so a rejected key that was stored anyway, even with an empty value,
    // fails the case.
    std::map<std::string, std::string> expected = c.values;
    expected["before"] = "kept";
    const std::map<std::string, std::string> loaded(config.values().begin(), config.values().end());
    EXPECT_EQ(loaded, expected);
    // These files hold no advert unit identifiers; their absence is tested on its own below.
    std::erase_if(problems, [](const std::string& p) {
      return p.find(": missing, so the game runs without that advert") != std::string::npos;
    });
    // The loop below indexes both lists with the same counter, so unequal lengths have to stop the
    // test here.
    ASSERT_EQ(problems.size(), c.problems.size());
    for (size_t i = 0; i < problems.size(); ++i) {
      // Searching backwards from position 0 can match only at the start, so this is a starts-with
      // check. The prefix ends at the colon without a space because some messages go on with a
      // position, as in ":1:22:".
      EXPECT_EQ(problems[i].rfind(file.string() + ":", 0), 0u) << problems[i];
      EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
    }
  }
}

TEST_F(SettingsFile, AMissingFileAFolderOrAHugeFileIsRefusedWithItsName) {
  // The filler alone is 2 << 20, or 2,097,152 bytes. The JSON around it is well formed, so the
  // refusal comes from the size and not from a parse error.
  const fs::path huge =
      write("{\"privacyPolicyUrl\": \"https://a.example/" + std::string(2u << 20, 'x') + "\"}");
  for (const fs::path& file : {dir_ / "absent.json", dir_, huge}) {
    SCOPED_TRACE(file.string());
    AppConfig config;
    std::vector<std::string> problems;
    EXPECT_FALSE(loadAppConfig(file, config, problems));
    // Exactly one problem also means that a refused file is not followed by lines about missing
    // advert units.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(file.string() + ": ", 0), 0u) << problems[0];
    EXPECT_TRUE(config.values().empty());
  }
}

TEST_F(SettingsFile, AdvertUnitsArePlainIdentifiersAndEachOneMissingIsNamed) {
  // The value is a raw JSON token with its quotes and escapes. The loader therefore sees a real
  // line feed in the "line\nbreak" case and a bare quote inside the "quoted\"id" one.
  struct UnitCase {
    const char* value;  // as written in the JSON file
    bool kept;
  };
  const UnitCase units[] = {
      {R"("ca-app-pub-3940256099942544/6300978111")", true},
      {R"("ca-app-pub-3940256099942544~3347511713")", true},
      {R"("house/three_rooms/banner.android")", true},
      {R"("with space")", false},
      {R"("quoted\"id")", false},
      {R"("semi;colon")", false},
      {R"("line\nbreak")", false},
      {R"("")", false},
      {R"("ünïcode")", false},
  };
  const std::string banner(kAndroidBannerUnitKey);
  for (const UnitCase& u : units) {
    SCOPED_TRACE(u.value);
    // The other three units are always present, so any problem reported can only concern the
    // Android banner.
    const fs::path file = write("{\"" + banner + "\": " + u.value +
                                R"(, "iosBannerUnitId": "b", "androidInterstitialUnitId": "c",)"
                                R"( "iosInterstitialUnitId": "d"})");
    AppConfig config;
    std::vector<std::string> problems;
    ASSERT_TRUE(loadAppConfig(file, config, problems));
    EXPECT_EQ(config.text(kIosBannerUnitKey), "b");
    if (u.kept) {
      // The message after << is evaluated only when the check fails, so front() is never called on
      // an empty list.
      EXPECT_TRUE(problems.empty()) << problems.front();
      EXPECT_FALSE(config.text(kAndroidBannerUnitKey).empty());
    } else {
      // One problem and no more: a rejected identifier is not reported a second time as missing.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find("\"" + banner + "\": "), std::string::npos) << problems[0];
      EXPECT_NE(problems[0].find("is not an advert unit identifier"), std::string::npos)
          << problems[0];
      EXPECT_TRUE(config.text(kAndroidBannerUnitKey).empty());
    }
  }

  // One unit is good, one has the wrong type and two are absent. The wrong type is reported first
  // and is not repeated among the missing ones, which gives three lines for four keys.
  const fs::path file = write(R"({"iosBannerUnitId": "b", "androidInterstitialUnitId": 5})");
  AppConfig config;
  std::vector<std::string> problems;
  ASSERT_TRUE(loadAppConfig(file, config, problems));
  const std::vector<std::string> expected = {
      file.string() + ": \"androidInterstitialUnitId\": must be a string, not number; left out",
      file.string() + ": \"androidBannerUnitId\": missing, so the game runs without that advert",
      file.string() + ": \"iosInterstitialUnitId\": missing, so the game runs without that advert",
  };
  EXPECT_EQ(problems, expected);
}

// An empty problem list would not prove that the addresses are there, because an object without
// them loads without complaint, as the "empty object" case shows. Each address is therefore
// checked by itself.
TEST(GameSettings, TheShippedFileLoadsCleanWithBothAddresses) {
  AppConfig config;
  std::vector<std::string> problems;
  ASSERT_TRUE(loadAppConfig(fs::path(TR_ASSETS_DIR) / "settings.json", config, problems));
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (std::string_view key : {kPrivacyPolicyUrlKey, kStorePageUrlKey}) {
    EXPECT_TRUE(isWebAddress(config.text(key))) << key;
  }
  for (std::string_view key : {kAndroidBannerUnitKey, kIosBannerUnitKey,
                               kAndroidInterstitialUnitKey, kIosInterstitialUnitKey}) {
    EXPECT_TRUE(isAdvertUnitId(config.text(key))) << key;
  }
}

}  // namespace
}  // namespace tr::testing
