// Damaged content files: each fault stops the load with one line naming the file and what is
// wrong, never an exception or a half-read catalogue.
#include "scenes/city_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "support/scratch_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Copies the game's two content files into a scratch directory, damages one of them and checks
// that LoadCityContent refuses the pair with a fitting message. A row of kCases names the file,
// the damage and the expected fault, and the parameterised test runs once per row. Damage works on
// the raw text or, through Edit, on the parsed tree, where the JSON stays valid and only its
// values or structure are wrong. A last test loads the untouched content, which shows that the
// refusals come from the damage.
enum class File { Catalogue, Props };

struct Case {
  const char* name;
  File file;
  // Changes the game's own text of that file; returns nullopt to leave the file out.
  std::function<std::optional<std::string>(std::string)> damage;
  const char* fault;  // what the message must say after the file's path
};

// A change to the parsed file, written back compact.
auto Edit(std::function<void(json&)> f) {
  // f is captured by value because the returned function outlives this call.
  return [f](std::string text) -> std::optional<std::string> {
    json j = json::parse(text);
    f(j);
    return j.dump();
  };
}
// Returns a reference into the tree, so an assignment through it changes what Edit dumps. The
// indices 1 and 0 are why the messages of these rows begin with "kind 1 level 0".
json& House(json& c) { return c["kinds"][1]["levels"][0]; }

// Replacing index 40 is reported as byte 41, since bytes count from 1, while kinds, levels and
// variants count from 0. 1e400 and 7e400 lie beyond the largest double, about 1.8e308. A cost of
// 4294967296 is 2^32, which would wrap to 0 in 32 bits, so the range must be checked on the wider
// value.
const Case kCases[] = {
    {"catalogue missing", File::Catalogue, [](std::string) { return std::nullopt; },
     "the file is missing"},
    {"props missing", File::Props, [](std::string) { return std::nullopt; }, "the file is missing"},
    {"catalogue cut in half", File::Catalogue,
     [](std::string t) { return t.substr(0, t.size() / 2); },
     "not valid JSON: it ends too early (cut short?)"},
    {"catalogue empty", File::Catalogue, [](std::string) { return ""; },
     "not valid JSON: it ends too early (cut short?)"},
    {"props cut short", File::Props, [](std::string t) { return t.substr(0, t.size() - 3); },
     "not valid JSON: it ends too early (cut short?)"},
    {"catalogue malformed", File::Catalogue, [](std::string t) { return t.replace(40, 1, "#"); },
     "not valid JSON: malformed at byte 41"},
    {"number beyond a double", File::Catalogue,
     [](std::string t) { return t.replace(t.find("\"cost\": 400"), 11, "\"cost\": 1e400"); },
     "not valid JSON: a number is too large"},
    {"prop number beyond a double", File::Props,
     [](std::string t) { return t.replace(t.find("\"amount\": 70"), 12, "\"amount\": 7e400"); },
     "not valid JSON: a number is too large"},
    {"not an object", File::Catalogue, [](std::string) { return "[1, 2]"; },
     "the catalogue is not an object"},
    {"kind type a number", File::Catalogue, Edit([](json& c) { c["kinds"][0]["type"] = 5; }),
     "kind 0: type must be a text"},
    {"kind type wrong", File::Catalogue, Edit([](json& c) { c["kinds"][2]["type"] = "Capacity"; }),
     "kind 2: type must be Office"},
    {"road connection a text", File::Catalogue,
     Edit([](json& c) { c["kinds"][1]["requireRoadConnection"] = "yes"; }),
     "kind 1: requireRoadConnection must be true or false"},
    {"cost a text", File::Catalogue, Edit([](json& c) { House(c)["cost"] = "400"; }),
     "kind 1 level 0: cost must be a whole number from 0 to 1000000000"},
    {"cost too large", File::Catalogue, Edit([](json& c) { House(c)["cost"] = 4294967296; }),
     "kind 1 level 0: cost must be a whole number from 0 to 1000000000"},
    {"no build time", File::Catalogue, Edit([](json& c) { House(c).erase("lengthSeconds"); }),
     "kind 1 level 0: no lengthSeconds"},
    {"build time a text", File::Catalogue, Edit([](json& c) { House(c)["lengthSeconds"] = "20"; }),
     "kind 1 level 0: lengthSeconds must be a number from 0 to"},
    {"size of texts", File::Catalogue, Edit([](json& c) {
       House(c)["variants"][0]["size"] = json::array({1, "1"});
     }),
     "kind 1 level 0 variant 0: size must be [x, z], whole numbers from 1 to 32"},
    {"size beyond the map", File::Catalogue, Edit([](json& c) {
       // 100 is a whole number but above the limit of 32; the case before it tests the type
       // instead.
       House(c)["variants"][0]["size"] = json::array({100, 1});
     }),
     "kind 1 level 0 variant 0: size must be [x, z], whole numbers from 1 to 32"},
    {"name a number", File::Catalogue, Edit([](json& c) { House(c)["variants"][0]["name"] = 5; }),
     "kind 1 level 0 variant 0: name must be a text"},
    {"amount beyond the totals", File::Catalogue,
     Edit([](json& c) { House(c)["variants"][0]["amount"] = 2147483647; }),
     "kind 1 level 0 variant 0: amount must be a whole number from -1 to 10000"},
    {"unknown template", File::Catalogue,
     Edit([](json& c) { House(c)["variants"][0]["prefab"] = "house.castle"; }),
     "kind 1 level 0 variant 0: prefab: there is no template named \"house.castle\""},
    {"variants not a list", File::Catalogue, Edit([](json& c) { House(c)["variants"] = 3; }),
     "kind 1 level 0: variants must be a list"},
    {"a kind missing", File::Catalogue, Edit([](json& c) { c["kinds"].erase(10); }),
     "the catalogue: kinds must list all 11 kinds in order, not 10"},
    {"road pieces missing", File::Catalogue,
     Edit([](json& c) { c["kinds"][0]["levels"][0]["variants"].erase(4); }),
     "kind 0 level 0 must list the 5 road pieces (straight, dead end, corner, three-way, "
     "four-way), not 4"},
    {"a level without upkeep", File::Catalogue, Edit([](json& c) {
       auto& levels = c["kinds"][6]["levels"];
       // Kind 6 has levels 0 and 1; the copy of level 1 becomes level 2, valid in itself but
       // beyond the upkeep the game has for it.
       levels.push_back(levels[1]);
     }),
     "kind 6 level 2 has no upkeep (the game knows 2 levels of it)"},
    {"no needs panel", File::Catalogue, Edit([](json& c) { c.erase("needsPanel"); }),
     "no needsPanel"},
    {"prop amount a text", File::Props, Edit([](json& p) { p["kinds"][0]["amount"] = "70"; }),
     "prop kind 0: amount must be a whole number from 0 to 10000"},
    {"prop amount endless", File::Props,
     Edit([](json& p) { p["kinds"][0]["amount"] = 2000000000; }),
     "prop kind 0: amount must be a whole number from 0 to 10000"},
    {"prop name a number", File::Props, Edit([](json& p) { p["kinds"][0]["name"] = 3; }),
     "prop kind 0: name must be a text"},
    {"prop kind not an object", File::Props, Edit([](json& p) { p["kinds"][2] = 5; }),
     "prop kind 2 is not an object"},
    {"no debris kind", File::Props, Edit([](json& p) {
       // Keeps two intact kinds, so that their count is the only fault: index 4 must exist, which
       // takes at least 5.
       p["kinds"] = json::array({p["kinds"][0], p["kinds"][1]});
     }),
     "the prop kinds: kinds must list at least 5 prop kinds (kind 4 is the debris), not 2"},
    {"unknown prop template", File::Props, Edit([](json& p) { p["kinds"][1]["prefab"] = "cat"; }),
     "prop kind 1: prefab: there is no template named \"cat\""},
};

