#include <gtest/gtest.h>

#include "game/map_edit.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "voice_spy.h"

namespace {

using namespace game;
using testutil::TimesPlayed;

constexpr int kCrack = 11, kThud = 12, kOuch = 5;

class ShipDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    ShipState = {};
    ShipState.ShipX = 200;
    ShipState.ShipY = 300;
    PlayCounters = {};
    PlaySettings = {};
    MapEditor = {};
    HitSoundCooldowns = {};
    media::SoundRequest = {};
    testutil::InstallVoiceSpies();
  }
  void TearDown() override { testutil::RemoveVoiceSpies(); }

  // What the frame does to the cooldowns around the character pass: the
  // clock counts the voice's down first, the ship's terrain test the others.
  static void EndFrame() {
    auto& s = ShipState;
    if (s.HitSoundCooldown5 > 0) --s.HitSoundCooldown5;
    if (s.HitSoundCooldown60 > 0) --s.HitSoundCooldown60;
  }
  static void StartFrame() {
    if (HitSoundCooldowns.HitSoundCooldown30 > 0) --HitSoundCooldowns.HitSoundCooldown30;
  }
};

struct StrongCase {
  int32_t amount, added;
};

// The stronger ship takes a fifth of contact damage, rounded down, but every
// hit still shows and sounds as one.
TEST_F(ShipDamage, StrongShipSoftensContactButNotItsEffects) {
  const StrongCase cases[] = {{4, 0}, {2, 0}, {5, 1}, {10, 2}, {20, 4}, {50, 10}};
  for (const auto& c : cases) {
    SetUp();
    PlaySettings.StrongShipOption = 1;
    ShipState.ShipDamage = 7;
    DamageShip(c.amount);
    SCOPED_TRACE(testing::Message() << "amount " << c.amount);
    EXPECT_EQ(ShipState.ShipDamage, 7 + c.added);
    EXPECT_EQ(ShipState.DamageTextCounter, 1);
    EXPECT_EQ(ShipState.DamageFlash, 5);
    EXPECT_EQ(TimesPlayed(kCrack), 1);
    EXPECT_EQ(TimesPlayed(kThud), 1);
    EXPECT_EQ(TimesPlayed(kOuch, true), 1);
    TearDown();
  }
}

TEST_F(ShipDamage, BulletsAreNotSoftened) {
  PlaySettings.StrongShipOption = 1;
  DamageShipAt(250, 310, 2);
  EXPECT_EQ(ShipState.ShipDamage, 2);
  EXPECT_EQ(ShipState.DamageFlash, 5);
  DamageShip(10);
  EXPECT_EQ(ShipState.ShipDamage, 4);
}

TEST_F(ShipDamage, NothingHappensInTheMapEditor) {
  MapEditor.MapEditMode = 1;
  DamageShip(50);
  DamageShipAt(100, 100, 50);
  EXPECT_EQ(ShipState.ShipDamage, 0);
  EXPECT_EQ(ShipState.DamageTextCounter, 0);
  EXPECT_EQ(ShipState.DamageFlash, 0);
  EXPECT_TRUE(testutil::PlayedSounds().empty());
  EXPECT_EQ(HitSoundCooldowns.HitSoundCooldown30, 0);
  EXPECT_EQ(ShipState.HitSoundCooldown5, 0);
}

// Contact in every frame: the crack every 5th frame, the thud every 60th and
// the voice every 30th, each from the first hit on.
TEST_F(ShipDamage, TheThreeCooldownsSpaceTheHitSounds) {
  std::vector<int> crack_frames, thud_frames, ouch_frames;
  for (int frame = 1; frame <= 120; ++frame) {
    StartFrame();
    const int crack = TimesPlayed(kCrack), thud = TimesPlayed(kThud), ouch = TimesPlayed(kOuch, true);
    DamageShip(10);
    if (TimesPlayed(kCrack) > crack) crack_frames.push_back(frame);
    if (TimesPlayed(kThud) > thud) thud_frames.push_back(frame);
    if (TimesPlayed(kOuch, true) > ouch) ouch_frames.push_back(frame);
    EndFrame();
  }
  ASSERT_EQ(crack_frames.size(), 24u);
  for (size_t i = 0; i < crack_frames.size(); ++i) EXPECT_EQ(crack_frames[i], 1 + 5 * static_cast<int>(i));
  EXPECT_EQ(thud_frames, (std::vector<int>{1, 61}));
  EXPECT_EQ(ouch_frames, (std::vector<int>{1, 31, 61, 91}));
  // The crack is panned from the ship, the thud sits in the middle.
  EXPECT_EQ(testutil::PlayedSounds()[0], (testutil::PlayedSound{false, kCrack, 200 * 10 - 3000}));
  EXPECT_EQ(testutil::PlayedSounds()[1], (testutil::PlayedSound{false, kThud, 0}));
}

struct EndCounterCase {
  int32_t destroyed, out_of_balls;
  bool effects;  // flash, crack and thud
};

// A destroyed ship still flashes and sounds for its first 29 frames; the
// voice keeps quiet while either end counter runs but its cooldown is set.
TEST_F(ShipDamage, EndCountersQuietTheHits) {
  const EndCounterCase cases[] = {
      {0, 0, true}, {1, 0, true}, {29, 0, true}, {30, 0, false}, {200, 0, false}, {0, 5, true},
  };
  for (const auto& c : cases) {
    SetUp();
    PlayCounters.ShipDestroyedCounter = c.destroyed;
    PlayCounters.OutOfBallsCounter = c.out_of_balls;
    DamageShip(10);
    SCOPED_TRACE(testing::Message() << "destroyed " << c.destroyed << " out of balls " << c.out_of_balls);
    EXPECT_EQ(ShipState.ShipDamage, 10);
    EXPECT_EQ(ShipState.DamageTextCounter, 1);
    EXPECT_EQ(ShipState.DamageFlash, c.effects ? 5 : 0);
    EXPECT_EQ(TimesPlayed(kCrack), c.effects ? 1 : 0);
    EXPECT_EQ(TimesPlayed(kThud), c.effects ? 1 : 0);
    EXPECT_EQ(TimesPlayed(kOuch, true), c.destroyed == 0 && c.out_of_balls == 0 ? 1 : 0);
    EXPECT_EQ(HitSoundCooldowns.HitSoundCooldown30, 30);
    TearDown();
  }
}

}  // namespace
