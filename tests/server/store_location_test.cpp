// Tests of --store and --db parsing into a store location.
#include "server/store_location.h"

#include <gtest/gtest.h>

#include "server/server_options.h"

namespace server {
namespace {

TEST(StoreLocationTest, ReadsSqliteFilesAndRedisUrls) {
  const struct {
    const char* text;
    StoreLocation::Kind kind;
    const char* file;
    RedisAddress redis;
  } kCases[] = {
      {"sqlite:/var/lib/pomerin/scores.sqlite",
       StoreLocation::Kind::Sqlite,
       "/var/lib/pomerin/scores.sqlite",
       {}},
      {"sqlite:relative.db", StoreLocation::Kind::Sqlite, "relative.db", {}},
      {"redis://127.0.0.1:6380/2", StoreLocation::Kind::Redis, "", {"127.0.0.1", 6380, 2}},
      {"redis://cache.internal", StoreLocation::Kind::Redis, "", {"cache.internal", 6379, 0}},
      {"redis://[::1]:7000", StoreLocation::Kind::Redis, "", {"::1", 7000, 0}},
      {"redis://[::1]/3", StoreLocation::Kind::Redis, "", {"::1", 6379, 3}},
  };
  for (const auto& c : kCases) {
    std::string error;
    const auto location = ParseStoreLocation(c.text, error);
    ASSERT_TRUE(location) << c.text << ": " << error;
    EXPECT_EQ(location->kind, c.kind) << c.text;
    EXPECT_EQ(location->file, c.file) << c.text;
    if (c.kind == StoreLocation::Kind::Redis) {
      EXPECT_EQ(location->redis, c.redis) << c.text;
    }
  }
  std::string error;
  EXPECT_EQ(Describe(*ParseStoreLocation("redis://[::1]:7000", error)), "redis://[::1]:7000/0");
}

TEST(StoreLocationTest, RefusesWhatIsNoStore) {
  for (const char* text : {"", "scores.sqlite", "sqlite:", "mysql://db:3306", "redis://",
                           "redis://:6379", "redis://host:", "redis://host:0", "redis://host:65536",
                           "redis://host:63x9", "redis://host/db", "redis://host:6379/-1",
                           "redis://user:secret@host:6379", "redis://[::1", "redis://[::1]6379"}) {
    std::string error;
    EXPECT_FALSE(ParseStoreLocation(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(StoreLocationTest, DbIsTheOlderSpellingOfASqliteStore) {
  std::vector<std::string> words = {"pomerin-server", "--db", "old.sqlite"};
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  std::string error;
  const auto options = ParseServerOptions(int(argv.size()), argv.data(), error);
  ASSERT_TRUE(options) << error;
  ASSERT_TRUE(options->store);
  EXPECT_EQ(options->store->kind, StoreLocation::Kind::Sqlite);
  EXPECT_EQ(options->store->file, "old.sqlite");
}

}  // namespace
}  // namespace server
