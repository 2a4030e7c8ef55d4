/*
 * Runs a pickup from its appearance to its removal: enabling starts a countdown, updates shorten
 * it, and both expiry and collection end in deactivating the object, which also stops a running
 * flight. The flight shares that countdown and restarts it when it begins. The animation event and
 * the collection play their sounds through one helper that skips unset clips.
 */
#include "GamePlay/Elements/Item/ItemBase.h"

#include "GamePlay/Elements/Item/IDailyQuestTracker.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "Manager/SessionState.h"

bool engine::FieldTraits<IntPair>::Read(const nlohmann::json& j, IntPair& out, engine::BindContext& ctx,
                                        const std::string& path) {
    // Exactly two integers bind: [3, 0] is accepted, while [3] or [3, 0.5] is reported at its path
    // and leaves `out` untouched.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
        ctx.Fail(path, "expected [x, y] of whole numbers");
        return false;
    }
    out = {j[0].get<int32_t>(), j[1].get<int32_t>()};
    return true;
}

void ItemBase::Describe(engine::TypeBuilder<ItemBase>& t) {
    t.Field("item", &ItemBase::item)
        .Field("value", &ItemBase::value)
        .Field("showAudioClipId", &ItemBase::showAudioClipId)
        .Field("hideAudioClipId", &ItemBase::hideAudioClipId);
}

// ---------------------------------------------------------------- lifetime

void ItemBase::OnEnable() { _delay = kLifetime; }

void ItemBase::OnDisable() {
    // The flight belongs to this appearance only; a pooled pickup starts still next time.
    _seq.Kill();
    _seq = {};
}

void ItemBase::Update(float deltaTime) {
    _delay -= deltaTime;
    if (_delay <= 0.f) gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- contract

int32_t ItemBase::GetValue() {
    // x is tested first, so [0, 5] gives 0, [5, 0] gives exactly 5 and [5, 8] draws 5, 6 or 7.
    if (value.x == 0) return 0;
    if (value.y == 0) return value.x;
    return engine::Engine::Get().random().Range(value.x, value.y);
}

void ItemBase::Collect() {
    // Taken once: a pickup already gone (taken by another contact this frame) stays gone.
    if (!gameObject()->activeInHierarchy()) return;
    // Sound and quest count come before the deactivation, which is what makes the check above turn
    // away a second call.
    PlayOnce(hideAudioClipId);
    Track();
    gameObject()->SetActive(false);
}

void ItemBase::Track() {
    QuestEnum quest;
    switch (item) {
        case Items::Gold:
            quest = QuestEnum::CollectGold;
            break;
        case Items::BlueGem:
            quest = QuestEnum::CollectBlueGem;
            break;
        default:
            return;
    }
    TrackDailyQuest(quest);
}

// ---------------------------------------------------------------- flight and sound

void ItemBase::MoveToCharacter(engine::GameObject* charTrans, float delay) {
    if (!charTrans) throw engine::NullReferenceError("MoveToCharacter: the tank is null");
    _delay = kLifetime;
    _seq.Kill();
    // The duration is fixed from the distance at the call: 5 units at kFlySpeed 10 give 0.5
    // seconds after `delay`, even if the tank moves meanwhile.
    const float distance = engine::Vec2::Distance(gameObject()->position(), charTrans->position());
    auto& tweens = engine::Engine::Get().tweens();
    _seq = tweens.Sequence(gameObject());
    _seq.AppendInterval(delay).Append(
        ServiceUtils::DOMoveInTargetLocalSpace(gameObject(), charTrans, engine::Vec2::Zero(), distance / kFlySpeed));
}

void ItemBase::PlayAudio(int32_t /*id*/) { PlayOnce(showAudioClipId); }

void ItemBase::OnAnimationEvent(const std::string& name) {
    if (name == "PlayAudio") PlayAudio(0);
}

void ItemBase::PlayOnce(AudioClipId id) {
    if (id == AudioClipId::NotSet) return;
    ServiceLocator::GetService<ManagerSound>()->PlayAudio(id);
}
