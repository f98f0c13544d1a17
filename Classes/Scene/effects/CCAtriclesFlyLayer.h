#pragma once

// Flies the icon of each newly gained article from the middle of the screen to the button where it can be found.

#include "engine/Layer.h"

class GameArticles;

class CCAtriclesFlyLayer : public engine::Layer {
public:
    static CCAtriclesFlyLayer* create() { return engine::make<CCAtriclesFlyLayer>(); }
    static bool isShow(int articleId);

    // False for an article that does not fly, or has no picture.
    bool addArticlesItem(const GameArticles& article);
    void stopAllEffect() { removeAllChildren(); }

private:
    static void ItemEffectFinish(Node& icon) { icon.removeFromParent(); }
};
