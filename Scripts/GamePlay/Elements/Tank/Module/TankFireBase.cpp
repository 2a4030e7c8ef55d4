/*
 * Steps a tank's gun once per frame and keeps its count of flying shots. Progress calls Fire while
 * data.fire is set; Fire handles cooldown and limit, then SpawnABullet raises bulletCount,
 * launches the bullets and records the shot in _shots. Bullets carry the shot's id back to
 * ReleaseBullet, and the last one lowers the count through ReleaseCount. SetTankController must
 * come before Begin, since filling the pools already reads the tank's data.
 */
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"

#include <algorithm>

#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Elements/Bullet/BulletBase.h"
#include "GamePlay/Elements/Bullet/IBullet.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

namespace {

// Shots a tank usually has in flight; more only grow the list once.
constexpr size_t kShotsReserve = 8;
// Room for the fire points of one facing; a longer list makes _points grow once, and clearing it
// later keeps the storage.
constexpr size_t kPointsReserve = 4;
// Barrels a gun fires from at once, for filling the pools.
constexpr size_t kBarrelsReserve = 2;

}  // namespace

void TankFireBase::Describe(engine::TypeBuilder<TankFireBase>& t) {
    t.Field("up", &TankFireBase::up)
        .Field("down", &TankFireBase::down)
        .Field("left", &TankFireBase::left)
        .Field("right", &TankFireBase::right)
        .Field("fireUp", &TankFireBase::fireUp)
        .Field("fireDown", &TankFireBase::fireDown)
        .Field("fireLeft", &TankFireBase::fireLeft)
        .Field("fireRight", &TankFireBase::fireRight)
        .Field("bulletPrefabs", &TankFireBase::bulletPrefabs)
        .Field("fireAudioClipId", &TankFireBase::fireAudioClipId)
        .Field("fireFailedAudioClipId", &TankFireBase::fireFailedAudioClipId)
        .Field("fireAudioVolume", &TankFireBase::fireAudioVolume);
}

// ---------------------------------------------------------------- lifecycle

void TankFireBase::Begin() {
    _bulletParent = ServiceLocator::GetService<ILevelController>()->BulletContainer();
    _managerSound = ServiceLocator::GetService<ManagerSound>();
    // The tank's count starts again from 0 when it becomes ready; bullets of its last life
    // that are still flying must not give back counts of this one.
    _shots.clear();
    // Clearing keeps the capacity, so on later starts these reserves cost nothing.
    _shots.reserve(kShotsReserve);
    _points.reserve(kPointsReserve);
    FillPools();
}

void TankFireBase::FillPools() {
    auto* pool = ServiceLocator::TryGetService<ManagerPool>();
    // Passing false keeps this early lookup from using up the one-time error about the level,
    // which is left for a real shot.
    const engine::Template* prefab = CurrentBulletPrefab(false);
    if (!pool || !prefab) return;
    // As many shots as the gun may have flying from every barrel, and a hit's flash each.
    const size_t shots = static_cast<size_t>(std::max(1, _tankController->data.bulletMaxCount)) * kBarrelsReserve;
    // A limit of 3 asks for 3 * 2 = 6 bullets, and a limit of 0 or less is treated as 1. The
    // returned sample is only read, to find which explosion template to fill as well.
    engine::GameObject* sample = pool->Prefill(*prefab, shots);
    if (auto* bullet = sample ? sample->GetComponent<BulletBase>() : nullptr)
        if (bullet->explosionEffect.target) pool->Prefill(*bullet->explosionEffect.target, shots);
}

const engine::Template* TankFireBase::CurrentBulletPrefab(bool warn) {
    if (bulletPrefabs.empty()) return nullptr;
    const size_t last = bulletPrefabs.size() - 1;
    // Level 1 maps to entry 0, and so do 0 and negative levels. Level 5 with three templates gives
    // index 4, which is past the last entry and becomes 2.
    size_t index = static_cast<size_t>(std::max(_tankController->data.bulletLevel - 1, 0));
    if (index > last) {
        if (warn && !_warnedLevel)
            engine::Log::Error("'{0}' fires bullet level {1} but has {2} bullet templates; it fires its last one",
                               gameObject()->name(), _tankController->data.bulletLevel, bulletPrefabs.size());
        // Begin does not reset this flag, so the error appears once per component, not once per
        // life of the tank.
        if (warn) _warnedLevel = true;
        index = last;
    }
    return bulletPrefabs[index].target;
}

