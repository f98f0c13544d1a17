// The role's VIP level, its progress bar and what the next level needs, as they stand when it is made.
#pragma once

#include "engine/Node.h"

class CCVipInfoNode : public engine::Node {
public:
    static CCVipInfoNode* create();

private:
    void initSelf();
    void addBar(double share);
};
