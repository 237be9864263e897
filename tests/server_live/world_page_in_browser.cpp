// The world page as a browser shows it: headless Chromium loads it from the
// real server, the test reads what it rendered and keeps screenshots at a
// phone's and a desktop's width (world_page_phone.png, world_page_wide.png
// in the test's working folder) for a person to look at.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "live_server.h"
#include "one_time_values.h"
#include "online/score_server.h"
#include "score_service.h"
#include "score_store.h"
#include "server_secret.h"

namespace {

// Runs Chromium headless with a profile of its own that is thrown away.
std::string Chromium(const std::string& arguments) {
  char profile[] = "/tmp/tolvenyx-chromium.XXXXXX";
  if (!mkdtemp(profile)) return {};
  const std::string command =
      "timeout 180 chromium --headless --no-sandbox --disable-gpu "
      "--disable-background-networking --no-first-run --hide-scrollbars "
      "--user-data-dir=" +
      std::string(profile) + " " + arguments + " 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    pclose(pipe);
  }
  std::filesystem::remove_all(profile);
  return output;
}

TEST(WorldPageInBrowserTest, ChromiumShowsTheTableWithEveryRow) {
  const std::string host = testsupport::LiveServerHost();
  ASSERT_FALSE(host.empty()) << "run through scripts/score_server.sh";
  // A table with a few players straight in the server's store.
  auto store = OpenScoreStore(testsupport::LiveServerDb());
  const OneTimeValues values(FreshSecret(), 300);
  const struct {
    const char* name;
    const char* country;
    std::int32_t score;
  } players[] = {{"Ada", "Chile", 12340},  {"Bartholome", "Madagascar", 9870},
                 {"Cy", "", 8800},         {"Dora", "Peru", 7650},
                 {"Eve", "Iceland", 5430}, {"Finn", "Norway", 320}};
  for (const auto& p : players) {
    ASSERT_EQ(store->AddRecord(values.Issue(1'765'800'000), 4'000'000'000,
                               {p.name, p.country, p.score, 1'765'800'000}),
              AddOutcome::kStored);
  }

  // Each verified, as a playback of its recording would mark it.
  const std::vector<ScoreRow> rows = store->Best(100).value_or(std::vector<ScoreRow>{});
  ASSERT_EQ(rows.size(), std::size(players));
  for (const ScoreRow& row : rows) {
    ASSERT_TRUE(store->SetVerification(row.id, Verification::kVerified, "", 1'765'900'000));
  }

  const std::string address = "'http://" + host + kWorldTablePath + "'";
  const std::string dom = Chromium("--dump-dom " + address);
  ASSERT_NE(dom.find("<table>"), std::string::npos) << dom.substr(0, 300);
  for (const auto& p : players) {
    EXPECT_NE(dom.find(std::string("<td class=\"name\">") + p.name + "</td><td>" + p.country),
              std::string::npos)
        << p.name;
  }

  for (const char* shot : {"phone 390,844", "wide 1280,900"}) {
    const std::string name = shot;
    const std::string file =
        std::filesystem::absolute("world_page_" + name.substr(0, name.find(' ')) + ".png");
    std::filesystem::remove(file);
    Chromium("--window-size=" + name.substr(name.find(' ') + 1) + " --screenshot=" + file + " " +
             address);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    std::ifstream png(file, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(file), 10'000u) << "more than an empty page";
  }
}

}  // namespace
