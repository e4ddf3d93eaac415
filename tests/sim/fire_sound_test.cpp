// The crackle of a burning building: played at the fire again and again while it burns, and
// silenced with the fire.
#include <gtest/gtest.h>

#include "city/city_fixture.h"
#include "sim/event_manager.h"
#include "sim/need_events.h"
#include "sim/resource_needs_panel.h"

namespace game::testing {
namespace {

class FireSoundTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "crackle";
    clip->samples.assign(2 * 44100 * 3, 100);  // three seconds of stereo
    content_.fireCrackle = crackle_ = clip;
    StartCity();
    ClearProps();
    LayRoad(6, 0);
    Order(1, 0, 0, 6, 1);
    AdvanceClock(std::chrono::seconds(25));
    Frames(8, 0.25f);
    house_ = city().GetStructureFromPosition({6, 1});
  }
  std::vector<engine::VoiceId> CracklePlays() const {
    std::vector<engine::VoiceId> out;
    for (const auto& p : audio_->history())
      if (p.clip == crackle_) out.push_back(p.voice);
    return out;
  }

  engine::AudioClipPtr crackle_;
  StructurePtr house_;
};

TEST_F(FireSoundTest, CracklesWhileItBurnsAndStopsWithTheFire) {
  ASSERT_TRUE(house_ && house_->panel);
  EXPECT_TRUE(CracklePlays().empty());
  world_.eventManager->RaiseEvent(kFireEvent, house_);
  Frames(21, 0.25f);  // 5 s: a play at the start, after 2.5 s and after 5 s
  const auto plays = CracklePlays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_TRUE(audio_->IsPlaying(plays.back()));
  house_->needFireman = false;
  house_->panel->SetResource(NeedIcon(kFireEvent), false, house_);  // the truck arrived
  Frames(1);
  EXPECT_FALSE(audio_->IsPlaying(plays[1]));
  EXPECT_FALSE(audio_->IsPlaying(plays[2]));
  Frames(20, 0.25f);
  EXPECT_EQ(CracklePlays().size(), 3u);
}

}  // namespace
}  // namespace game::testing
