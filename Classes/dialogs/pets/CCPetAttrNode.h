#pragma once

// The attribute box of the feed and up-star tabs. On the feed tab (mode 5) it shows level, experience, the experience
// the level needs and the level that the selected items would reach; on the up-star tab (mode 7) each attribute now and
// with the previewed star.

#include "engine/Node.h"

namespace engine {
class Label;
}

class CCPetAttrNode : public engine::Node {
public:
    enum Mode { kFeed = 5, kUpStar = 7 };
    static constexpr int kExpectedLevelTag = 2000067;

    static CCPetAttrNode* create(int mode, int petSeqId);

    void refresh();
    // The feed tab's preview of the level reached.
    void setExceptLevel(int level);
    // The up-star tab's preview of a star.
    void changeAttr(int star);

    // How a displayed level reads: beyond `beyond` as the text and the levels past it.
    static std::string levelText(int level, int beyond);

private:
    void initSelf(int mode, int petSeqId);
    void refreshLevels();
    void drawStarRows(int star, bool allStars);

    int mode_ = kFeed;
    int petSeqId_ = 0;
    int drawnQuality_ = 0;
    bool drawn_ = false;
    int shownLevel_ = 0;
};
