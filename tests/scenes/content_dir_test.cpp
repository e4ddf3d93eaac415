// The content directory search: override, installed beside the executable, source tree.
#include "scenes/content_dir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scratch_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Lays out a small file tree for a search and checks which directory FindContentDir picks. Search
// turns a Case into directories with or without a catalogue.json and into the ContentSearch that
// points at them; PathOf maps the expected Place back to its path. The order under test is
// override, then installed, then source tree, where an override that is set but holds nothing ends
// the search instead of passing it on.
enum class Place { None, Override, Installed, Source };

struct Case {
  const char* name;
  bool overrideSet;
  bool overrideHolds, installedHolds, sourceHolds;
  // When false, executableDir stays unset, so the installed place is passed over even if it holds
  // content.
  bool knowsExecutable;
  Place expected;
};

class ContentDirTest : public engine::ScratchDirTest {
 protected:
  // A prefix laid out as installed: <prefix>/bin/pomerin, <prefix>/share/pomerin/content.
  fs::path exeDir() const { return dir_ / "prefix" / "bin"; }
  // Must agree with installedRelative in Search: from prefix/bin, "../share/pomerin/content" leads
  // here.
  fs::path installed() const { return dir_ / "prefix" / "share" / "pomerin" / "content"; }
  fs::path source() const { return dir_ / "source" / "content"; }
  fs::path overrideDir() const { return dir_ / "override"; }

  void Lay(const fs::path& dir, bool holdsContent) {
    fs::create_directories(dir);  // an empty directory is there but holds no content
    // The file's presence is what counts for the search, so an empty object is enough.
    if (holdsContent) std::ofstream(dir / "catalogue.json") << "{}";
  }

  // The directories are made in any case, so a place fails for want of its catalogue and not of
  // its directory.
  ContentSearch Search(const Case& c) {
    Lay(exeDir(), false);
    Lay(installed(), c.installedHolds);
    Lay(source(), c.sourceHolds);
    Lay(overrideDir(), c.overrideHolds);
    ContentSearch s;
    if (c.overrideSet) s.override = overrideDir();
    if (c.knowsExecutable) s.executableDir = exeDir();
    s.installedRelative = "../share/pomerin/content";
    s.sourceTree = source();
    return s;
  }

  fs::path PathOf(Place p) const {
    switch (p) {
      case Place::Override:
        return overrideDir();
      case Place::Installed:
        return installed();
      case Place::Source:
        return source();
      case Place::None:
        break;
    }
    return {};
  }
};

TEST_F(ContentDirTest, TakesTheFirstPlaceHoldingTheCatalogue) {
  const Case cases[] = {
      {"override wins over installed", true, true, true, true, true, Place::Override},
      {"installed wins over source", false, false, true, true, true, Place::Installed},
      {"source when nothing is installed", false, false, false, true, true, Place::Source},
      {"source when the executable is unknown", false, false, true, true, false, Place::Source},
      {"an empty override is no fallback", true, false, true, true, true, Place::None},
      {"nothing anywhere", false, false, false, false, true, Place::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lay adds files and removes none, so a catalogue of the case before would otherwise remain.
    fs::remove_all(dir_);
    std::string error;
    const auto found = FindContentDir(Search(c), error);
    if (c.expected == Place::None) {
      EXPECT_FALSE(found);
      EXPECT_FALSE(error.empty());
    } else {
      ASSERT_TRUE(found) << error;
      // Paths compare by their parts without resolving "..", so the installed place must come back
      // without "bin/..".
      EXPECT_EQ(*found, PathOf(c.expected));
    }
  }
}

TEST_F(ContentDirTest, TheReasonNamesEveryPlaceLookedAt) {
  std::string error;
  EXPECT_FALSE(FindContentDir(Search({"", false, false, false, false, true, Place::None}), error));
  EXPECT_NE(error.find(installed().string()), std::string::npos) << error;
  EXPECT_NE(error.find(source().string()), std::string::npos) << error;
  EXPECT_NE(error.find("POMERIN_CONTENT_DIR"), std::string::npos) << error;

  // Emptied so that the first message cannot satisfy the check on the second.
  error.clear();
  EXPECT_FALSE(FindContentDir(Search({"", true, false, true, true, true, Place::None}), error));
  EXPECT_NE(error.find("POMERIN_CONTENT_DIR=" + overrideDir().string()), std::string::npos)
      << error;
}

}  // namespace
}  // namespace game
