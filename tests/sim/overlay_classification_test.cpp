// The map overlays: a served and an unserved house for every overlay, what each overlay
// leaves out, and which overlay a placement shows.
#include "sim/overlay_classification.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace game::testing {
namespace {

// Checks the overlay rules on loose Structure records, with no city and no service pass behind
// them. Building makes a record, a test sets its service fields or leaves them alone, and Classify
// turns record and overlay into Served, Unserved or NotShown. The last test needs no buildings: it
// covers the mapping between overlays, their names and the item being placed.
StructurePtr Building(ResourceType kind, bool construction = false) {
  return std::make_shared<Structure>(std::vector<int>{3}, std::vector<int>{4}, 0.f, kind, 10, 0, 0,
                                     construction);
}

TEST(OverlayClassification, AServedAndAnUnservedHouseForEachOverlay) {
  // This one fire station is also used as the police, hospital and collector link; Served is still
  // expected, so what counts is that the link is set, not the kind of building behind it.
  const auto station = Building(ResourceType::FireSafety);
  struct Case {
    OverlayKind kind;
    // Gives a house this overlay's service and nothing else, by a flag or by a link.
    std::function<void(Structure&)> serve;
  };
  const Case cases[] = {
      {OverlayKind::Power, [](Structure& s) { s.power = true; }},
      {OverlayKind::Water, [](Structure& s) { s.water = true; }},
      {OverlayKind::Fire, [&](Structure& s) { s.ClosestFireStation = station; }},
      {OverlayKind::Police, [&](Structure& s) { s.ClosestPoliceStation = station; }},
      {OverlayKind::Health, [&](Structure& s) { s.ClosestHospital = station; }},
      {OverlayKind::Park, [](Structure& s) { s.park = true; }},
      {OverlayKind::Garbage, [&](Structure& s) { s.ClosestCollector = station; }},
  };
  for (const Case& c : cases) {
    // Fresh houses for each case, since the services set on them would otherwise carry over into
    // the next overlay.
    const auto served = Building(ResourceType::Capacity),
               unserved = Building(ResourceType::Capacity);
    c.serve(*served);
    // Every other overlay's service on the unserved house: only its own counts.
    for (const Case& other : cases)
      if (other.kind != c.kind) other.serve(*unserved);
    EXPECT_EQ(Classify(*served, c.kind), Coverage::Served) << OverlayName(c.kind);
    EXPECT_EQ(Classify(*unserved, c.kind), Coverage::Unserved) << OverlayName(c.kind);
    EXPECT_EQ(Classify(*Building(ResourceType::Capacity, true), c.kind), Coverage::NotShown)
        << "a site, " << OverlayName(c.kind);
    EXPECT_EQ(Classify(*Building(ResourceType::Road), c.kind), Coverage::NotShown);
    // Off shows nothing, even for a house that has just counted as served.
    EXPECT_EQ(Classify(*served, OverlayKind::Off), Coverage::NotShown);
  }
}

TEST(OverlayClassification, EachOverlaySpeaksOfTheBuildingsItsRuleReaches) {
  using K = OverlayKind;
  using T = ResourceType;
  struct Case {
    T building;
    K overlay;
    bool shown;
  };
  const Case cases[] = {
      {T::Office, K::Power, true},   {T::Bank, K::Water, true},     {T::Power, K::Power, false},
      {T::Water, K::Water, false},   {T::Office, K::Fire, true},    {T::Office, K::Police, true},
      {T::Office, K::Health, false}, {T::Office, K::Park, false},   {T::Office, K::Garbage, false},
      {T::Park, K::Fire, false},     {T::Health, K::Police, false},
  };
  // Served and Unserved both count as shown here; the table only fixes which kinds an overlay
  // leaves out, such as a power plant in the power overlay.
  for (const Case& c : cases)
    EXPECT_EQ(Classify(*Building(c.building), c.overlay) != Coverage::NotShown, c.shown)
        << int(c.building) << " in " << OverlayName(c.overlay);
}

TEST(OverlayClassification, NamesTheCycleAndThePlacementsOwnOverlay) {
  OverlayKind k = OverlayKind::Off;
  // Starting at Off, kOverlayKindCount steps must lead back to Off, and each name met on the way
  // must parse to its own kind. Off has a valid name too, unlike an unknown one, whose result
  // tests false.
  for (int i = 0; i < kOverlayKindCount; ++i) {
    EXPECT_EQ(OverlayFromName(OverlayName(k)), k);
    k = NextOverlay(k);
  }
  EXPECT_EQ(k, OverlayKind::Off);
  EXPECT_FALSE(OverlayFromName("traffic"));
  EXPECT_EQ(OverlayForPlacing(5), OverlayKind::Fire);
  EXPECT_EQ(OverlayForPlacing(9), OverlayKind::Garbage);
  EXPECT_EQ(OverlayForPlacing(3), OverlayKind::Power);
  EXPECT_EQ(OverlayForPlacing(1), OverlayKind::Off);
  EXPECT_EQ(OverlayForPlacing(-10), OverlayKind::Off);
  // Item 7 has an overlay of its own, which replaces the chosen Water only while the last argument
  // is true. Item 1 maps to Off, so Water stays.
  EXPECT_EQ(ShownOverlay(OverlayKind::Water, 7, true), OverlayKind::Health);
  EXPECT_EQ(ShownOverlay(OverlayKind::Water, 7, false), OverlayKind::Water);
  EXPECT_EQ(ShownOverlay(OverlayKind::Water, 1, true), OverlayKind::Water);
  EXPECT_EQ(ShownOverlay(OverlayKind::Water, -1, true), OverlayKind::Water);
}

}  // namespace
}  // namespace game::testing
