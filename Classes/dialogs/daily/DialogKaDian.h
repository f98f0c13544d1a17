#pragma once

// The panel that a refused map entry shows: which map it was, what it asks for, and up to four ways forward (the
// story task that opens it, the best map for the player's level, the task journal, the daily activities).

#include "ControlExt/ui/Place.h"
#include "engine/Layer.h"

#include <vector>

class DialogKaDian : public engine::Layer {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kButtonPriority = -131;
    enum Option { kStoryTask, kBestMap, kJournal, kDaily };

    static DialogKaDian* create(int mapId);
    // On the map, which shows one at a time.
    static DialogKaDian* open(ui::Parent map, int mapId);
    bool initSelf(int mapId);

    const std::vector<int>& options() const { return options_; }
    engine::Node& content() const { return *content_; }
    // The type-2 map with the highest suit level that the level reaches; 0 when there is none.
    static int bestMapFor(int level);

    void onClickExitBtn();
    void onClickGuide(int tag);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    void initDetailInterface();

    engine::Ref<engine::Node> content_;
    bool storyMap_ = false;
    int mapId_ = 0;
    std::vector<int> options_;
};
