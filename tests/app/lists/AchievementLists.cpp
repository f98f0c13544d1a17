// Achievements and titles: rows of the game's achievement table, which the game asks for as it loads and which later
// answers add to. Both screens read the table when they are built.

#include "app/lists/ListCase.h"

#include "ControlExt/CCMenuExt.h"
#include "SceneDialog/welfare/DialogAchieve.h"
#include "dialogs/role/DialogTitle.h"
#include "proto/msg_achieve.pb.h"

#include <algorithm>

namespace listcases {

namespace {

// Apart from the sample role's records, which name the stand-in's own achievements and titles.
constexpr int kFirstId = 200;

// Each answer is newer than the last.
int nextStamp()
{
    static int stamp = 1;
    return ++stamp;
}

// One achievement of the first category for each row, and one title, which the achievement grants.
vx::rsp_achieve achievementTable(const Rows& rows)
{
    vx::rsp_achieve table;
    table.set_lastupdatetime(nextStamp());
    for (const Row& row : rows) {
        auto& achievement = *table.add_achieve();
        achievement.set_achieveid(kFirstId + row.id);
        achievement.set_name(row.name);
        achievement.set_desc("Reach a level.");
        achievement.set_image("medal");
        achievement.set_type(vx::obj_achieve::ACHIEVETYPE_PLAYERLV);
        achievement.set_achievevalue(10);
        achievement.set_neednum(100);
        achievement.set_titleid(kFirstId + row.id);
        auto& title = *table.add_title();
        title.set_titleid(kFirstId + row.id);
        title.set_name(row.name);
        title.set_desc(row.name);
        title.set_image("novice");
    }
    return table;
}

void emptyTable(ScreenTest& test)
{
    vx::rsp_achieve table;
    table.set_lastupdatetime(1);
    test.answer<vx::req_achieve>(table);
}

void serveTable(ScreenTest& test, const Rows& before, const Rows& after)
{
    const Rows news = added(before, after);
    const Rows rows = news.empty() ? changed(before, after) : news;
    if (!rows.empty())
        test.push(achievementTable(rows));
}

const ListCase achievements{
    .name = "achievements",
    .prepare = emptyTable,
    .screen = "DialogAchieve",
    .serve = serveTable,
    .open = [](ScreenTest&) { DialogAchieve::open(1); },
    // The window is opened again.
    .refresh =
        [](ScreenTest& test) {
            test.find<DialogAchieve>("class:DialogAchieve")->close();
            test.settle();
            DialogAchieve::open(1);
        },
    .count =
        [](ScreenTest& test) {
            const engine::Node* dialog = test.find("class:DialogAchieve");
            return countWithin(test, dialog, "picture:commFrame/1.png") +
                   countWithin(test, dialog, "picture:commFrame/2.png");
        },
    .growsOnly = true,
};

const ListCase titles{
    .name = "titles",
    .prepare = emptyTable,
    .screen = "DialogTitle",
    .serve = serveTable,
    .open = [](ScreenTest&) { DialogTitle::open(2); },
    .refresh =
        [](ScreenTest& test) {
            test.find<DialogTitle>("class:DialogTitle")->close();
            test.settle();
            DialogTitle::open(2);
        },
    .count =
        [](ScreenTest& test) {
            const auto* dialog = test.find<DialogTitle>("class:DialogTitle");
            return dialog ? static_cast<int>(dialog->list().children().size()) : -1;
        },
    .chosen =
        [](ScreenTest& test) {
            const auto* dialog = test.find<DialogTitle>("class:DialogTitle");
            const int title = dialog ? dialog->selectedTitle() : 0;
            return title == 0 ? kNone : title - kFirstId;
        },
    .choice = Choice::ARowWhenThereIsOne,
    // The rows are the titles' pictures; the chosen one's description stands beside them.
    .toldApartByText = false,
    .growsOnly = true,
};

} // namespace

std::vector<ListCase> achievementCases()
{
    return {achievements, titles};
}

} // namespace listcases
