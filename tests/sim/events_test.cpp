// Need events and fires: how often events strike, which buildings a near service spares, the
// kinds that strike only houses, fires spreading at 20 s and burning down at 40 s, the
// scene-start resend, and the note a burnt building leaves.
#include <gtest/gtest.h>

#include <tuple>

#include "city/data_manager.h"
#include "construction/construction_manager.h"
#include "engine/scene/scene_object.h"
#include "sim/burn_notes.h"
#include "sim/event_manager.h"
#include "sim/need_events.h"
#include "sim/resource_manager.h"
#include "sim/sim_commands.h"
#include "sim/sim_fixture.h"

namespace game::testing {
namespace {

using T = ResourceType;
using Sent = std::tuple<StructurePtr, StructurePtr, int>;

class Events : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    EventManager::ResetStatics();
    // Disabled: its automatic floors have no catalogue here; only BurnStructure is used.
    auto& cm = engine_->scene().Create("ConstructionManager").AddComponent<ConstructionManager>();
    cm.enabled = false;
    // Inactive, so the opening sequence never runs: only its road queries are asked.
    engine::SceneObject& dmObject = engine_->scene().Create("DataManager");
    dmObject.SetActive(false);
    auto& dm = dmObject.AddComponent<DataManager>();
    auto& events = engine_->scene().Create("EventManager").AddComponent<EventManager>();
    events.CM = {cm.object().handle(), &cm};
    events._AIdirector = {director_->object().handle(), director_};
    events.dataManager = {dmObject.handle(), &dm};
    events_ = &events;
    Frames(1);  // the scene's first frame: nothing to resend yet
  }
  void TearDown() override {
    EventManager::ResetStatics();
    SimTest::TearDown();
  }
  Player& city() { return *DataManager::PLAYER; }
  // A finished building standing on its cell of the map, as the fire's neighbour scan sees it.
  StructurePtr Built(T kind, int x, int z, int amount = 10) {
    StructurePtr s = Add(kind, x, z, amount);
    city().Tilemap(x, z) = Tile({}, CellType::Structure);
    return s;
  }
  void Road(int x, int z) { city().Tilemap(x, z) = Tile({}, CellType::Road); }
  bool InCity(const StructurePtr& s) {
    for (const StructurePtr& p : city().Structures)
      if (p == s) return true;
    return false;
  }
  int FiresOf(const StructurePtr& s) const {
    int n = 0;
    for (const Fire& f : EventManager::Fires) n += f.str == s;
    return n;
  }
  void Burn(const StructurePtr& s) { events_->RaiseEvent(kFireEvent, s); }

  EventManager* events_ = nullptr;
};

TEST(EventInterval, ShortensAsTheCityGrows) {
  const std::pair<int, float> cases[] = {{0, 90},  {10, 90},  {11, 83},  {99, 10}, {500, 1},
                                         {999, 1}, {1000, 0}, {5000, 0}, {-1, 90}};
  for (auto [population, seconds] : cases)
    EXPECT_EQ(EventManager::EventInterval(population), seconds) << population;
}

// The timer must pass the interval, not reach it; it restarts even when no building is hit.
TEST_F(Events, TimerRestartsJustPastTheIntervalWhateverTheEventHit) {
  for (auto [population, interval] : {std::pair{0, 90.f}, std::pair{99, 10.f}}) {
    SCOPED_TRACE(population);
    city().Population = population;
    events_->eventTimer = 0;
    const int frames = int(interval / 0.5f);
    Frames(frames, 0.5f);  // exact in binary: the timer lands on the interval itself
    EXPECT_EQ(events_->eventTimer, interval);
    Frames(1, 0.5f);
    EXPECT_EQ(events_->eventTimer, 0);
  }
}

