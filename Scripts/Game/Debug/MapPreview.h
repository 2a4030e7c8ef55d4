#pragma once
// Stands in for the level controller when a map is looked at on its own
// (ironbrick --scene SceneMapPreview --template Map03 --screenshot map03.png): it receives the
// map's spawn markers and shows a tank on each, and the headquarters where it would stand.
#include "GamePlay/Elements/Map/ISpawnPositionReceiver.h"
#include "engine/Scene/GameObject.h"

class MapPreview : public engine::Component, public ISpawnPositionReceiver {
public:
    void AddSpawnPosition(Team team, engine::Vec2 position, bool isBigPosition) override;
    void AddSpawnPosition(GameEntityId gameEntityId, engine::Vec2 position) override;

    int spawnPoints = 0;
    int uniquePositions = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Place(const char* sprite, engine::Vec2 position, float scale, const char* layer);
};
