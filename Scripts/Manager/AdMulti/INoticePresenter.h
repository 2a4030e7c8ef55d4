#pragma once
// Who shows the player a short confirm notice (the confirm popup, once the screens exist):
// registered in ServiceLocator as INoticePresenter. Both texts are translation keys.
#include <string>

class INoticePresenter {
public:
    virtual ~INoticePresenter() = default;
    virtual void ShowConfirm(const std::string& descriptionKey, const std::string& buttonKey) = 0;
    // Whether a notice shown now reaches the player (a screen with popups is up).
    virtual bool CanShow() const { return true; }
};
