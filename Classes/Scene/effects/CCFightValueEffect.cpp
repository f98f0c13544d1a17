/*
 * Works out beforehand how far each column of digits must travel for the new digit to come to rest
 * in the visible row. CCFightValueEffect::create compares the two numbers and places one
 * CCValueDigit for each decimal place. A column sets its ten digits moving, and its update moves
 * those that leave the band back to the other end, so long rolls need no more sprites. The columns
 * also keep the time and remove the whole effect.
 */
#include "Scene/effects/CCFightValueEffect.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"

#include <fmt/format.h>

namespace {

constexpr float kRowHeight = 34;
constexpr float kBandHeight = 10 * kRowHeight;
constexpr float kRollSeconds = 1.3f;
constexpr float kShowSeconds = 2;

engine::Size digitSize(std::string_view digits)
{
    const engine::Size strip = ui::pictureSize(digits);
    return {std::floor(strip.width / 10), strip.height};
}

// Rising, a digit that stays makes a full turn.
int stepsBetween(int from, int to, bool falling)
{
    // Rising from 7 to 3 takes 6 steps, through 8, 9, 0, 1 and 2; falling from 3 to 7 also takes
    // 6. An unchanged digit gives 10 when rising and 0 when falling.
    return falling ? (from - to + 10) % 10 : (to - from + 9) % 10 + 1;
}

} // namespace

CCFightValueEffect* CCFightValueEffect::create(std::string_view digits, int oldValue, int newValue)
{
    const bool falling = newValue < oldValue;
    // Both numbers are padded to the length of the longer, so that their places line up: 980 and
    // 1020 become 0980 and 1020. Negative values count as 0.
    const int count = static_cast<int>(std::to_string(std::max({oldValue, newValue, 0})).size());
    const std::string from = fmt::format("{:0{}}", std::max(oldValue, 0), count);
    const std::string to = fmt::format("{:0{}}", std::max(newValue, 0), count);
    const float digitWidth = digitSize(digits).width;

    auto* effect = engine::make<CCFightValueEffect>();
    const float captionWidth =
        ui::sprite(effect, "roleinfo/txt_zdl1.png", {.at = {0, kRowHeight / 2}, .anchor = ui::kLeft})->width();
    effect->setSize({captionWidth + count * digitWidth, kRowHeight});

    // From the first digit that differs all roll, each a full turn more than the one before.
    const auto firstRolling = std::ranges::mismatch(from, to).in1 - from.begin();
    for (int k = 0; k < count; ++k) {
        const int digit = from[k] - '0';
        // From 1250 to 1300 the first digit rests, the second travels 34, the third 5 rows and one
        // band, 510, and the last 10 rows and two bands, 1020. Equal numbers leave every column at
        // rest.
        const float distance = k < firstRolling ? 0
                                                : stepsBetween(digit, to[k] - '0', falling) * kRowHeight +
                                                      (k - firstRolling) * kBandHeight;
        ui::add(effect, CCValueDigit::create(digits, digit, falling, distance),
                {.at = {captionWidth + k * digitWidth, falling ? 0 : 36},
                 .anchor = falling ? ui::kBottomLeft : ui::kTopLeft});
    }
    return effect;
}

CCValueDigit* CCValueDigit::create(std::string_view digits, int startDigit, bool falling, float distance)
{
    const engine::Size cell = digitSize(digits);
    auto* column = engine::make<CCValueDigit>();
    column->falling_ = falling;
    column->setSize({cell.width, kBandHeight});
    column->scheduleUpdate();

    for (int row = 0; row < 10; ++row) {
        // Row 0 starts in view. Rising, the next higher digits wait below it; falling, the next
        // lower ones wait above. After a 7 comes 8 or 6 accordingly.
        const int digit = (startDigit + (falling ? 10 - row : row)) % 10;
        ui::sprite(column, digits,
                   {.rect = engine::Rect{{digit * cell.width, 0}, cell},
                    .at = {0, falling ? 1 + row * kRowHeight : 337 - row * kRowHeight},
                    .anchor = falling ? ui::kBottomLeft : ui::kTopLeft})
            ->runAction(engine::act::moveBy(kRollSeconds, {0, falling ? -distance : distance}));
    }
    return column;
}

void CCValueDigit::update(float seconds)
{
    for (const auto& digit : children()) {
        // A shift by a whole band keeps the digits one row apart. It is repeated because one long
        // frame can carry a digit across more than a band.
        while (falling_ ? digit->y() < -kRowHeight : digit->y() > kBandHeight + kRowHeight)
            digit->setY(digit->y() + (falling_ ? kBandHeight : -kBandHeight));
    }

    elapsed_ += seconds;
    // The roll takes 1.3 seconds, so the result stands for about 0.7. Removal comes last, as it
    // may destroy this column too.
    if (auto* effect = dynamic_cast<CCFightValueEffect*>(parent()); effect && elapsed_ > kShowSeconds)
        effect->removeSelf();
}
