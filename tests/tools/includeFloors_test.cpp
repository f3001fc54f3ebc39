// The layering check on a planted tree (every kind of bad include it must name, beside includes
// it must let through) and on this source tree, which must have none.
#include "IncludeFloors.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/TestSupport.hpp"

namespace varnok::layering {
namespace {

// `file` is relative to the planted root, and its folders are made first so that a test can name
// any path. The line breaks inside `text` matter: the expected rows count lines from 1.
void plant(const platformtest::TempDir& root, const std::string& file, const std::string& text) {
  std::filesystem::create_directories((root / file).parent_path());
  platformtest::writeFile(root / file, text);
}

TEST(IncludeFloors, NamesEveryBadIncludeOfAPlantedTreeWithItsLineAndFloors) {
  platformtest::TempDir root;
  plant(root, "src/platform/engine/Component.hpp", "#pragma once\n");
  plant(root, "src/platform/gfx/desktop/GlesRenderer.hpp", "#pragma once\n");
  // A source may include its own header and others of its floor, so neither line gives a row. The
  // header sits in a desktop folder, but so does this file.
  plant(root, "src/platform/gfx/desktop/GlesRenderer.cpp",
        "#include \"platform/gfx/desktop/GlesRenderer.hpp\"\n#include "
        "\"platform/engine/Component.hpp\"\n");
  // Duels may include menus. The same pair turned round, in navigationEngine.cpp below, is what
  // gets reported.
  plant(root, "src/duels/WSMain.hpp", "#pragma once\n#include \"flow/utilityEngine.hpp\"\n");
  plant(root, "src/flow/utilityEngine.hpp",
        "#pragma once\n#include <string>\n#include \"platform/engine/Component.hpp\"\n");
  plant(root, "src/flow/navigationEngine.cpp",
        "// the run state\n#include \"flow/utilityEngine.hpp\"\n  #  include \"duels/WSMain.hpp\"\n"
        "#include \"../duels/WSMain.hpp\"\n#include \"generated/Version.hpp\"\n");
  // The device header is refused to a game, while the front-end files planted next include the
  // same header without a row.
  plant(root, "src/play/playEngine.cpp", "#include \"platform/gfx/desktop/GlesRenderer.hpp\"\n");
  plant(root, "src/app/desktop/WindowLoop.cpp",
        "#include \"platform/gfx/desktop/GlesRenderer.hpp\"\n");
  plant(root, "src/app/main.cpp", "#include \"platform/gfx/desktop/GlesRenderer.hpp\"\n");
  plant(root, "src/app/web/WebFrontEnd.cpp",
        "#include \"platform/gfx/desktop/GlesRenderer.hpp\"\n#include "
        "\"platform/net/web/FetchHttp.hpp\"\n");
  plant(root, "src/platform/net/web/FetchHttp.hpp", "#pragma once\n");
  // Both ends are on the floor "engine and device", and a floor may include itself. The row
  // therefore comes from the web folder: code outside such a folder may not reach into it, even
  // from the same floor.
  plant(root, "src/platform/net/HttpClient.cpp", "#include \"platform/net/web/FetchHttp.hpp\"\n");
  // A desktop front end reaching for a web header is refused, although WebFrontEnd.cpp above
  // includes that header freely.
  plant(root, "src/app/desktop/Window.cpp", "#include \"platform/net/web/FetchHttp.hpp\"\n");
  plant(root, "src/newfolder/Thing.cpp", "#include \"platform/engine/Component.hpp\"\n");
  // Server code names shared headers relative to src and its own relative to server, as
  // Accounts.cpp below does with "frame/Request.hpp"; both forms must resolve.
  plant(root, "server/frame/Request.hpp",
        "#pragma once\n#include \"platform/net/FormEncoding.hpp\"\n");
  plant(root, "src/platform/net/FormEncoding.hpp", "#pragma once\n");
  plant(root, "server/endpoints/Accounts.cpp",
        "#include \"frame/Request.hpp\"\n#include \"http/GameServer.hpp\"\n#include "
        "\"platform/engine/Component.hpp\"\n");
  plant(root, "server/http/GameServer.hpp", "#pragma once\n#include \"frame/Request.hpp\"\n");
  // Tests stand outside the floors: this include gives no row, and the file is not reported as
  // having no floor either.
  plant(root, "tests/flow/anything_test.cpp", "#include \"duels/WSMain.hpp\"\n");

  using Row = std::tuple<std::string, int, std::string, std::string, std::string>;
  // Tuples bring the equality that comparing the two vectors needs. The comparison is ordered, so
  // the rows must come sorted by file and then by line, as `expected` lists them.
  std::vector<Row> found;
  for (const BadInclude& bad : findBadIncludes(root.path()))
    found.emplace_back(bad.file, bad.line, bad.include, bad.fromFloor, bad.toFloor);
  std::vector<Row> expected = {
      {"server/endpoints/Accounts.cpp", 2, "http/GameServer.hpp", "server endpoints",
       "server HTTP"},
      {"server/endpoints/Accounts.cpp", 3, "platform/engine/Component.hpp", "server endpoints",
       "engine and device"},
      {"src/app/desktop/Window.cpp", 1, "platform/net/web/FetchHttp.hpp", "front ends",
       "engine and device"},
      {"src/flow/navigationEngine.cpp", 3, "duels/WSMain.hpp", "menus", "duels"},
      {"src/flow/navigationEngine.cpp", 4, "../duels/WSMain.hpp", "menus", "duels"},
      {"src/newfolder/Thing.cpp", 0, "", "no floor", ""},
      {"src/platform/net/HttpClient.cpp", 1, "platform/net/web/FetchHttp.hpp", "engine and device",
       "engine and device"},
      {"src/play/playEngine.cpp", 1, "platform/gfx/desktop/GlesRenderer.hpp", "games",
       "engine and device"},
  };
  EXPECT_EQ(found, expected);
}

TEST(IncludeFloors, ReportsAnUpwardIncludeWithBothFloors) {
  platformtest::TempDir root;
  plant(root, "src/services/LeaderboardManager.cpp", "\n#include \"flow/utilityEngine.hpp\"\n");
  plant(root, "src/flow/utilityEngine.hpp", "#pragma once\n");
  std::vector<BadInclude> found = findBadIncludes(root.path());
  ASSERT_EQ(found.size(), 1u);
  // The message carries the include as written and, in brackets, the file it resolved to under the
  // root.
  EXPECT_EQ(describe(found[0]), "src/services/LeaderboardManager.cpp:2: #include "
                                "\"flow/utilityEngine.hpp\" (src/flow/utilityEngine.hpp): "
                                "floor \"game services\" may not include floor \"menus\"");
}

TEST(IncludeFloors, EveryFloorStandsOnOneThatExistsAndTheTwoStacksMeetOnlyAtTheBottom) {
  for (const Floor& floor : floors()) {
    EXPECT_TRUE(mayInclude(floor.name, floor.name)) << floor.name;
    EXPECT_TRUE(mayInclude(floor.name, "shared pieces")) << floor.name << " reaches the bottom";
  }
  // Permission runs one way: the front ends may reach down to the engine, never the reverse. The
  // next two checks keep the server and game stacks apart in both directions.
  EXPECT_TRUE(mayInclude("front ends", "engine and device"));
  EXPECT_FALSE(mayInclude("engine and device", "front ends"));
  EXPECT_FALSE(mayInclude("server program", "engine and device"));
  EXPECT_FALSE(mayInclude("front ends", "server records"));
  // Floors are given by file and not only by folder: Md5.cpp and HttpClient.cpp share a folder but
  // stand on different floors, as do the two files of server/frame below.
  EXPECT_EQ(floorOf("src/platform/net/Md5.cpp"), "shared pieces");
  EXPECT_EQ(floorOf("src/platform/net/HttpClient.cpp"), "engine and device");
  EXPECT_EQ(floorOf("server/frame/Dispatcher.cpp"), "server dispatcher");
  EXPECT_EQ(floorOf("server/frame/Envelope.hpp"), "server request frame");
}

TEST(IncludeFloors, ThisTreeHasNoBadInclude) {
  std::vector<BadInclude> found = findBadIncludes(VARNOK_SOURCE_DIR);
  std::string report;
  for (const BadInclude& bad : found) report += describe(bad) + "\n";
  EXPECT_TRUE(found.empty()) << report;
  // A wrong root would also yield an empty list, so this makes sure there was a real tree to look
  // at.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VARNOK_SOURCE_DIR) / "src/platform"));
}

}  // namespace
}  // namespace varnok::layering
