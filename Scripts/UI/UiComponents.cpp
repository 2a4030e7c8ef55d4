/*
 * Links UI component classes to the text names that content uses for them, such as the "type"
 * entry of a template. The one function fills the registry it is handed and keeps no state of its
 * own.
 */
#include "UI/UiComponents.h"

#include "UI/BackKey.h"
#include "UI/CommonElements/InvertedMaskImage.h"
#include "UI/CommonElements/SmartIconCurrency.h"
#include "UI/FixCanvasForIpad.h"
#include "UI/Popup/PopupLockUI.h"
#include "UI/Popup/PopupTransitionDoorClose.h"
#include "UI/Popup/PopupTransitionDoorOpen.h"
#include "UI/Popup/PopupWaiting.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/UiAnimationBridge.h"
#include "UI/UiBase.h"
#include "UI/UiSafeArea.h"
#include "UI/UiWidthLimit.h"
#include "engine/Scene/ComponentRegistry.h"

// Each string is a key that authored content spells out, so renaming a class must leave its string
// alone unless the templates change with it. A new component of this group needs its own line here
// and its header above.
void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<UiBase>("UiBase");
    registry.Register<CanvasPopup>("CanvasPopup");
    registry.Register<BackKey>("BackKey");
    registry.Register<UiSafeArea>("UiSafeArea");
    registry.Register<FixCanvasForIpad>("FixCanvasForIpad");
    registry.Register<UiWidthLimit>("UiWidthLimit");
    registry.Register<UiAlphaGroup>("UiAlphaGroup");
    registry.Register<UiAnimatedOffset>("UiAnimatedOffset");
    registry.Register<UiRotationFrames>("UiRotationFrames");
    registry.Register<PopupLockUI>("PopupLockUI");
    registry.Register<PopupWaiting>("PopupWaiting");
    registry.Register<PopupTransitionDoorClose>("PopupTransitionDoorClose");
    registry.Register<PopupTransitionDoorOpen>("PopupTransitionDoorOpen");
    registry.Register<SmartIconCurrency>("SmartIconCurrency");
    registry.Register<InvertedMaskImage>("InvertedMaskImage");
}
