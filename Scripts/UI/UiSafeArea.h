#pragma once
// Keeps a panel inside the screen's safe area (notches, rounded corners, home bars): its
// anchors become the safe rectangle as fractions of the screen, when the panel is created
// and again on any frame the safe area has changed.
#include "engine/Core/Ref.h"
#include "engine/Platform/Device.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"

class UiSafeArea : public engine::Component {
public:
    // The panel; the RectTransform of this object when not authored.
    engine::Ref<engine::RectTransform> rectTransform;
    // The safe area last applied, in screen pixels.
    engine::Rect lastSafeArea{0.f, 0.f, 0.f, 0.f};

    static void Describe(engine::TypeBuilder<UiSafeArea>& t) { t.Field("rectTransform", &UiSafeArea::rectTransform); }

    // Sets the anchors for `safeArea` on a `screenWidth` x `screenHeight` screen (pixels,
    // origin top-left, y down, as the device reports it) and remembers it.
    void ApplySafeArea(engine::Rect safeArea, float screenWidth, float screenHeight);

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void Refresh();
};
