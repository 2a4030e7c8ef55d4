#pragma once
// A tank picture on the start popup that starts moving a little after the others, so a row
// of them never marches in step. It counts in unscaled time: the start popup also opens over
// a paused game.
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class UITankDecor : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    static void Describe(engine::TypeBuilder<UITankDecor>& t) { t.Field("animator", &UITankDecor::animator); }

    bool done() const { return _done; }
    float duration() const { return _duration; }

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    bool _done = false;
    float _duration = 5.f;
};
