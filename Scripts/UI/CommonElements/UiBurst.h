#pragma once
// A one-off burst on a canvas (the world map's explosion when a region's alien falls, its
// fireworks): the picture grows from `startScale` to `endScale` and fades out over `duration`
// seconds of unscaled time, spinning through its frames, then the object removes itself.
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"

class UiBurst : public engine::Component {
public:
    engine::Ref<engine::UiImage> image;
    std::vector<std::string> frames;
    float duration = 0.8f;
    float startScale = 0.3f;
    float endScale = 1.4f;

    static void Describe(engine::TypeBuilder<UiBurst>& t) {
        t.Field("image", &UiBurst::image)
            .Field("frames", &UiBurst::frames)
            .Field("duration", &UiBurst::duration)
            .Field("startScale", &UiBurst::startScale)
            .Field("endScale", &UiBurst::endScale);
    }

    void Advance(float unscaledDelta);
    bool finished() const { return _time >= duration; }

protected:
    void Start() override { Advance(0.f); }
    void Update(float deltaTime) override;

private:
    float _time = 0.f;
};
