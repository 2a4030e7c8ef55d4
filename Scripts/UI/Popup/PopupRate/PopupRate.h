#pragma once
// Five stars and a rate button: five stars lead to the game's store page, fewer only thank the
// player. Every answer goes to analytics as "track_rate".
#include <string>
#include <vector>

#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/UI/UiImage.h"

class ManagerAnalytics;
class ManagerUserData;

class PopupRate : public PopupBase<PopupRate> {
public:
    std::string starYellow = "small_star_yellow";
    std::string starGray = "small_star_gray";
    std::vector<engine::Ref<engine::UiImage>> stars;
    // One button per star, in order (star i sets a count of i + 1).
    std::vector<engine::Ref<engine::UiButton>> starButtons;
    engine::Ref<engine::UiButton> buttonRate, buttonLater, buttonRate14Star, buttonRate5Star;

    static void Describe(engine::TypeBuilder<PopupRate>& t);

    void OnButtonStarsPressed(int starCount);
    void OnButtonRatePressed();
    void OnButtonRate14Star();
    void OnButtonRate5StarPressed();
    void OnButtonLaterPressed();

    int starCount() const { return _starCount; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ColorStars();
    void Track(const std::string& name, const std::string& value);
    static void OpenStorePage();

    ManagerAnalytics* _managerAnalytics = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    int _starCount = 5;
    smallpopups::ButtonWiring _buttons;
};
