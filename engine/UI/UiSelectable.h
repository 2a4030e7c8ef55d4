#pragma once
// What buttons and toggles share: interactable, the look of the normal / pressed / disabled
// states (a tint of the target image, or a sprite of its own for a state), and an optional
// press scale. The pressed look shows only while the press is down and over the element.
#include <string>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiEvents.h"
#include "engine/UI/UiImage.h"

namespace engine {

class UiSelectable : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
public:
    bool interactable = true;
    // The image whose look follows the state; empty: the image on this object.
    Ref<UiImage> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.8f};
    // Sprites for a state; empty keeps the normal sprite.
    std::string pressedSprite;
    std::string disabledSprite;
    // The object's scale while pressed (1: no change).
    float pressScale = 1.f;

    void SetInteractable(bool value);
    bool isPressed() const { return pressed_ && inside_; }
    UiImage* graphic() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    template <typename C>
    static void DescribeSelectable(TypeBuilder<C>& t) {
        t.template Field<bool>("interactable", &C::interactable)
            .template Field<Ref<UiImage>>("targetGraphic", &C::targetGraphic)
            .template Field<Color>("normalColor", &C::normalColor)
            .template Field<Color>("pressedColor", &C::pressedColor)
            .template Field<Color>("disabledColor", &C::disabledColor)
            .template Field<std::string>("pressedSprite", &C::pressedSprite)
            .template Field<std::string>("disabledSprite", &C::disabledSprite)
            .template Field<float>("pressScale", &C::pressScale);
    }
    void Start() override;
    void LateUpdate(float deltaTime) override;
    void OnDisable() override;
    // Puts the look of the current state on the target graphic.
    void ApplyState();

private:
    bool pressed_ = false;
    bool inside_ = false;
    std::string normalSprite_;
    bool haveNormalSprite_ = false;
    Vec2 normalScale_ = Vec2::One();
    bool scaled_ = false;
};

}  // namespace engine
