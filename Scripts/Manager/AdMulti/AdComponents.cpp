/*
 * Ties the advert, analytics and review component classes to the strings that name them in the
 * given registry. Whatever looks a component up by name depends on these exact spellings.
 */
#include "Manager/AdMulti/AdComponents.h"

#include "Manager/AdMulti/Form/TrackingRequest.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/InAppReviewController/ReviewController.h"
#include "engine/Scene/ComponentRegistry.h"

void RegisterAdAndAnalyticsComponents(engine::ComponentRegistry& registry) {
    registry.Register<ManagerAdMulti>("ManagerAdMulti");
    registry.Register<ManagerAnalytics>("ManagerAnalytics");
    registry.Register<ReviewController>("ReviewController");
    registry.Register<TrackingRequest>("TrackingRequest");
}
