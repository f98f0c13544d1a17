#pragma once

// A couple's wedding fireworks: their heads in a frame, and waves of falling flowers for as long as the server says.

#include "engine/Layer.h"

#include <string_view>

class CCMarryEffect : public engine::Layer {
public:
    struct Partner {
        int phyle = 0;
        int sex = 0;
    };
    // In seconds.
    struct Timing {
        int remaining = 0;
        int flowerDuration = 0;
        int pause = 0;
    };

    explicit CCMarryEffect(Timing timing) : timing_(timing), remaining_(timing.remaining) {}
    // The partner of sex 1 is shown on the left.
    static CCMarryEffect* create(Partner first, Partner second, Timing timing, std::string_view text);
    // Null when a picture's name is empty.
    static CCMarryEffect* create(std::string_view leftHead, std::string_view rightHead, Timing timing,
                                 std::string_view text);

private:
    void flowerEndCallBack();
    void onShowFlowerDown();
    void removeTxBg();

    Timing timing_;
    std::int64_t remaining_;
};
