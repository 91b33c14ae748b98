/*
 * Turns a hit on the ship into damage, caption, sparks, flash and sounds. DamageShip and
 * DamageShipAt both end in AddDamage and differ in softening, spark position and spark count;
 * neither does anything in map edit mode. Destruction is not decided here: ShipContactAndCrush
 * compares the summed ShipDamage with the limit.
 */
#include "game/ship_damage.h"

#include "game/map_edit.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "media/sound.h"

namespace game {

HitSoundCooldownsTable HitSoundCooldowns;

namespace {

// The stronger-ship option softens contact damage to a fifth.
constexpr int32_t kStrongShipDivisor = 5;
// A destroyed ship still sparks and flashes for this many frames.
constexpr int32_t kHitEffectsUntil = 30;
constexpr int32_t kHitFlashFrames = 5;
constexpr int32_t kSparkCore = 255, kSparkGlow = 251, kSparkLife = 35, kSparkSpeedRange = 5;
constexpr int32_t kContactSparks = 20;
constexpr int32_t kCrackVoice = 11, kThudVoice = 12, kOuchClip = 5;
constexpr int32_t kCrackCooldown = 5, kThudCooldown = 60, kOuchCooldown = 30;

void AddDamage(int32_t amount, int32_t spark_x, int32_t spark_y, int32_t sparks) {
  auto& s = ShipState;
  s.ShipDamage += amount;
  s.DamageTextCounter = 1;
  if (PlayCounters.ShipDestroyedCounter < kHitEffectsUntil) {
    SpawnSparks(spark_x, spark_y, -1, -1, kSparkSpeedRange, kSparkCore, kSparkGlow, kSparkLife, sparks);
    // Besides flashing, this holds off repair, which ShipRepairAndFlash does only at zero.
    s.DamageFlash = kHitFlashFrames;
  }
  PlayShipHitSounds();
}

}  // namespace

void DamageShip(int32_t amount) {
  if (MapEditor.MapEditMode != 0) return;
  // Integer division: 10 becomes 2 and 5 becomes 1, while anything below 5 becomes 0 yet still
  // sparks, flashes and sounds.
  if (PlaySettings.StrongShipOption == 1) amount /= kStrongShipDivisor;
  AddDamage(amount, ShipState.ShipX, ShipState.ShipY, kContactSparks);
}

void DamageShipAt(int32_t x, int32_t y, int32_t amount) {
  if (MapEditor.MapEditMode != 0) return;
  AddDamage(amount, x, y, 1);
}

void PlayShipHitSounds() {
  auto& s = ShipState;
  const auto& pc = PlayCounters;
  if (pc.ShipDestroyedCounter < kHitEffectsUntil) {
    if (s.HitSoundCooldown5 == 0) {
      media::SoundRequest.SeVolumeOffset = 0;
      media::SetPanFromX(s.ShipX);
      media::PlaySe(kCrackVoice);
      // Restarted only when the sound plays, so constant contact repeats it every 5 frames instead
      // of every frame.
      s.HitSoundCooldown5 = kCrackCooldown;
    }
    if (s.HitSoundCooldown60 == 0) {
      media::SoundRequest.SeVolumeOffset = 0;
      media::PlaySe(kThudVoice);  // no pan of its own: centred
      s.HitSoundCooldown60 = kThudCooldown;
    }
  }
  if (HitSoundCooldowns.HitSoundCooldown30 == 0) {
    // The cooldown starts even when the clip is then held back because the ship is destroyed or
    // the balls have run out.
    HitSoundCooldowns.HitSoundCooldown30 = kOuchCooldown;
    if (pc.ShipDestroyedCounter == 0 && pc.OutOfBallsCounter == 0) media::PlayVoiceClip(kOuchClip);
  }
}

}  // namespace game
