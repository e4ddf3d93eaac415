// A small city world for tests.
#include "city/city_fixture.h"

#include <fmt/format.h>

#include "construction/construction_manager.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "online/score_defaults.h"
#include "sim/event_manager.h"
#include "sim/time_manager.h"
#include "ui/guide_settings.h"

namespace game::testing {

namespace {

// Builds a small catalogue, an engine on a fake clock and a wired city, then lets tests drive them
// frame by frame. SetUp clears the statics that outlive a test, makes the engine and stores the
// content; StartCity wires the world from that content, so a test that needs other values changes
// content_ between the two. Orders then go straight to the construction manager, the clock is
// moved by hand, and Frames steps the engine so that components see the new time.
TemplatePtr Named(const std::string& name) { return std::make_shared<engine::ObjectTemplate>(name); }

TemplatePtr SiteMarker() {
  auto t = std::make_shared<engine::ObjectTemplate>("site");
  t->Child("Fence");
  t->Child("Crane");
  auto& canvas = t->Child("Canvas");
  canvas.Add<engine::UiRect>();
  canvas.Child("TimeText").Add<engine::Text>();
  canvas.Child("Bar").Add<engine::Image>().Child("Fill").Add<engine::Image>();
  return t;
}

// The icons icon0 to icon6 start inactive, so a fresh panel shows none of them.
TemplatePtr NeedsPanel() {
  auto t = std::make_shared<engine::ObjectTemplate>("panel");
  for (int i = 0; i < 7; ++i) t->Child(fmt::format("icon{}", i)).active = false;
  return t;
}

// The name encodes the variant's place in the catalogue, so a test can tell from a placed object
// what was built: kind 1, level 1, index 1 gives "k1.l1.v1" and "k1.l1.v1.floor".
structure Variant(int kind, int level, int index, int size, int amount) {
  structure v;
  v.Xsize = v.Zsize = size;
  v.ResourceAmmount = amount;
  const std::string name = fmt::format("k{}.l{}.v{}", kind, level, index);
  v.prefab = Named(name);
  auto floor = std::make_shared<engine::ObjectTemplate>(name + ".floor");
  floor->Child("Roof");  // switched off once another floor stands on it
  v.katPrefab = floor;
  return v;
}

// A pair's position in the list becomes its variant index: {{1, 10}, {2, 20}} makes index 0 a 1x1
// of 10 and index 1 a 2x2 of 20.
BinaLevelleri Level(int kind, int level, int cost, double seconds,
                    std::vector<std::pair<int, int>> sizesAndAmounts) {
  BinaLevelleri l;
  l.cost = cost;
  l.LengthSeconds = seconds;
  for (std::size_t i = 0; i < sizesAndAmounts.size(); ++i)
    l.Binalar.push_back(
        Variant(kind, level, int(i), sizesAndAmounts[i].first, sizesAndAmounts[i].second));
  return l;
}

}  // namespace

CityContent TestContent() {
  CityContent c;
  auto& classes = c.catalogue.classes;
  classes.resize(kKindCount);
  // A class sits at the index equal to its resource type, and every kind but the road needs a road
  // connection.
  for (int k = 0; k < kKindCount; ++k) {
    classes[k].type = static_cast<ResourceType>(k);
    classes[k].requireRoadConnection = k != 0;
  }
  BinaLevelleri road;
  road.cost = 25;
  for (int p = 0; p < 5; ++p) {
    structure v;
    v.ResourceAmmount = -1;
    v.prefab = Named(fmt::format("road.{}", p));
    road.Binalar.push_back(v);
  }
  classes[0].Leveller = {road};
  // 1001 does not divide by four, so a quarter refund shows its rounding: 1001 / 4 is 250.
  classes[1].Leveller = {Level(1, 0, 1001, 20, {{1, 10}}), Level(1, 1, 2000, 40, {{1, 10}, {2, 20}})};
  classes[2].Leveller = {Level(2, 0, 600, 25, {{1, 5}}), Level(2, 1, 1800, 45, {{1, 5}, {2, 8}})};
  for (int k : {3, 4}) classes[k].Leveller = {Level(k, 0, 2000, 30, {{1, 100}})};
  for (int k = 5; k <= 9; ++k) classes[k].Leveller = {Level(k, 0, 1500, 30, {{1, 6}})};
  for (int k = 5; k <= 7; ++k) classes[k].Leveller.push_back(Level(k, 1, 4000, 60, {{2, 11}}));
  classes[10].Leveller = {Level(10, 0, 8000, 60, {{2, 0}})};
  c.catalogue.needsPanel = NeedsPanel();
  c.sitePrefab = SiteMarker();
  c.fireEffect = Named("fire");
  c.placementCell = Named("cell");
  const int amounts[] = {10, 5, 0, 3, 0};
  for (int k = 0; k < 5; ++k)
    c.propKinds.push_back({Named(fmt::format("prop.{}", k)), amounts[k], 10 * (k + 1), ""});
  // Each effect is a clip object of its own, because PlayedEffects recognises clips by pointer and
  // not by name.
  for (int i = 0; i < 10; ++i) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = fmt::format("fx{}", i);
    clip->samples.assign(200, 1000);
    c.effects.push_back(clip);
  }
  return c;
}

