// A bag cell whose whole stack is selected, or let go, with a tap: for feeding pets and smelting ornaments.
#pragma once

#include "engine/MenuItem.h"

#include <string_view>

namespace engine {
class Sprite;
}

class CCPetBagMenuItem : public engine::MenuItem {
public:
    using MenuItem::MenuItem;
    // An empty cell has no picture, article, count or callback.
    static CCPetBagMenuItem* create(int level, std::string_view picture, int articleId, int ownedCount,
                                    engine::MenuCallback callback = {});

    // Each gives the change in what the selection is worth: positive when it selects, negative when it lets go.
    int changeSelNumber();
    int selectAll();
    int clearData();

    int level() const { return level_; }
    int articleId() const { return articleId_; }
    int ownedCount() const { return ownedCount_; }
    int selectedCount() const { return selectedCount_; }
    // The experience that one piece gives.
    int unitValue() const { return unitValue_; }
    // Null in an empty cell.
    engine::Sprite* getArticleImage() const { return picture_; }
    // The owner's note of which bag cell this stands for.
    int cellIndex() const { return cellIndex_; }
    void setCellIndex(int index) { cellIndex_ = index; }

private:
    void initSelf(int level, std::string_view picture, int articleId, int ownedCount);
    int select(int count);

    int level_ = 0;
    int articleId_ = 0;
    int selectedCount_ = 0;
    int ownedCount_ = 0;
    int unitValue_ = 0;
    int cellIndex_ = -1;
    engine::Label* countLabel_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    Node* cutMark_ = nullptr;
};