class CityContentTest : public engine::ScratchDirTest,
                        public ::testing::WithParamInterface<Case> {};

TEST_P(CityContentTest, StopsWithOneLineNamingTheFileAndTheFault) {
  const Case& c = GetParam();
  const fs::path source = POMERIN_CONTENT_DIR;
  const char* damaged = c.file == File::Catalogue ? "catalogue.json" : "props.json";
  // Both files are written, so the intact one cannot be the cause of the failure.
  for (const char* name : {"catalogue.json", "props.json"}) {
    std::optional<std::string> text = engine::ReadFile(source / name);
    ASSERT_TRUE(text);
    // The string_view compares the characters; two plain pointers would compare addresses.
    if (std::string_view(name) == damaged) text = c.damage(*text);
    // Without a text the file is left out. Binary mode keeps the bytes as they are, and the
    // temporary stream closes before the loader reads.
    if (text) std::ofstream(dir_ / name, std::ios::binary) << *text;
  }
  std::string error;
  EXPECT_FALSE(LoadCityContent(dir_, error));
  const std::string expected = (dir_ / damaged).string() + ": ";
  // rfind with position 0 matches at the very start only, so the message must begin with the
  // damaged file's path.
  EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  // The search begins behind the path, so words in the directory name cannot satisfy it.
  EXPECT_NE(error.find(c.fault, expected.size()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Damaged, CityContentTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // gtest takes only letters, digits and underscores here, and the names
                           // must stay distinct afterwards: "catalogue cut in half" becomes
                           // "catalogue_cut_in_half".
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A separate suite name, since gtest does not let a plain TEST share a suite with a fixture.
TEST(CityContent, TheGamesOwnContentLoads) {
  std::string error;
  EXPECT_TRUE(LoadCityContent(POMERIN_CONTENT_DIR, error)) << error;
}

}  // namespace
}  // namespace game
