// The library holds every template the game asks for by name, and answers unknown names safely.
#include "content/template_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/vehicles.h"
#include "engine/platform/log.h"
#include "tests/content/content_fixture.h"

namespace content {
namespace {

// Checks the shared template library in both directions: each expected name must be found, and the
// library may hold nothing beyond them. The names listed here are joined at run time with those
// from the building, car, service and walker tables, and the whole is compared with the library's
// own list. A template added to the library therefore fails the first test until its name is here
// or in one of those tables.
const std::vector<std::string> kOthers = {
    "road.straight", "road.dead_end", "road.corner",  "road.three_way", "road.four_way",
    "prop.tree",     "prop.pine",     "prop.rock",    "prop.bush",      "prop.debris",
    "prop.flowers",  "decor.tree",    "decor.pine",   "decor.rock",     "site.marker",
    "needs.panel",   "needs.fire_effect", "placement.cell", "placement.arrow", "ground.map",
    "ground.island", "water.simple",  "water.rich", "weather.rain", "coverage.circle",
    "route.dot"};

TEST(TemplateLibrary, HasEveryTemplateTheGameNames) {
  const TemplateLibrary& library = Templates();
  std::vector<std::string> expected = kOthers;
  for (const auto& b : kBuildings) {
    expected.push_back(b.name);
    // A building "x" counts for two templates, "x" and "x.floor".
    expected.push_back(std::string(b.name) + ".floor");
  }
  for (const char* n : kCarTemplates) expected.push_back(n);
  // Reads the first character, so an entry may be an empty string, which names no template, but
  // not null.
  for (const char* n : kServiceTemplates)
    if (*n) expected.push_back(n);
  for (const char* n : kWalkerTemplates) expected.push_back(n);
  for (const auto& name : expected) {
    EXPECT_TRUE(library.Has(name)) << name;
    const TemplatePtr t = library.Get(name);
    // Stops here on null, since the next line dereferences it.
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t->name, name);
  }
  std::vector<std::string> names = library.Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // Vector equality depends on order and on repeats, so a name expected twice would fail too.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);  // nothing unnamed slipped in either
}

TEST(TemplateLibrary, UnknownNameGivesNullAndOneLogLine) {
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  EXPECT_EQ(Templates().Get("house.castle"), nullptr);
  EXPECT_FALSE(Templates().Has("house.castle"));
  // Detached before the assertion below, which can return early while the capture still points at
  // this local.
  engine::log::SetCapture(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("house.castle"), std::string::npos);
}

TEST(TemplateLibrary, IsTheSameLibraryOnEveryCall) {
  EXPECT_EQ(&Templates(), &Templates());
  EXPECT_EQ(Templates().Get("road.corner"), Templates().Get("road.corner"));
}

}  // namespace
}  // namespace content
