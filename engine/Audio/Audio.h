#pragma once
namespace engine {

// Music and effect channels. Headless runs use the null backend: everything is tracked, nothing is heard.
class Audio {
public:
    explicit Audio(bool nullBackend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool IsNull() const { return null_; }

private:
    bool null_;
};

}  // namespace engine
