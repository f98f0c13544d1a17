#pragma once

// A plot of spoken lines only: a large panel shows the speaker's head, name and one line; each touch shows the next
// line, and after the last the player walks to the task that started it.

#include "ControlExt/CCRichText.h"
#include "Scene/plot/PlotScript.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <string_view>
#include <vector>

class CCPlotOnlyDialogueLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;

    CCPlotOnlyDialogueLayer();
    ~CCPlotOnlyDialogueLayer() override;

    static CCPlotOnlyDialogueLayer* create(std::string_view filePath);
    void initItem(std::string_view filePath);
    void parseFile(std::string_view text);

    void setTaskId(int taskId) { taskId_ = taskId; }
    int getTaskId() const { return taskId_; }
    int getIndex() const { return index_; }
    int getLineCount() const { return static_cast<int>(lines_.size()); }

    void NextDialogue();

    void onEnter() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

protected:
    void registerForTouches() override;

private:
    void showLine();

    std::vector<plot::DialogueLine> lines_;
    int index_ = 0;
    engine::Ref<engine::Sprite> panel_;
    engine::Ref<engine::Sprite> head_;
    engine::Ref<engine::Label> name_;
    engine::Ref<CCRichText> text_;
    int taskId_ = 0;
};
