/*
 * Polls the move controller on the same object every frame and sets all four arrow sprites from
 * the signs of its direction; a zero direction shows them all as normal, and without a controller
 * they are left alone.
 */
#include "GamePlay/Controller/PlayerController/DpadControllerUpdateSprite.h"

#include "GamePlay/Elements/Tank/IMoveController.h"

void DpadControllerUpdateSprite::Start() { _imoveController = gameObject()->GetComponent<IMoveController>(); }

void DpadControllerUpdateSprite::Update(float) {
    if (!_imoveController) return;
    const engine::Vec2 d = _imoveController->MovementDirection();
    auto show = [this](const engine::Ref<engine::UiImage>& image, bool pressed) {
        if (engine::UiImage* i = image.Get()) i->SetSprite(pressed ? spritePressed : sriteNormal);
    };
    show(imageUp, d.y > 0.f);
    show(imageDown, d.y < 0.f);
    show(imageRight, d.x > 0.f);
    show(imageLeft, d.x < 0.f);
}