void TankFireBase::Progress(float deltaTime) {
    if (_tankController->data.fire)
        Fire(deltaTime);
    else
        _tankController->data.fireRemainingDuration = 0.f;
}

void TankFireBase::Fire(float deltaTime) {
    TankData& data = _tankController->data;
    // The frame that uses up the cooldown does not fire: with 0.01 left and a step of 0.02 the
    // value becomes -0.01, and the shot leaves on the next call. The overshoot is not carried into
    // the next cooldown.
    if (data.fireRemainingDuration > 0.f) {
        data.fireRemainingDuration -= deltaTime;
        return;
    }
    // The failed attempt starts a cooldown too; otherwise the click would play on every frame
    // spent at the limit.
    if (data.bulletCount >= data.bulletMaxCount) {
        data.fireRemainingDuration = data.fireCooldown;
        PlaySound(fireFailedAudioClipId);
        return;
    }
    SpawnABullet();
    PlaySound(fireAudioClipId);
    _tankController->DispatcherListener(TankEventId::Fire);
    // Set after the Fire event, so it replaces anything a listener of that event wrote to the
    // cooldown.
    data.fireRemainingDuration = data.fireCooldown;
}

void TankFireBase::SpawnABullet() {
    TankController* tank = _tankController;
    TankData& data = tank->data;
    // Counted before anything is spawned; a shot that ends up with no tracked bullet gives the
    // count back at the end.
    data.bulletCount += 1;

    // Drawn for every shot, so the random sequence does not depend on the tank's chance.
    const bool doubleDamage = engine::Engine::Get().random().Range(0.f, 100.f) < data.doubleDamagePercent;

    const engine::Template* prefab = CurrentBulletPrefab(true);

    // Begin empties _shots but lets this counter run on, so ids are not reused and a late bullet
    // of an earlier life matches no entry.
    const uint64_t shotId = ++_nextShotId;
    int32_t tracked = 0;
    if (prefab) {
        const engine::Vec2 velocity = GetBulletVelocity();
        engine::GameObject* parent = _bulletParent.Get();
        // The loop walks _points itself, so nothing called inside it may call GetBulletsPosition
        // again.
        for (const engine::Vec2 point : GetBulletsPosition()) {
            engine::GameObject* instance = ObjectPoolExtention::Spawn(*prefab, point, 0.f);
            if (!instance) continue;
            if (parent) instance->SetParent(parent);
            IBullet* bullet = instance->GetComponent<IBullet>();
            if (!bullet) {
                engine::Log::Error("Bullet template '{0}' has no bullet component", prefab->name());
                // An instance that is not a bullet is switched off so it does not linger in the
                // scene, and it is left out of the shot's tally.
                instance->SetActive(false);
                continue;
            }
            // Damage doubling and velocity are settled before the loop, so all bullets of one shot
            // share them.
            bullet->Initialize(tank, data.damage, data.bulletSpeed, data.bulletLevel, doubleDamage, velocity);
            // Only a BulletBase can be tied to the shot. Another IBullet still flies, but does not
            // keep the shot counted.
            if (auto* tracker = dynamic_cast<BulletBase*>(bullet)) {
                tracker->SetShot(this, this, shotId);
                ++tracked;
            }
        }
    } else {
        engine::Log::Error("'{0}' fires without bullet templates", gameObject()->name());
    }

    if (tracked > 0)
        _shots.push_back({shotId, tracked});
    else
        ReleaseCount();  // nothing flies that could give the count back later
}

void TankFireBase::ReleaseBullet(uint64_t shotId) {
    auto it = std::find_if(_shots.begin(), _shots.end(), [shotId](const Shot& s) { return s.id == shotId; });
    if (it == _shots.end()) return;
    // A two-barrel shot starts at 2: the first bullet to disappear leaves 1 and returns here, the
    // second leaves 0 and frees the shot.
    if (--it->bullets > 0) return;
    *it = _shots.back();
    // The last entry has just been copied over the finished one, so dropping the tail removes the
    // shot without shifting the others. Order in _shots does not matter, as lookups go by id.
    _shots.pop_back();
    ReleaseCount();
}

