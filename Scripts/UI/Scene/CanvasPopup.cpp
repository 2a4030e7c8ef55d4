/*
 * Registers the canvas before notifying SceneTransition, so the service can already be looked up
 * when that call runs.
 */
#include "UI/Scene/CanvasPopup.h"

#include "Manager/ServiceLocator.h"
#include "UI/SceneTransition.h"

void CanvasPopup::Awake() {
    ServiceLocator::AddService<CanvasPopup>(this);
    SceneTransition::OnPopupCanvasCreated();
}

void CanvasPopup::OnDestroy() { ServiceLocator::RemoveService<CanvasPopup>(this); }