// Spared means the nearest hospital lies within 3 cells: exactly 3 is near, about 3.16 is not.
TEST_F(Events, AServiceWithinThreeCellsSparesTheBuilding) {
  Add(T::Health, 10, 10, 10);
  auto near = Add(T::Capacity, 13, 10, 10);  // 3 across
  auto far = Add(T::Capacity, 13, 11, 10);   // 3 across, 1 along
  auto unlinked = Add(T::Capacity, 30, 30, 10);
  ResourceManager::CalculateService();
  ASSERT_TRUE(near->ClosestHospital && far->ClosestHospital);
  EXPECT_EQ(EventCandidates(city(), kIllnessEvent, EventManager::distanceMin),
            (std::vector<StructurePtr>{far, unlinked}));
  for (int i = 0; i < 300; ++i) events_->MakeEvent();
  EXPECT_FALSE(near->needMedic);
  EXPECT_TRUE(far->needMedic);
}

TEST_F(Events, IllnessParksAndGarbageStrikeOnlyHouses) {
  auto a = Add(T::Office, 2, 2, 5);
  auto b = Add(T::Office, 8, 8, 5);
  for (int kind : {kIllnessEvent, kParkEvent, kGarbageEvent})
    EXPECT_TRUE(EventCandidates(city(), kind, EventManager::distanceMin).empty()) << kind;
  int hits = 0;
  for (int i = 0; i < 200; ++i) hits += events_->MakeEvent() != nullptr;
  EXPECT_GT(hits, 40);   // fires and crimes, about two in five
  EXPECT_LT(hits, 120);  // the other three kinds find nobody
  for (const auto& office : {a, b}) {
    EXPECT_FALSE(office->needMedic || office->needPark || office->needCollector);
    EXPECT_FALSE(IconShown(office, 4) || IconShown(office, 5) || IconShown(office, 6));
  }
  EXPECT_TRUE(a->needFireman || b->needFireman);
  EXPECT_TRUE(a->needPolice || b->needPolice);
}

// Candidates skip nothing the event itself refuses later: a site has no needs panel yet, and
// a house with a park in range wants none.
TEST_F(Events, AnEventOnASiteOrAParkedHouseRaisesNothing) {
  auto site = Add(T::Capacity, 1, 1, 10, 0, 0, /*construction=*/true);
  auto parked = Add(T::Capacity, 3, 3, 10);
  parked->park = true;
  EXPECT_EQ(events_->RaiseEvent(kFireEvent, site), nullptr);
  EXPECT_EQ(events_->RaiseEvent(kParkEvent, parked), nullptr);
  EXPECT_FALSE(site->needFireman || parked->needPark);
  EXPECT_TRUE(EventManager::Fires.empty());
  EXPECT_EQ(EventCandidates(city(), kParkEvent, EventManager::distanceMin),
            (std::vector<StructurePtr>{site}));
}

TEST_F(Events, EachKindSetsItsFlagAndIconAndCallsItsService) {
  auto house = Add(T::Capacity, 10, 10, 10);
  StructurePtr services[5];
  for (int k = 0; k < 5; ++k) services[k] = Add(T(kFirstServiceKind + k), 10 + k, 20, 30);
  ResourceManager::CalculateService();
  for (int kind = 0; kind < kNeedEventCount; ++kind) {
    SCOPED_TRACE(kind);
    house->park = false;  // the park in range would spare it
    EXPECT_EQ(events_->RaiseEvent(kind, house), house);
    EXPECT_TRUE(NeedFlag(*house, kind));
    EXPECT_TRUE(IconShown(house, NeedIcon(kind)));
  }
  // A park need sends nobody; a fire starts the effect and its record.
  EXPECT_EQ(director_->sent, (std::vector<Sent>{{services[0], house, 0},
                                                {services[1], house, 1},
                                                {services[2], house, 2},
                                                {services[4], house, 4}}));
  EXPECT_EQ(FireEffects(house), 1);
  EXPECT_EQ(FiresOf(house), 1);
  // The same need again: one more vehicle, still one fire.
  events_->RaiseEvent(kFireEvent, house);
  EXPECT_EQ(director_->sent.size(), 5u);
  EXPECT_EQ(FiresOf(house), 1);
}

