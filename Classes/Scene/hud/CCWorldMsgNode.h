#pragma once

// A line that shows the last few world broadcasts in turn.

#include "ControlExt/CCNodeClip.h"

class CCWorldMsgNode : public CCNodeClip {
public:
    static CCWorldMsgNode* create();

    // Shows the line at once. Null is ignored.
    void appendMsgItem(engine::Node* item);

    void onEnter() override;
    void onExit() override;

private:
    void show(int index);
    void restartRotation();
    void onPlayNextMsg();

    int shownIndex_ = -1;
};
