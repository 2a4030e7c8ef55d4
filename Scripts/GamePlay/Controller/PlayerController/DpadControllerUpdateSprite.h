#pragma once
// Lights the arrow of the direction the pad is giving, so the player sees which way the tank
// was told to go even under a thumb.
#include <string>

#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"

class IMoveController;

class DpadControllerUpdateSprite : public engine::Component {
public:
    engine::Ref<engine::UiImage> imageUp;
    engine::Ref<engine::UiImage> imageDown;
    engine::Ref<engine::UiImage> imageLeft;
    engine::Ref<engine::UiImage> imageRight;
    std::string sriteNormal;
    std::string spritePressed;

    static void Describe(engine::TypeBuilder<DpadControllerUpdateSprite>& t) {
        t.Field("imageUp", &DpadControllerUpdateSprite::imageUp)
            .Field("imageDown", &DpadControllerUpdateSprite::imageDown)
            .Field("imageLeft", &DpadControllerUpdateSprite::imageLeft)
            .Field("imageRight", &DpadControllerUpdateSprite::imageRight)
            .Field("sriteNormal", &DpadControllerUpdateSprite::sriteNormal)
            .Field("spritePressed", &DpadControllerUpdateSprite::spritePressed);
    }

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    IMoveController* _imoveController = nullptr;
};