// Without trucks: the fire reaches the first house around it at 20 s (the office scanned
// before it never catches), burns its own house down at 40 s, and the second house at 60 s.
TEST_F(Events, AFireSpreadsAtTwentySecondsAndBurnsDownAtForty) {
  auto first = Built(T::Capacity, 5, 5);
  auto office = Built(T::Office, 4, 5, 5);  // scanned first: x - 1 comes before x + 1
  auto second = Built(T::Capacity, 6, 5);
  auto third = Built(T::Capacity, 6, 6);
  Burn(first);
  const float dt = 0.25f;  // exact in binary, so the timers land on 20 and 40
  Frames(79, dt);
  EXPECT_FALSE(second->needFireman);
  Frames(1, dt);  // 20 s
  EXPECT_TRUE(second->needFireman);
  EXPECT_TRUE(IconShown(second, 2));
  EXPECT_EQ(FiresOf(second), 1);
  EXPECT_FALSE(third->needFireman);  // one house per spread
  Frames(79, dt);
  EXPECT_TRUE(InCity(first));
  Frames(1, dt);  // 40 s
  EXPECT_FALSE(InCity(first));
  EXPECT_EQ(FiresOf(first), 0);
  EXPECT_EQ(city().Tilemap(5, 5).cellType, CellType::Empty);
  Frames(79, dt);
  EXPECT_TRUE(InCity(second));
  Frames(1, dt);  // 60 s: it skipped the frame in which the first fire burnt out
  EXPECT_FALSE(InCity(second));
  EXPECT_FALSE(office->needFireman);
  EXPECT_FALSE(third->needFireman);  // its only burning neighbour spread to the first house
  EXPECT_TRUE(EventManager::Fires.empty());
}

// A spread that finds a house already burning starts nothing but sends one more truck.
TEST_F(Events, ASpreadToABurningHouseSendsAnotherTruck) {
  Add(T::FireSafety, 20, 5, 30);
  auto a = Built(T::Capacity, 5, 5);
  auto b = Built(T::Capacity, 5, 6);
  ResourceManager::CalculateService();
  Burn(a);
  Burn(b);
  director_->sent.clear();
  Frames(80, 0.25f);  // both spread at 20 s, each to the other
  EXPECT_EQ(EventManager::Fires.size(), 2u);
  ASSERT_EQ(director_->sent.size(), 2u);
  EXPECT_EQ(std::get<1>(director_->sent[0]), b);
  EXPECT_EQ(std::get<1>(director_->sent[1]), a);
}

TEST_F(Events, AfterAFireBurnsOutTheNextOneWaitsAFrame) {
  auto a = Built(T::Capacity, 2, 2);
  auto b = Built(T::Capacity, 20, 20);
  auto c = Built(T::Capacity, 25, 25);
  Burn(a);
  Burn(b);
  Burn(c);
  EventManager::Fires[0].t = 39.9f;
  EventManager::Fires[1].t = 10;
  EventManager::Fires[2].t = 5;
  Frames(1, 0.25f);
  EXPECT_FALSE(InCity(a));
  ASSERT_EQ(EventManager::Fires.size(), 2u);
  EXPECT_EQ(EventManager::Fires[0].str, b);
  EXPECT_EQ(EventManager::Fires[0].t, 10);  // moved into the burnt fire's place
  EXPECT_EQ(EventManager::Fires[1].t, 5.25f);
  Frames(1, 0.25f);
  EXPECT_EQ(EventManager::Fires[0].t, 10.25f);
}

TEST_F(Events, SceneStartSendsVehiclesToTheSavedNeeds) {
  auto fire = Add(T::FireSafety, 0, 10, 30);
  auto police = Add(T::Security, 1, 10, 30);
  auto hospital = Add(T::Health, 2, 10, 30);
  auto collector = Add(T::Collector, 3, 10, 30);
  auto every = Add(T::Capacity, 10, 10, 10);
  auto office = Add(T::Office, 12, 10, 5);
  auto unserved = Add(T::Capacity, 31, 31, 10);
  ResourceManager::CalculateService();
  every->needFireman = every->needPolice = every->needMedic = every->needCollector = true;
  every->needPark = true;
  office->needPolice = true;
  unserved->needFireman = true;  // no station reaches it
  // A fresh manager: its first frame is the scene's.
  auto& fresh = engine_->scene().Create("Fresh").AddComponent<EventManager>();
  fresh._AIdirector = {director_->object().handle(), director_};
  Frames(1);
  EXPECT_EQ(director_->sent, (std::vector<Sent>{{fire, every, 0},
                                                {hospital, every, 2},
                                                {police, every, 1},
                                                {collector, every, 4},
                                                {police, office, 1}}));
}