void TankFireBase::ReleaseCount() {
    // The check for a positive count comes first because SpawnABullet and ReleaseBullet both end
    // up here, and neither looks at the count itself.
    if (_tankController && _tankController->data.bulletCount > 0) _tankController->BulletDisableResponse();
}

// Clears only the cooldown. While data.fire stays set, the next Progress may shoot at once.
void TankFireBase::StopFire() { _tankController->data.fireRemainingDuration = 0.f; }

// ---------------------------------------------------------------- fire points

const std::vector<engine::Ref<engine::GameObject>>* TankFireBase::FirePoints(ObjectDirection facing) const {
    switch (facing) {
        case ObjectDirection::Up:
            return &fireUp;
        case ObjectDirection::Down:
            return &fireDown;
        case ObjectDirection::Left:
            return &fireLeft;
        case ObjectDirection::Right:
            return &fireRight;
    }
    // Reached only by a value outside the four facings. Callers tell this null apart from an empty
    // list, which means falling back to the single point.
    return nullptr;
}

const engine::GameObject* TankFireBase::SinglePoint(ObjectDirection facing) const {
    switch (facing) {
        case ObjectDirection::Up:
            return up.Get();
        case ObjectDirection::Down:
            return down.Get();
        case ObjectDirection::Left:
            return left.Get();
        case ObjectDirection::Right:
            return right.Get();
    }
    return nullptr;
}

// The result can be empty, when the facing has no live point at all; SpawnABullet then launches
// nothing and gives the count back. Unset or destroyed entries in a list are skipped, so the
// others still fire.
const std::vector<engine::Vec2>& TankFireBase::GetBulletsPosition() {
    _points.clear();
    const ObjectDirection facing = _tankController->data.viewDirection;
    const auto* list = FirePoints(facing);
    if (!list) {
        _points.push_back(engine::Vec2::Zero());
        return _points;
    }
    if (list->empty()) {
        if (const engine::GameObject* point = SinglePoint(facing)) _points.push_back(point->position());
        return _points;
    }
    for (const auto& ref : *list)
        if (const engine::GameObject* point = ref.Get()) _points.push_back(point->position());
    return _points;
}

engine::Vec2 TankFireBase::GetBulletVelocity() const {
    const ObjectDirection facing = _tankController->data.viewDirection;
    switch (facing) {
        case ObjectDirection::Up:
            return engine::Vec2::Up();
        case ObjectDirection::Down:
            return engine::Vec2::Down();
        case ObjectDirection::Left:
            return engine::Vec2::Left();
        case ObjectDirection::Right:
            return engine::Vec2::Right();
    }
    engine::Log::Error("Wrong current direction {0}", facing);
    return engine::Vec2::Zero();
}

engine::Vec2 TankFireBase::GetBulletPosition() const {
    const ObjectDirection facing = _tankController->data.viewDirection;
    // FirePoints serves here only to test the facing. The position comes from the single point
    // even when the facing has a list, and a missing point gives (0, 0) without a log entry.
    if (!FirePoints(facing)) {
        engine::Log::Error("Wrong current direction {0}", facing);
        return engine::Vec2::Zero();
    }
    const engine::GameObject* point = SinglePoint(facing);
    return point ? point->position() : engine::Vec2::Zero();
}

// Replaces whatever the lists held. A facing whose single point is unset gets a list of one unset
// entry, from which no bullet leaves.
void TankFireBase::FixFirePositionEditor() {
    fireUp = {up};
    fireDown = {down};
    fireLeft = {left};
    fireRight = {right};
}

// ---------------------------------------------------------------- sound

void TankFireBase::PlaySound(AudioClipId id) {
    // A clip left at NotSet means silence, and the null test covers a gun that has no sound
    // service, for instance before Begin.
    if (id == AudioClipId::NotSet || !_managerSound) return;
    _managerSound->PlayAudio(id, kMinPitch, kMaxPitch, false, fireAudioVolume);
}
