#pragma once

// The plate in the upper right corner with the map's name, the player's position and a clock. It opens the world map.

#include "engine/Label.h"
#include "engine/Sprite.h"

class WorldPtItem : public engine::Sprite {
public:
    static WorldPtItem* create(std::string_view picture);
    bool initItem();

    // With 0 it refreshes at once.
    void updataPt(float seconds);
    void updataTime(float seconds);

private:
    void showTime(std::int64_t time);
    void onClickCallBack();

    engine::Ref<engine::Label> mapName_;
    engine::Ref<engine::Label> point_;
    engine::Ref<engine::Label> clock_;
    float clockMilliseconds_ = 0;
    float pointSeconds_ = 0;
    int shownMapId_ = 0;
    std::pair<int, int> shownPoint_;
};
