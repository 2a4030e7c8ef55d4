#pragma once
// The warning banner that announces a boss. The game screen's warning popup implements it and
// registers itself under this type in the ServiceLocator; the battlefield only asks for it, so
// a scene without that screen (and the tests) still runs.
class IWarningBanner {
public:
    virtual ~IWarningBanner() = default;

    // Shows the banner once, with its default animation and no callbacks.
    virtual void ShowWarning() = 0;
};
