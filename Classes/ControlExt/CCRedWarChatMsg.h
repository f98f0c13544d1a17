// One message of the dice room, laid out as labels and faces in a block that is 280 wide and as tall as its lines.
//
//     {type:1,content:TEXT/}     {type:2,content:face54/}     {type:3,content:GREEN TEXT/}
#pragma once

#include "engine/Node.h"

#include <string_view>
#include <vector>

class CCRedWarChatMsg : public engine::Node {
public:
    // Null when a segment is malformed.
    static CCRedWarChatMsg* create(std::string_view markup);

private:
    bool initItem(std::string_view markup);
    void addText(std::string_view text, engine::Color color);
    void addFace(int number);
    void doLayeroutSimple(float lineWidth);

    std::vector<engine::Ref<Node>> pieces_;
    int penX_ = 0;
};
