#include "UI/FixCanvasForIpad.h"

#include "Manager/ServiceUtils.h"
#include "engine/UI/Canvas.h"

void FixCanvasForIpad::Awake() {
    auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    if (ServiceUtils::GetDeviceType() == ENUM_Device_Type::Tablet) scaler->matchWidthOrHeight = 0.f;
}
