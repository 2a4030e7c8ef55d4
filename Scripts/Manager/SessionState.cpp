#include "Manager/SessionState.h"

#include "Manager/IService.h"

namespace {
// The one root of the game's mutable state outside its scenes.
std::unique_ptr<SessionState>& Root() {
    static std::unique_ptr<SessionState> root;
    return root;
}
}  // namespace

SessionState& SessionState::Current() {
    auto& root = Root();
    if (!root) root = std::make_unique<SessionState>();
    return *root;
}

void SessionState::BeginNew() {
    auto& root = Root();
    Launch launch = root ? root->launch : Launch{};
    // The old session goes first, so its services are gone before the new one registers any.
    root.reset();
    root = std::make_unique<SessionState>();
    root->launch = launch;
}
