/*
 * Checks what the two fire buttons do, and then how the weapons they set off are carried out and
 * drawn. HandleButtons turns presses into kicks, recalls, power ball beams and fired items; it
 * leaves requests in global state, which FireWeaponItem and MarkPowerBallBeams use up, and
 * DrawChargeGauge shows the charge. Tests fill the global tables, run frames through the fixture's
 * helpers and read the tables back. Sounds go to spy voices that append to one log, so their
 * order, pan and volume can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ball_prog.h"
#include "game/beams.h"
#include "game/cell_grid.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/input.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "media/media_fixture.h"
#include "media/sound.h"

namespace {

using namespace game;

constexpr int32_t kShipX = 320, kShipY = 300;
// Pan follows the ship's x, with 0 at x = 300: 320 gives 200 and 100 gives -2000.
constexpr int32_t kShipPan = kShipX * 10 - 3000;

// What a voice was asked to play, with the request in force then.
struct Played {
  std::string voice;
  int32_t pan, volume;
  bool operator==(const Played&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Played& p) {
  return o << p.voice << "(pan " << p.pan << ", vol " << p.volume << ")";
}
// Shared by all spies, in the order of playing. SetUp empties it, and tests clear it midway to
// look at the sounds of a single frame.
std::vector<Played> g_played;

// Notes the request before clearing it. Without the clearing, the pan of one sound would show up
// on the next, and a sound played without a pan of its own could not be told apart.
void Log(const std::string& voice) {
  auto& r = media::SoundRequest;
  g_played.push_back({voice, r.SePan, r.SeVolumeOffset});
  r.SePan = r.SeVolumeOffset = r.SeFrequency = 0;  // as a Play does
}

// The voice tables hold base class pointers, so overriding Play is enough to catch a sound
// wherever the game plays it.
struct SpyEffect : media::TDSPolySound {
  explicit SpyEffect(int n) : TDSPolySound(""), n_(n) {}
  void Play() override { Log("bse" + std::to_string(n_)); }
  int n_;
};
struct SpyClip : media::TDSSound {
  explicit SpyClip(int k) : TDSSound(NoLoad{}), k_(k) {}
  void Play() override { Log("vo" + std::to_string(k_)); }
  int k_;
};

// Drops pan and volume, for tests in which only the sounds and their order matter.
std::vector<std::string> Voices() {
  std::vector<std::string> v;
  for (const auto& p : g_played) v.push_back(p.voice);
  return v;
}

class Weapons : public testutil::PlayFieldTest {
 protected:
  // Tests with a table of cases call this again at the start of each row, without a TearDown
  // between, so it must work on a used field as well as on a new one.
  void SetUp() override {
    PlayFieldTest::SetUp();
    BallTable = {};
    ShipState = {};
    PlayCounters = {};
    ScrollState = {};
    ScrollState.Stage = 2;
    FrameClock = {};
    // Late enough for all the frame limits met below: the ready icon after 180, charging after
    // 200, the kick sound and recalls after 220. Frame does not advance the clock, so this value
    // holds until a test changes it.
    FrameClock.StageFrame = 300;
    FrameClock.Cycle2 = FrameClock.Cycle3 = FrameClock.Cycle4 = FrameClock.Cycle8 = 1;
    InputState = {};
    PowerUpState = {};
    PowerUpState.RecallStock = 10;
    WeaponItems = {};
    ParticlePool = {};
    BurstState = {};
    RingPool = {};
    BeamTable = {};
    BeamState = {};
    HitGrid = {};
    TerrainGrid = {};
    ScreenFlash = {};
    HudState = {};
    ShipState.ShipX = kShipX;
    ShipState.ShipY = ShipState.ShipPrevY = kShipY;
    // Spies are made silent, so they load nothing.
    media::SoundRequest = {};
    media::SoundRequest.BgmOff = 1;
    for (int n = 1; n <= media::kSeVoiceCount; ++n) media::EffectVoices.SeVoice[n] = std::make_unique<SpyEffect>(n);
    for (int k = 1; k <= media::kVoiceClipCount; ++k)
      media::EffectVoices.VoiceClip[k] = std::make_unique<SpyClip>(k);
    media::SoundRequest.BgmOff = 0;
    g_played.clear();
  }
  void TearDown() override {
    // Music is off again while the spies are destroyed, as it was while they were made. They have
    // to go before the base class takes its field down.
    media::SoundRequest.BgmOff = 1;
    for (auto& v : media::EffectVoices.SeVoice) v.reset();
    for (auto& v : media::EffectVoices.VoiceClip) v.reset();
    media::SoundRequest = {};
    PlayFieldTest::TearDown();
  }
  // Writes any slot, even one that is no ball, and leaves the other fields of the slot alone, such
  // as its power shot window.
  static void PutBall(int32_t i, int32_t x, int32_t y, int32_t state = kBallFlying) {
    BallTable.Active[i] = 1;
    BallTable.State[i] = state;
    BallTable.X[i] = x;
    BallTable.Y[i] = y;
  }
  // Places count from 1, and place 1 is the next to fire. X and Y are made from the place, for
  // example 19 and 302 for place 2, so a moved item can be traced to where it came from.
  static void Queue(std::initializer_list<int32_t> kinds) {
    auto& wi = WeaponItems;
    for (int32_t k : kinds) {
      ++wi.ItemCount;
      wi.ItemKind[wi.ItemCount] = k;
      wi.ItemX[wi.ItemCount] = 17 + wi.ItemCount;
      wi.ItemY[wi.ItemCount] = 300 + wi.ItemCount;
    }
  }
  // One frame of the buttons with A and B as given.
  static void Frame(int32_t a, int32_t b) {
    InputState.ButtonA = a;
    InputState.ButtonB = b;
    HandleButtons();
  }
  // Slot 0 is left out. A negative group counts all groups; for auras the group is the slot of the
  // ball they belong to.
  static int32_t CountParticles(int32_t kind, int32_t group = -1) {
    int32_t n = 0;
    for (int s = 1; s < kParticleSlots; ++s)
      n += ParticlePool.Kind[s] == kind && (group < 0 || ParticlePool.Group[s] == group);
    return n;
  }
  static int32_t BeamPoints() {
    int32_t n = 0;
    for (int s = 0; s < kBeamPoints; ++s) n += BeamTable.Kind[s] == 1;
    return n;
  }
};

TEST_F(Weapons, ButtonAKicksOpensThePowerShotWindowAndSoundsOnlyInPlay) {
  // The kick and the shot window come in all rows; only the sound depends on the case. It needs a
  // frame above 220, a ship that is not down and balls that are not out.
  struct Case {
    int32_t frame, destroyed, out;
    bool sound;
  } cases[] = {
      {221, 0, 0, true}, {220, 0, 0, false}, {100, 0, 0, false}, {500, 1, 0, false}, {500, 0, 1, false},
  };
  for (const auto& c : cases) {
    SetUp();
    FrameClock.StageFrame = c.frame;
    PlayCounters.ShipDestroyedCounter = c.destroyed;
    PlayCounters.OutOfBallsCounter = c.out;
    PutBall(1, 300, 200);
    PutBall(3, 300, 200, kBallReturning);
    BallTable.PowerShotWindow[2] = 0;  // slot 2 is not in play
    Frame(1, 0);
    // The kick pushes the ship 2 down, from 300 to 302, and the previous Y moves along with it.
    EXPECT_EQ(ShipState.ShipY, kShipY + 2) << c.frame;
    EXPECT_EQ(ShipState.ShipPrevY, kShipY + 2);
    EXPECT_EQ(ShipState.ShipRecoil, 10);
    // The window opens for each ball in play, a returning one included, and is set to 5.
    EXPECT_EQ(BallTable.PowerShotWindow[1], 5);
    EXPECT_EQ(BallTable.PowerShotWindow[3], 5);
    EXPECT_EQ(BallTable.PowerShotWindow[2], 0);
    if (c.sound)
      EXPECT_EQ(g_played, (std::vector<Played>{{"bse10", kShipPan, -50}}));
    else
      EXPECT_TRUE(g_played.empty()) << c.frame << " " << c.destroyed << " " << c.out;

    // Held: no second kick; released: the next press kicks again.
    ShipState.ShipRecoil = 0;
    BallTable.PowerShotWindow[1] = 0;
    // Recoil and window were zeroed by hand just before, so a second kick would be seen to set
    // them again.
    Frame(1, 0);
    EXPECT_EQ(ShipState.ShipY, kShipY + 2);
    EXPECT_EQ(ShipState.ShipRecoil, 0);
    EXPECT_EQ(BallTable.PowerShotWindow[1], 0);
    EXPECT_EQ(InputState.FireHoldCounter, 2);
    // The hold counter tells a new press from a held one. It has to fall to 0 on a released frame
    // before the next press can kick, which then takes the ship from 302 to 304.
    Frame(0, 0);
    EXPECT_EQ(InputState.FireHoldCounter, 0);
    Frame(1, 0);
    EXPECT_EQ(ShipState.ShipY, kShipY + 4);
    EXPECT_EQ(ShipState.ShipRecoil, 10);
  }
}

TEST_F(Weapons, ButtonBFiresThePowerBallFirstThenAChargedItem) {
  // The first three rows settle the order of B: a power ball charge goes first and leaves the
  // items alone. In the second row the timer falls from 1 to 0 before B is looked at, so the item
  // fires instead. The last rows show that an item needs a charge above 10, a ship in play and
  // balls in play.
  struct Case {
    const char* what;
    int32_t charges, timer, charge, clear, destroyed, out;
    int32_t want_charges, want_beam, want_fire, want_count;
    std::vector<std::string> want_voices;
  } cases[] = {
      {"power ball before a full item", 2, 100, 128, 0, 0, 0, 1, 30, 0, 2, {"bse14"}},
      {"power ball out of time", 2, 1, 128, 0, 0, 0, 2, 0, 81, 1, {"vo3", "bse14", "bse16"}},
      {"power ball while the ship is down", 1, 100, 128, 0, 1, 0, 0, 30, 0, 2, {"bse14"}},
      {"stage clear: neither", 2, 100, 128, 1, 0, 0, 2, 0, 0, 2, {}},
      {"item too weak", 0, 0, 10, 0, 0, 0, 0, 0, 0, 2, {}},
      {"item just strong enough", 0, 0, 11, 0, 0, 0, 0, 0, 81, 1, {"vo3", "bse14", "bse16"}},
      {"item while the ship is down", 0, 0, 128, 0, 1, 0, 0, 0, 0, 2, {}},
      {"item while the balls are out", 0, 0, 128, 0, 0, 1, 0, 0, 0, 2, {}},
  };
  for (const auto& c : cases) {
    SetUp();
    auto& pu = PowerUpState;
    // No ball is put into slot 1: the button spends the charge and starts the beam timer without
    // looking at the ball. MarkPowerBallBeams looks at it later.
    pu.PowerBallIndex = 1;
    pu.PowerBallCharges = c.charges;
    pu.PowerBallTimer = c.timer;
    ScrollState.StageClearCounter = c.clear;
    PlayCounters.ShipDestroyedCounter = c.destroyed;
    PlayCounters.OutOfBallsCounter = c.out;
    // Two items are queued, so a shot leaves one behind; that is why bse16, the sound for more to
    // come, is expected too. The 81 in the table is the value of kItemRings.
    Queue({kItemRings, kItemAuras});
    WeaponItems.ItemCharge = c.charge;
    Frame(0, 1);
    EXPECT_EQ(pu.PowerBallCharges, c.want_charges) << c.what;
    EXPECT_EQ(pu.PowerBallBeamTimer, c.want_beam) << c.what;
    EXPECT_EQ(WeaponItems.WeaponToFire, c.want_fire) << c.what;
    EXPECT_EQ(WeaponItems.ItemCount, c.want_count) << c.what;
    EXPECT_EQ(Voices(), c.want_voices) << c.what;
    EXPECT_EQ(InputState.ButtonBLatch, 1) << c.what;
    if (c.want_fire != 0) {
      // The level is the charge from before this frame's charging, 11 in the row that is just
      // strong enough. Firing comes first in the frame and charging after it.
      EXPECT_EQ(WeaponItems.WeaponLevel, c.charge) << c.what;
      EXPECT_EQ(WeaponItems.ItemCharge, 1) << c.what;  // the next item starts charging
      EXPECT_EQ(ScreenFlash.FlashTimer252, 3) << c.what;
    }
    // Holding B does nothing more.
    g_played.clear();
    // Cleared by hand so that a second shot from the held button would be noticed. ButtonBLatch,
    // set to 1 by the press, keeps it from firing.
    WeaponItems.WeaponToFire = 0;
    Frame(0, 1);
    EXPECT_EQ(pu.PowerBallCharges, c.want_charges) << c.what;
    EXPECT_EQ(WeaponItems.WeaponToFire, 0) << c.what;
    EXPECT_TRUE(g_played.empty()) << c.what;
  }
}

TEST_F(Weapons, FiringTakesTheFirstItemAndTheQueueMovesUp) {
  Queue({kItemAuras, kItemBursts, kItemRings});
  WeaponItems.ItemCharge = 128;
  // Away from the usual place, so that the pan of -2000 can only come from the ship's present x.
  ShipState.ShipX = 100;
  Frame(0, 1);
  const int32_t pan = 100 * 10 - 3000;
  // Auras fire with their own sound; the beam sound is only for rings and
  // bursts.
  EXPECT_EQ(g_played, (std::vector<Played>{{"vo3", 0, 0}, {"bse19", pan, 0}, {"bse16", pan, 0}}));
  auto& wi = WeaponItems;
  EXPECT_EQ(wi.WeaponToFire, kItemAuras);
  EXPECT_EQ(wi.WeaponLevel, 128);
  ASSERT_EQ(wi.ItemCount, 2);
  EXPECT_EQ(wi.ItemKind[1], kItemBursts);
  EXPECT_EQ(wi.ItemKind[2], kItemRings);
  // The positions move up together with the kinds: what stood in place 2 at 19, 302 is now in
  // place 1.
  EXPECT_EQ(wi.ItemX[1], 19);
  EXPECT_EQ(wi.ItemY[1], 302);
  EXPECT_EQ(wi.ItemX[2], 20);
  EXPECT_EQ(wi.ItemY[2], 303);

  // The last item fires without the sound of more to come.
  wi.ItemCount = 1;
  wi.ItemCharge = 50;
  g_played.clear();
  // A frame without B is needed, or the second press would count as held. It also charges the item
  // from 50 to 51.
  Frame(0, 0);
  Frame(0, 1);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"vo3", "bse14"}));
  EXPECT_EQ(wi.WeaponToFire, kItemBursts);
  EXPECT_EQ(wi.WeaponLevel, 51);  // charged once more on the released frame
  EXPECT_EQ(wi.ItemCount, 0);
  EXPECT_EQ(wi.ItemCharge, 0);  // nothing left to charge
}

TEST_F(Weapons, AFullQueueFiresWithinItsPlaces) {
  // Odd places hold rings and even ones bursts. After the first shot place 1 holds the old 2 and
  // place 99 the old 100, both bursts, and place 100 is emptied.
  for (int32_t p = 1; p <= kWeaponItemPlaces; ++p) Queue({p % 2 ? kItemRings : kItemBursts});
  ASSERT_EQ(WeaponItems.ItemCount, 100);
  WeaponItems.ItemCharge = 128;
  Frame(0, 1);
  EXPECT_EQ(WeaponItems.ItemCount, 99);
  EXPECT_EQ(WeaponItems.ItemKind[1], kItemBursts);
  EXPECT_EQ(WeaponItems.ItemKind[99], kItemBursts);
  EXPECT_EQ(WeaponItems.ItemY[99], 300 + 100);
  EXPECT_EQ(WeaponItems.ItemKind[100], 0);

  // A count beyond the places (as no collector makes it) moves only the
  // places there are.
  SetUp();
  for (int32_t p = 1; p <= kWeaponItemPlaces; ++p) Queue({kItemRings});
  WeaponItems.ItemCount = 150;
  WeaponItems.ItemCharge = 128;
  Frame(0, 1);
  EXPECT_EQ(WeaponItems.ItemCount, 99);
}

TEST_F(Weapons, TheFirstItemChargesFromFrame201UpToFull) {
  Queue({kItemRings});
  FrameClock.StageFrame = 200;
  Frame(0, 0);
  EXPECT_EQ(WeaponItems.ItemCharge, 0);
  FrameClock.StageFrame = 201;
  // Ten frames are not enough to fire, the eleventh is.
  for (int f = 0; f < 10; ++f) Frame(0, 0);
  EXPECT_EQ(WeaponItems.ItemCharge, 10);
  // The charge is still 10 when B is checked, so nothing fires, yet the frame goes on to charge it
  // to 11.
  Frame(0, 1);
  EXPECT_EQ(WeaponItems.WeaponToFire, 0);
  EXPECT_EQ(WeaponItems.ItemCharge, 11);
  // Releases B so that the next press is a new one, and charges to 12, the level the shot then
  // has.
  Frame(0, 0);
  Frame(0, 1);
  EXPECT_EQ(WeaponItems.WeaponToFire, kItemRings);
  EXPECT_EQ(WeaponItems.WeaponLevel, 12);

  WeaponItems = {};
  Queue({kItemRings});
  // 200 frames would give 200, so 128 shows the upper limit.
  for (int f = 0; f < 200; ++f) Frame(0, 0);
  EXPECT_EQ(WeaponItems.ItemCharge, 128);
}

TEST_F(Weapons, HeldARecallsFlyingBallsOncePerRecall) {
  // A recall needs a flying or launched ball above y = 490, a recall in stock and a frame above
  // 220. Each of the last three rows breaks one of these.
  struct Case {
    const char* what;
    int32_t y, state, stock, frame;
    bool second_ball, recalled;
  } cases[] = {
      {"two flying balls", 300, kBallFlying, 10, 300, true, true},
      {"launched ball", 100, kBallLaunched, 10, 300, false, true},
      {"just above the bottom", 489, kBallFlying, 10, 300, false, true},
      {"at the bottom", 490, kBallFlying, 10, 300, false, false},
      {"no recalls left", 300, kBallFlying, 0, 300, false, false},
      {"too early", 300, kBallFlying, 10, 220, false, false},
  };
  for (const auto& c : cases) {
    SetUp();
    FrameClock.StageFrame = c.frame;
    PowerUpState.RecallStock = c.stock;
    PutBall(1, 300, c.y, c.state);
    if (c.second_ball) PutBall(2, 200, 250);
    // Brings the hold counter to 20. The recall comes on the 21st held frame and sets the counter
    // back to 0; without a recall it simply goes on to 21.
    for (int f = 0; f < 20; ++f) Frame(1, 0);
    EXPECT_EQ(BallTable.State[1], c.state) << c.what;  // 20 frames are not enough
    // Removes the kick sound of the first frame, so the log holds the recall alone.
    g_played.clear();
    Frame(1, 0);
    if (c.recalled) {
      EXPECT_EQ(BallTable.State[1], kBallReturning) << c.what;
      EXPECT_EQ(PowerUpState.RecallStock, c.stock - 1) << c.what;  // one recall for both balls
      EXPECT_EQ(InputState.FireHoldCounter, 0) << c.what;
      // Both sounds are played for each ball called back, so two balls give the pair twice,
      // although the stock falls by one.
      std::vector<std::string> want = {"bse18", "vo2"};
      if (c.second_ball) {
        EXPECT_EQ(BallTable.State[2], kBallReturning);
        want = {"bse18", "vo2", "bse18", "vo2"};
      }
      EXPECT_EQ(Voices(), want) << c.what;
    } else {
      EXPECT_EQ(BallTable.State[1], c.state) << c.what;
      EXPECT_EQ(PowerUpState.RecallStock, c.stock) << c.what;
      EXPECT_EQ(InputState.FireHoldCounter, 21) << c.what;
      EXPECT_TRUE(g_played.empty()) << c.what;
    }
  }
}

TEST_F(Weapons, StillHeldARecallsAgainAfterAnother21Frames) {
  PutBall(1, 300, 300);
  for (int f = 0; f < 21; ++f) Frame(1, 0);
  ASSERT_EQ(BallTable.State[1], kBallReturning);
  // A returning ball is not called back; the count goes on until one flies.
  for (int f = 0; f < 30; ++f) Frame(1, 0);
  EXPECT_EQ(PowerUpState.RecallStock, 9);
  // The recall set the counter to 0, and 30 held frames without a flying ball bring it to 30. It
  // is then past the mark already, so the ball is called back on the first frame it flies.
  EXPECT_EQ(InputState.FireHoldCounter, 30);
  BallTable.State[1] = kBallFlying;
  Frame(1, 0);
  EXPECT_EQ(BallTable.State[1], kBallReturning);
  EXPECT_EQ(PowerUpState.RecallStock, 8);
}

TEST_F(Weapons, PowerBallTimerRunsDownEveryFrame) {
  PowerUpState.PowerBallTimer = 2;
  PowerUpState.PowerBallCharges = 3;
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_EQ(PowerUpState.PowerBallTimer, 0);
  // One frame more shows that the timer stops at 0 and does not go negative.
  Frame(0, 0);
  EXPECT_EQ(PowerUpState.PowerBallTimer, 0);
  // Out of time the charges no longer fire.
  Frame(0, 1);
  EXPECT_EQ(PowerUpState.PowerBallCharges, 3);
  EXPECT_EQ(PowerUpState.PowerBallBeamTimer, 0);
}

TEST_F(Weapons, BeamsComeOnlyFromABallInPlay) {
  // Indexes a weapon's hit may leave behind name no ball; whatever lies in
  // those slots must not become a beam source.
  struct Case {
    int32_t index;
    bool fires;
  } cases[] = {{1, true}, {5, true}, {2, false}, {0, false}, {6, false}, {11, false}, {12, false}, {99, false}};
  for (const auto& c : cases) {
    SetUp();
    // All these slots are marked active, so 0, 6, 11, 12 and 99 can be refused only for their
    // index. Slot 2 is the opposite case: a valid index whose ball is no longer active.
    for (int32_t i : {0, 1, 2, 3, 4, 5, 6, 11, 12, 99}) PutBall(i, 300, 200);
    BallTable.Active[2] = 0;  // a ball already lost
    PowerUpState.PowerBallIndex = c.index;
    PowerUpState.PowerBallBeamTimer = 2;
    MarkPowerBallBeams();
    // The timer runs down whether or not there is a ball to fire from, so a lost ball does not
    // hold the beams back for later.
    EXPECT_EQ(PowerUpState.PowerBallBeamTimer, 1) << c.index;
    EXPECT_EQ(BeamPoints() > 0, c.fires) << c.index;
    // Points stay in the table until it is cleared; without this, the last check would count those
    // of earlier calls.
    BeamTable = {};
    MarkPowerBallBeams();
    EXPECT_EQ(PowerUpState.PowerBallBeamTimer, 0) << c.index;
    BeamTable = {};
    MarkPowerBallBeams();
    EXPECT_EQ(BeamPoints(), 0) << c.index;  // the timer has run out
    EXPECT_EQ(PowerUpState.PowerBallBeamTimer, 0) << c.index;
  }
}

TEST_F(Weapons, RingsFromEveryActiveBallReplaceTheAuras) {
  struct Case {
    int32_t level, want_max;
  } cases[] = {{11, 5}, {128, 64}, {51, 25}};
  // The largest radius is half the level, rounded down: 11 gives 5, 51 gives 25 and 128 gives 64.
  for (const auto& c : cases) {
    SetUp();
    PutBall(1, 100, 200);
    PutBall(4, 400, 150, kBallReturning);
    // Kind 4 is an aura. Two slots far apart show that the clearing goes through the pool, while
    // the other kinds must be left as they are.
    ParticlePool.Kind[10] = 4;
    ParticlePool.Kind[540] = 4;
    ParticlePool.Kind[600] = 3;  // an enemy bullet stays
    ParticlePool.Kind[20] = 2;   // a burst stays
    WeaponItems.WeaponToFire = kItemRings;
    WeaponItems.WeaponLevel = c.level;
    FireWeaponItem();
    EXPECT_EQ(WeaponItems.WeaponToFire, 0);
    EXPECT_EQ(CountParticles(4), 0);
    EXPECT_EQ(ParticlePool.Kind[600], 3);
    EXPECT_EQ(ParticlePool.Kind[20], 2);
    struct Ring {
      int32_t x, y, kind, r, inner;
      bool operator==(const Ring&) const = default;
    };
    std::vector<Ring> rings;
    for (int s = 1; s <= 20; ++s) {
      if (RingPool.Kind[s] == 0) continue;
      EXPECT_EQ(RingPool.MaxRadius[s], c.want_max) << c.level;
      EXPECT_EQ(RingPool.Speed[s], 3);
      EXPECT_EQ(RingPool.OutlineColour[s], 252);
      rings.push_back({RingPool.X[s], RingPool.Y[s], RingPool.Kind[s], RingPool.Radius[s], RingPool.InnerColour[s]});
    }
    // Each ball gets two rings, a kind 2 starting at radius 4 and then a kind 1 at radius 1. They
    // stand in the pool in the order of the ball slots, here 1 and then 4.
    EXPECT_EQ(rings, (std::vector<Ring>{{100, 200, 2, 4, 254}, {100, 200, 1, 1, 250},
                                        {400, 150, 2, 4, 254}, {400, 150, 1, 1, 250}}))
        << c.level;
  }
}

TEST_F(Weapons, BurstsAndAurasStartFromEveryActiveBall) {
  PutBall(2, 200, 200);
  PutBall(3, 400, 300);
  // One aura of ball 2 is there beforehand, so the count below has to exceed 1 to prove that new
  // ones were made.
  ParticlePool.Kind[5] = 4;
  ParticlePool.Group[5] = 2;
  WeaponItems.WeaponToFire = kItemAuras;
  WeaponItems.WeaponLevel = 60;
  FireWeaponItem();
  EXPECT_EQ(BurstState.BurstActive, 1);
  EXPECT_GT(CountParticles(4, 2), 1);
  EXPECT_GT(CountParticles(4, 3), 1);
  // There is no ball in slot 1, so no aura may carry its number.
  EXPECT_EQ(CountParticles(4, 1), 0);
  EXPECT_EQ(WeaponItems.WeaponToFire, 0);

  // The first shot set BurstActive, so it is cleared to let the check below speak for the second
  // shot alone.
  BurstState = {};
  WeaponItems.WeaponToFire = kItemBursts;
  WeaponItems.WeaponLevel = 30;
  FireWeaponItem();
  EXPECT_EQ(CountParticles(4), 0);  // a new weapon replaces the auras
  EXPECT_EQ(BurstState.BurstActive, 1);
  // Counts the burst particles that stand exactly on a ball; others of the same kind may lie
  // elsewhere.
  int32_t heads_at_balls = 0;
  for (int s = 1; s < kParticleSlots; ++s)
    if (ParticlePool.Kind[s] == 2 &&
        ((ParticlePool.X[s] == 200 && ParticlePool.Y[s] == 200) || (ParticlePool.X[s] == 400 && ParticlePool.Y[s] == 300)))
      ++heads_at_balls;
  EXPECT_EQ(heads_at_balls, 8);  // four arms from each ball
  EXPECT_EQ(WeaponItems.WeaponToFire, 0);
}

TEST_F(Weapons, GaugeFullMarkAndReadyIcon) {
  // Each picture in its own colour on the display sheet.
  Paint(0, 206, 416, 235, 462, 30);  // full mark
  Paint(0, 488, 286, 536, 317, 31);  // rings icon
  Paint(0, 491, 320, 533, 352, 32);  // bursts icon
  Paint(0, 491, 354, 533, 387, 33);  // auras icon
  struct Case {
    // The top of the bar is 381 minus the charge, so 50 gives 331, but it stops at 259, reached
    // with 122. Colour alternates with Cycle2, 254 for 1 and 251 for 2. The full mark needs 128
    // and is hidden while Cycle4 is 1, so it blinks. The icon needs 128 too, and a frame above
    // 180. With the panel at -40, bar and mark are missing but the icon is drawn.
    int32_t charge, kind, slide, cycle2, cycle4, frame;
    int32_t bar_top, bar_colour;  // bar_top -1: no bar
    bool full_mark;
    int32_t icon_colour;  // 0: no icon
  } cases[] = {
      {0, kItemRings, 0, 1, 1, 300, -1, 0, false, 0},
      {1, kItemRings, 0, 1, 1, 300, 380, 254, false, 0},
      {50, kItemRings, 0, 2, 3, 300, 331, 251, false, 0},
      {122, kItemRings, 0, 1, 2, 300, 259, 254, false, 0},
      {128, kItemRings, 0, 1, 2, 300, 259, 254, true, 31},
      {128, kItemBursts, 0, 2, 1, 300, 259, 251, false, 32},
      {128, kItemAuras, 0, 1, 4, 181, 259, 254, true, 33},
      {128, kItemAuras, 0, 1, 4, 180, 259, 254, true, 0},
      {128, kItemRings, -40, 1, 2, 300, -1, 0, false, 31},  // the panel still slides in
  };
  for (const auto& c : cases) {
    // Wipes what the row before has drawn, since several checks expect colour 0 where nothing
    // belongs.
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    WeaponItems = {};
    Queue({c.kind});
    WeaponItems.ItemCharge = c.charge;
    HudState.HudSlide[0] = c.slide;
    FrameClock.Cycle2 = c.cycle2;
    FrameClock.Cycle4 = c.cycle4;
    FrameClock.StageFrame = c.frame;
    DrawChargeGauge();
    const std::string what = "charge " + std::to_string(c.charge) + " kind " + std::to_string(c.kind);
    if (c.bar_top < 0) {
      EXPECT_EQ(Back().At(55, 380), 0) << what;
    } else {
      // Two opposite corners of the bar have its colour while the pixels just left, right and
      // above are blank, which fixes it to columns 50 to 60.
      EXPECT_EQ(Back().At(50, c.bar_top), c.bar_colour) << what;
      EXPECT_EQ(Back().At(60, 381), c.bar_colour) << what;
      EXPECT_EQ(Back().At(55, c.bar_top - 1), 0) << what;
      EXPECT_EQ(Back().At(49, 381), 0) << what;
      EXPECT_EQ(Back().At(61, 381), 0) << what;
    }
    // The two points lie 29 and 46 apart, as do the edges of the picture painted at 206 to 235 and
    // 416 to 462, so both match only if it is drawn whole in its place.
    EXPECT_EQ(Back().At(62, 230) == 30 && Back().At(91, 276) == 30, c.full_mark) << what;
    if (c.icon_colour != 0) {
      // The rings picture is 48 wide against 42 for the other two and begins further left, so it
      // is probed at 21 instead of 23.
      EXPECT_EQ(Back().At(c.kind == kItemRings ? 21 : 23, 409), c.icon_colour) << what;
    } else {
      EXPECT_EQ(Back().At(25, 415), 0) << what;
    }
  }
}

}  // namespace
