#pragma once
// Lets authored animator clips move and fade UI elements. The animator writes an object's
// local position and hands its alpha to AnimatedAlpha components; UI layout reads neither, so
// these two carry the values over:
//
//   UiAlphaGroup     on a popup's root: the clip's alpha fades every picture and text below
//                    it, over their own alpha.
//   UiAnimatedOffset on an element a clip slides: the local position the clip writes is added
//                    to the element's authored anchored position, in canvas units or, with
//                    relativeToSize, in the element's own widths and heights (a door half
//                    slides out by [-1, 0] on any screen).
//   UiRotationFrames on an image that turns: UI pictures are drawn upright, so the object's
//                    rotation picks one of `frames` pre-turned sprites (<spritePrefix>0 ...).
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation/AnimationEvents.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiGraphic.h"

class UiAlphaGroup : public engine::Component, public engine::AnimatedAlpha {
public:
    void SetAnimatedAlpha(float alpha) override;
    float animatedAlpha() const { return _alpha; }

private:
    // The graphics' own alpha, read when the group leaves full opacity, so code that changed
    // a colour while the popup was fully shown is kept.
    std::vector<std::pair<engine::Ref<engine::UiGraphic>, float>> _rest;
    float _alpha = 1.f;
};

class UiAnimatedOffset : public engine::Component {
public:
    bool relativeToSize = false;

    static void Describe(engine::TypeBuilder<UiAnimatedOffset>& t) {
        t.Field("relativeToSize", &UiAnimatedOffset::relativeToSize);
    }

    // Applies the offset now (LateUpdate does it every frame, after the animator above).
    void Apply();

protected:
    void Awake() override;
    void LateUpdate(float deltaTime) override;

private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Vec2 _authored;
};

class UiRotationFrames : public engine::Component {
public:
    std::string spritePrefix;
    int frames = 12;

    static void Describe(engine::TypeBuilder<UiRotationFrames>& t) {
        t.Field("spritePrefix", &UiRotationFrames::spritePrefix).Field("frames", &UiRotationFrames::frames);
    }

    // The frame for a rotation in degrees (counter-clockwise, any number of turns).
    int FrameFor(float degrees) const;

protected:
    void LateUpdate(float deltaTime) override;
};
