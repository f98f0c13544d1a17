#pragma once

// The banner that tells of a success in the role window: a picture on "commFrame/tipbg.png" that fades in, fades out
// and then removes itself. The caller places and adds it.

#include "engine/Sprite.h"

#include <string_view>

class CCSuccessEffect : public engine::Sprite {
public:
    ~CCSuccessEffect() override;
    // Null when the background picture is missing.
    static CCSuccessEffect* create(std::string_view picture);

private:
    bool initWithPicture(std::string_view picture);
};