void CityTest::SetUp() {
  ScratchDirTest::SetUp();
  DataManager::ResetStatics();
  EventManager::Fires.clear();
  MakeEngine(dir_);
  content_ = TestContent();
}

void CityTest::MakeEngine(const std::filesystem::path& dataDir) {
  // Without this the new engine would be built while the old one still lived, as the assignment
  // below destroys the old one last.
  engine_.reset();
  clock_ = std::make_shared<engine::FakeClock>(start_);
  auto audio = std::make_unique<engine::NullAudioBackend>();
  // Taken before the move below; the engine owns the backend, so this pointer is good only while
  // engine_ lives.
  audio_ = audio.get();
  engine::EngineOptions o;
  o.dataDir = dataDir;
  o.seed = 7;
  o.seeded = true;
  o.audio = std::move(audio);
  o.clock = clock_;
  o.persistSettings = keepSettings_;
  engine_ = std::make_unique<engine::Engine>(std::move(o));
  // A name request must never reach a score server that happens to run on this machine.
  engine_->settings().Set(std::string(score::kServerUrlSetting), "http://127.0.0.1:9");
  // Every new city would show the hints line among its panels; the hints' own tests turn it on.
  if (!engine_->settings().Has(GuideSettings::kHintsKey))
    GuideSettings::SetHints(engine_->settings(), false);
}

// A script that does not parse fails the test but still yields a runner, with no commands. The
// runner belongs to a scene object, so the reference must not outlive the scene.
CommandScriptRunner& CityTest::RunScript(const std::string& text) {
  std::string error;
  auto commands = ParseCommandScript(text, error);
  EXPECT_TRUE(commands) << error;
  auto& runner = engine_->scene().Create("script").AddComponent<CommandScriptRunner>();
  runner.commands = commands.value_or(std::vector<ScriptCommand>{});
  runner.world = world_;
  runner.advanceClock = [this](std::chrono::seconds s) { AdvanceClock(s); };
  Frames(1);
  return runner;
}

// Costs one frame of game time. If no file was written the fallback text "null" parses to a JSON
// null.
nlohmann::json CityTest::DumpNow() {
  RunScript("dump " + (dir_ / "state.json").string() + "\n");
  return nlohmann::json::parse(engine::ReadFile(dir_ / "state.json").value_or("null"));
}

void CityTest::TearDown() {
  engine_.reset();
  DataManager::ResetStatics();
  ScratchDirTest::TearDown();
}

void CityTest::StartCity() {
  world_ = WireCityWorld(*engine_, content_);
  // Set between wiring and the first frame, so a stopped calendar does not tick even once.
  world_.timeManager->enabled = calendarRuns_;
  Frames(1);
}

void CityTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->Step(dt);
}

std::string CityTest::SaveText() const { return engine::ReadFile(savePath()).value_or(""); }

std::vector<int> CityTest::PlayedEffects() const {
  std::vector<int> out;
  for (const auto& p : audio_->history())
    for (int i = 0; i < int(content_.effects.size()); ++i)
      if (p.clip == content_.effects[i]) out.push_back(i);
  return out;
}

// Objects already being destroyed are left out, so a marker removed in this frame no longer
// counts.
std::vector<engine::SceneObject*> CityTest::ObjectsNamed(const std::string& prefix) const {
  std::vector<engine::SceneObject*> out;
  engine_->scene().ForEachObject([&](engine::SceneObject& o) {
    if (o.name.rfind(prefix, 0) == 0 && !o.destroying()) out.push_back(&o);
  });
  return out;
}

void CityTest::ClearProps() {
  // The tiles go first, since the list cleared next is what tells where the props stand.
  for (const Props& p : city().PropsList) TileAt(p.x, p.z) = Tile();
  city().PropsList.clear();
}

// A cell is two world units wide, so cell (5, 0) is ordered at (10, 0).
void CityTest::LayRoad(int x, int z) {
  world_.constructionManager->StartConstruction(true, {x * 2, z * 2}, 0, 0, 0, nullptr);
}

void CityTest::Order(int kind, int level, int index, int x, int z) {
  world_.constructionManager->StartConstruction(false, {x * 2, z * 2}, kind, level, index,
                                                nullptr);
}

}  // namespace game::testing
