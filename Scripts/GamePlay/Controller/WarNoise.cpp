#include "GamePlay/Controller/WarNoise.h"

#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

void WarNoise::Start() {
    _managerSound = ServiceLocator::GetService<ManagerSound>();
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    if (!audioConfigs)
        audioConfigs = AudioConfigs::LoadShared(AudioConfigs::ResolveAssetPath(AudioConfigs::kDefaultFile));
    _managerEvents->AddListener(gameObject(), EventId::EndGame, EventAction::Bind(this, &WarNoise::CancelNoise));
    _managerEvents->AddListener(gameObject(), EventId::BossComing, EventAction::Bind(this, &WarNoise::CancelNoise));
    // A level already decided before this started stays quiet.
    if (_cancelled) return;
    // Looked up once: a noise every few seconds of a battle makes no list of its own.
    if (audioConfigs) _clips = audioConfigs->GetWarNoise();
    _noiseTimer = engine::Engine::Get().scheduler().Repeat(
        kInterval, kInterval, [this] { RandomANoise(); }, gameObject());
}

void WarNoise::OnDestroy() {
    // The bus forgets a destroyed owner's listeners by itself; this only makes it explicit, and
    // only while the bus we listened on is still the registered one.
    if (_managerEvents && ServiceLocator::ServiceAvailable<ManagerEvents>() &&
        ServiceLocator::GetService<ManagerEvents>() == _managerEvents)
        _managerEvents->RemoveListener(gameObject());
}

void WarNoise::CancelNoise() {
    _cancelled = true;
    if (_noiseTimer != 0 && engine::Engine::Exists()) engine::Engine::Get().scheduler().Cancel(_noiseTimer);
    _noiseTimer = 0;
}

void WarNoise::RandomANoise() {
    if (_cancelled || !audioConfigs || !_managerSound) return;
    const auto& clips = _clips;
    if (clips.empty()) return;
    const auto* clip =
        clips[static_cast<size_t>(engine::Engine::Get().random().Range(0, static_cast<int32_t>(clips.size())))];
    _managerSound->PlayAudio(clip, kMinPitch, kMaxPitch, false, kVolume);
}