TEST_F(Events, AFireWithoutStationStillBurns) {
  auto house = Built(T::Capacity, 4, 4);
  EXPECT_EQ(events_->RaiseEvent(kFireEvent, house), house);
  EXPECT_TRUE(director_->sent.empty());
  EXPECT_EQ(FiresOf(house), 1);
  Frames(160, 0.25f);
  EXPECT_FALSE(InCity(house));
}

// The note says why: no station linked; linked but no road joins the two; or a truck could
// have come and was too late.
TEST_F(Events, ABurntBuildingIsNotedWithWhyNoTruckSavedIt) {
  struct Case {
    const char* name;
    bool station;
    std::vector<std::pair<int, int>> roads;
    BurnReason reason;
  };
  const Case cases[] = {
      {"no station", false, {{6, 5}}, BurnReason::kNoStation},
      {"no road beside the house", true, {{10, 4}}, BurnReason::kNoRoad},
      {"roads that do not join", true, {{10, 4}, {6, 5}}, BurnReason::kNoRoad},
      {"a road all the way",
       true,
       {{10, 4}, {10, 5}, {9, 5}, {8, 5}, {7, 5}, {6, 5}},
       BurnReason::kTooLate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataManager::PLAYER =
        std::make_unique<Player>(DataManager::MapSizeX, DataManager::MapSizeY, "");
    EventManager::ResetStatics();
    if (c.station) Add(T::FireSafety, 10, 3, 10);
    auto house = Built(T::Capacity, 5, 5);
    for (auto [x, z] : c.roads) Road(x, z);
    ResourceManager::CalculateService();
    ASSERT_EQ(house->ClosestFireStation != nullptr, c.station);
    Burn(house);
    Frames(160, 0.25f);
    ASSERT_FALSE(InCity(house));
    ASSERT_EQ(BurnNotes::ByCell.count({5, 5}), 1u);
    EXPECT_EQ(BurnNotes::ByCell.at({5, 5}), c.reason);
  }
}

TEST_F(Events, ANoteIsReadOnlyWhileTheDebrisLies) {
  BurnNotes::Note({3, 4}, BurnReason::kTooLate);
  EXPECT_FALSE(BurnNotes::At({3, 4}));  // no debris there
  city().PropsList.push_back({3, 4, 4});
  EXPECT_EQ(BurnNotes::At({3, 4}), BurnReason::kTooLate);
  EXPECT_FALSE(BurnNotes::At({3, 5}));
  city().PropsList.back().index = 1;  // a tree, say, planted on the cleared cell
  EXPECT_FALSE(BurnNotes::At({3, 4}));
  EXPECT_STREQ(BurnNoteText(BurnReason::kNoStation), "Burnt: no fire station in range");
}

// The script's event: as after the random pick, but only on a building the kind can strike.
TEST_F(Events, ScriptedEventsStrikeOnlyBuildingsTheKindCanHave) {
  auto house = Add(T::Capacity, 4, 4, 10);
  auto office = Add(T::Office, 8, 8, 5);
  Add(T::Health, 5, 4, 10);  // right beside: a random illness would spare the house
  ResourceManager::CalculateService();
  EXPECT_TRUE(RaiseEventAt(events_, kIllnessEvent, {4, 4}));
  EXPECT_TRUE(house->needMedic);
  EXPECT_TRUE(RaiseEventAt(events_, kCrimeEvent, {8, 8}));
  EXPECT_TRUE(office->needPolice);
  EXPECT_FALSE(RaiseEventAt(events_, kGarbageEvent, {8, 8}));
  EXPECT_FALSE(RaiseEventAt(events_, kFireEvent, {5, 4}));    // the hospital
  EXPECT_FALSE(RaiseEventAt(events_, kFireEvent, {20, 20}));  // nothing there
  EXPECT_FALSE(RaiseEventAt(events_, 5, {4, 4}));
  EXPECT_FALSE(office->needCollector);
  EXPECT_TRUE(EventManager::Fires.empty());
}

}  // namespace
}  // namespace game::testing
