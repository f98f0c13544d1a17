/*
 * Composes tab heads from sprites. One class puts a head on a tab picture, either centred or, when
 * selected, at the right edge with a second picture over it. The other cuts the top middle out of
 * a picture and imitates a fade by drawing its lower rows as thin bands of falling opacity.
 */
#include "ControlExt/CCHeadControl.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Files.h"

using engine::Rect;

namespace {

// How one half of a faded head fades.
struct Fade {
    int bands;
    int opacityStep;
};
// The last band keeps some opacity: 255 - 14 * 17 = 17 on the left and 255 - 19 * 12 = 27 on the
// right.
constexpr Fade kLeftFade{15, 17};
constexpr Fade kRightFade{20, 12};

} // namespace

CCHeadControl* CCHeadControl::create(std::string_view tab, std::string_view head, float /*unusedScale*/, bool selected)
{
    auto* control = engine::make<CCHeadControl>();
    return control->initWithFile(tab, head, selected) ? control : nullptr;
}

bool CCHeadControl::initWithFile(std::string_view tab, std::string_view head, bool selected)
{
    if (tab.empty() || head.empty())
        return false;
    setSize(ui::sprite(this, tab, {.anchor = ui::kBottomLeft})->size());

    // A missing head file is not a failure; comm/null.png takes its place.
    Node* picture = engine::files::exists(head) ? engine::Sprite::create(head) : nullptr;
    if (!picture)
        picture = ui::sprite(nullptr, "comm/null.png");
    if (!selected) {
        ui::add(this, picture, {.at = ui::kCentered});
        return true;
    }
    const ui::Placement atRight{.at = {width(), height() / 2}, .anchor = ui::kRight};
    ui::add(this, picture, atRight);
    ui::add(this, ui::sprite(nullptr, "comm/tab2.png"), atRight);
    return true;
}

CCHeadForTab* CCHeadForTab::create(std::string_view picture, engine::Size size, int fadeHeight)
{
    auto* head = engine::make<CCHeadForTab>();
    head->initItem(picture, size, fadeHeight);
    return head;
}

void CCHeadForTab::initItem(std::string_view picture, engine::Size size, int fadeHeight)
{
    setSize(size);
    // Centres the cut: a picture 100 wide and a head 60 wide give 20.
    const float sourceLeft = (ui::pictureSize(picture).width - width()) / 2;
    const float solidHeight = height() - static_cast<float>(fadeHeight);
    ui::sprite(this, picture,
               {.rect = Rect{sourceLeft, 0, width(), solidHeight}, .at = {0, height()}, .anchor = ui::kTopLeft});

    const auto addBands = [&](float left, Fade fade) {
        // A fadeHeight of 60 gives 15 bands of 4 on the left and 20 of 3 on the right. If it is
        // smaller than the number of bands, this is 0 and that half gets none.
        const int bandHeight = fadeHeight / fade.bands;
        for (int i = 0; bandHeight > 0 && i < fade.bands; ++i) {
            const int sourceRow = i * fadeHeight / fade.bands;
            ui::sprite(this, picture,
                       {.rect = Rect{sourceLeft + left, solidHeight + sourceRow, width() / 2, bandHeight},
                        .color = engine::kWhite.withAlpha(255 - i * fade.opacityStep),
                        .at = {left, fadeHeight - i * bandHeight},
                        .anchor = ui::kTopLeft});
        }
    };
    addBands(0, kLeftFade);
    addBands(width() / 2, kRightFade);
}
