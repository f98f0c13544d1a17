/*
 * Extends the login of LoggedInTest with the item data, catalogue first, and settles before the
 * test body runs.
 */
#include "support/ItemsTest.h"

#include "logic/items/VXGameArticlesMgr.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"

void ItemsTest::SetUp()
{
    LoggedInTest::SetUp();
    // A fatal failure only returns from the function it occurs in, so it is checked here.
    if (!HasFatalFailure())
        loadItems();
}

void ItemsTest::loadItems()
{
    VXGameArticlesMgr::create()->load();
    owned().initDefaultValue();
    equipment().initDefaultValue();
    VXGameOrnamentSmelitMgr::getInstance()->initDefaultData();
    bag().initDefaultValue();
    settle();
}

int ItemsTest::cellOf(int articleId)
{
    const auto* cell = bag().findBagCellByArticlesId(articleId);
    return cell ? cell->getIndex() : -1;
}
