// The market, the shop, titles, pets and mounts.

#include "app/lists/ListCase.h"

#include "dialogs/role/CCRideFigureLayer.h"
#include "dialogs/role/DialogRole.h"
#include "dialogs/shop/DialogShop.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "engine/Label.h"
#include "gamebase/GamePlayer.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_pet.pb.h"
#include "proto/msg_ride.pb.h"
#include "proto/msg_shop.pb.h"
#include "proto/msg_trade.pb.h"

#include <algorithm>
#include <map>

namespace listcases {

namespace {

// The market: the answer to the market's request holds every listing; pushes add listings and take them off.

constexpr int kBouquet = 20000001;
// Sent as a listing's clientopt in a push, this takes the listing off. Listings that are added or
// changed go out with clientopt unset.
constexpr int kListingGone = 1;

// Every listing is of bouquets; a row is told apart by its price.
const std::map<std::string, int> kPrices{{"Ashwood", 4101},   {"Birchley", 4202}, {"Cobbleton", 4303},
                                         {"Dunmore", 4404},   {"Elmstead", 4505}, {"Fernhill", 4606},
                                         {"Greystone", 4707}, {"Juniper", 4909}};

// Every id follows from the row's id, so the same row keeps its trade id through answers and
// pushes: row 3 is trade 503 each time. That is how a later push can name a listing which an
// earlier message brought.
void addListing(vx::rsp_tradedata& answer, const Row& row, bool gone)
{
    auto& listing = *answer.add_tradeitems();
    listing.set_tradeid(500 + row.id);
    listing.set_userid(kFirstUserId + row.id);
    listing.set_playerid(kFirstPlayerId + row.id);
    listing.set_articlesid(kBouquet);
    listing.set_count(1);
    listing.set_pricetype(1);
    // The at() lookup throws std::out_of_range for a name that the price table lacks, so a new row
    // name needs a price there first, and one that no other row has.
    listing.set_price(kPrices.at(row.name));
    listing.set_needplayerlv(1);
    listing.set_fightvalue(0);
    listing.set_endtime(86400);
    if (gone)
        listing.set_clientopt(kListingGone);
}

// The new state goes out in two forms: the answer holds all rows after the step, for a window that
// asks later, and the push holds the difference, for a window that is already open. Both have to
// describe the same end state.
void serveMarket(ScreenTest& test, const Rows& before, const Rows& after)
{
    vx::rsp_tradedata whole;
    for (const Row& row : after)
        addListing(whole, row, false);
    test.answer<vx::req_tradedata>(whole);
    // From nothing to nothing there is no difference to push; the empty answer set above is
    // enough.
    if (before.empty() && after.empty())
        return;
    vx::rsp_tradedata changes;
    // A removed row is sent in full with the mark, so it is built from the same fields as when it
    // was added.
    for (const Row& row : removed(before, after))
        addListing(changes, row, true);
    for (const Row& row : changed(before, after))
        addListing(changes, row, false);
    for (const Row& row : added(before, after))
        addListing(changes, row, false);
    test.push(changes);
}

// No message field carries a row's name, so shownAs gives the price as the text to look for:
// Ashwood is expected on screen as "4101".
const ListCase market{
    .name = "market",
    .screen = "DialogSceneTrade",
    .serve = serveMarket,
    .open = [](ScreenTest&) { DialogSceneTrade::open(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kBuyTab); },
    .count =
        [](ScreenTest& test) {
            return countWithin(test, test.find("class:DialogSceneTrade"), "class:CCTradeItemNode");
        },
    .shownAs = [](const Row& row) { return std::to_string(kPrices.at(row.name)); },
};

// The shop's rotating tab: each answer holds the tab's whole stock; the shop asks for it when its countdown ends.

vx::rsp_shop rotatingGoods(const Rows& rows)
{
    // Builds the message for both the shop's answer and its push. Like the market it tells goods
    // apart by price alone, as the article and the count are the same for every row.
    vx::rsp_shop answer;
    answer.set_userid(GameTest::kUserId);
    answer.set_playerid(GameTest::kPlayerId);
    answer.set_shoptype(vx::SHOPTYPE_ROTATING);
    answer.set_remaintime(3600);
    for (const Row& row : rows) {
        auto& good = *answer.add_item();
        good.set_shopid(800 + row.id);
        good.set_articleid(kBouquet);
        good.set_shoptype(vx::SHOPTYPE_ROTATING);
        good.set_priceid(10030001);
        good.set_price(kPrices.at(row.name));
        good.set_count(5);
    }
    return answer;
}

// The rows before the step are ignored, because each message replaces the whole stock: a row that
// has gone is simply left out, and an empty list is pushed as a message without items.
const ListCase shop{
    .name = "shop",
    .screen = "DialogShop",
    .serve =
        [](ScreenTest& test, const Rows&, const Rows& after) {
            test.answer<vx::req_shop>(rotatingGoods(after));
            test.push(rotatingGoods(after));
        },
    .open = [](ScreenTest&) { DialogShop::open(1, DialogShop::kRotatingTab); },
    .count = [](ScreenTest& test) { return countWithin(test, test.find("class:DialogShop"), "class:CCShopItemNode"); },
    .shownAs = [](const Row& row) { return std::to_string(kPrices.at(row.name)); },
};

// The role window's pets, one head each below the player's: the server adds and updates pets with its pet list,
// and a pet that leaves comes as a release.

constexpr int kFirstPetSeqId = 100;
// Picked by the row's id modulo 3, so row 4 gets 9002. Rows whose ids differ by three share a
// kind, and with it the picture of their head.
constexpr int kPetKinds[] = {9001, 9002, 9003};

// The sequence id, not the kind, tells one pet from another: row 2 is pet 102. releasePet has to
// be given the same number for the pet to be found again.
void addPet(vx::rsp_mypet& list, const Row& row)
{
    auto& pet = *list.add_pets();
    pet.set_petid(kPetKinds[row.id % 3]);
    pet.set_petseqid(kFirstPetSeqId + row.id);
    pet.set_nickname(row.name);
    pet.set_level(10 + row.id);
}

// The release has the form of a successful answer to a pet operation, but it is pushed without a
// request before it. Kind and sequence id are both filled in.
void releasePet(ScreenTest& test, int seqId, int kind)
{
    vx::rsp_operate_pet released;
    released.set_result(vx::rsp_operate_pet::RESULT_OK);
    released.set_type(vx::PETOPERATE_TYPE_RELEASE);
    auto& pet = *released.add_pets();
    pet.set_petid(kind);
    pet.set_petseqid(seqId);
    test.push(released);
}

void servePets(ScreenTest& test, const Rows& before, const Rows& after)
{
    // Two empty lists mean that the role shall have no pets at all. The pets it holds need not
    // come from any row, so they are read from the role's own data instead of being worked out
    // from row ids.
    if (before.empty() && after.empty()) {
        auto& pets = roleData<VXGamePlayerPet>();
        // The loop relies on each pushed release being applied before the count is read again;
        // otherwise it would not end. The first pet is taken each time because the rest move up,
        // and its ids are passed by value, so nothing reads the pointer after the release.
        while (pets.getPetCnt() > 0) {
            const auto* pet = pets.getPetData(0);
            releasePet(test, pet->petseqid, pet->petid);
        }
        return;
    }
    // Releases are separate messages, since the pet list can add and update but cannot take a pet
    // away.
    for (const Row& row : removed(before, after))
        releasePet(test, kFirstPetSeqId + row.id, kPetKinds[row.id % 3]);
    vx::rsp_mypet list;
    list.set_userid(GameTest::kUserId);
    list.set_playerid(GameTest::kPlayerId);
    for (const Row& row : changed(before, after))
        addPet(list, row);
    for (const Row& row : added(before, after))
        addPet(list, row);
    // When the step was a removal alone, the list has no pets in it and is not sent.
    if (list.pets_size() > 0)
        test.push(list);
}

// The count leaves out one head, the player's own, which is of the same class as the pets' heads.
// Choosing taps the head tagged with the sequence id of row 1, which is 101.
const ListCase pets{
    .name = "pets",
    .screen = "DialogRole",
    .serve = servePets,
    .open = [](ScreenTest&) { DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kAttrTab); },
    // Beside the player's head.
    .count =
        [](ScreenTest& test) { return countWithin(test, test.find("class:DialogRole"), "class:CCHeadControl") - 1; },
    .chosen =
        [](ScreenTest& test) {
            // A selected head of 0 stands for no pet, and a missing window is treated alike. Any
            // other value is a sequence id and is turned back into the row's id: 102 gives 2.
            const auto* window = test.find<DialogRole>("class:DialogRole");
            const int head = window ? window->selectedHead() : 0;
            return head == 0 ? kNone : head - kFirstPetSeqId;
        },
    .choose = [](ScreenTest& test) { test.tap(descendantByTag(test.find("class:DialogRole"), kFirstPetSeqId + 1)); },
    // The heads are pictures of the pets' kinds.
    .toldApartByText = false,
};

// The role window's mounts: every mount of the game's mount table, which the game asks for as it loads and which
// later answers add to. The panel reads the table when it is built.

constexpr int kFirstRideId = 50;
// The tag of the node inside the mount panel whose label shows the chosen mount's name;
// chosenShown looks it up.
constexpr int kFigureTag = 45000;

// The image and the file id are the same for every mount, so the name is what differs on screen.
// Row 2 becomes ride 52, and the stamp dates the whole table.
vx::rsp_rides mountTable(const Rows& rows, int stamp)
{
    vx::rsp_rides table;
    table.set_lastupdatetime(stamp);
    for (const Row& row : rows) {
        auto& ride = *table.add_rides();
        ride.set_rideid(kFirstRideId + row.id);
        ride.set_name(row.name);
        ride.set_desc("It carries one.");
        ride.set_image("ride_1");
        ride.set_fileid(1);
        ride.set_playercount(1);
        ride.set_speed(100);
    }
    return table;
}

void openMounts()
{
    DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kRideTab);
}

// Each answer is newer than the last.
int nextStamp()
{
    // Starts at the stamp that the mounts' prepare step uses, so the first push carries 2. Being
    // static, it goes on rising through every case run in the same process.
    static int stamp = 1;
    return ++stamp;
}

const ListCase mounts{
    .name = "mounts",
    .prepare =
        [](ScreenTest& test) {
            // This has to be in place before the game loads, as the table is asked for then. It
            // starts with no mounts and none owned, so the rows come from the pushes.
            test.answer<vx::req_rides>(mountTable({}, 1));
            test.answer<vx::req_myride>(vx::rsp_myride());
        },
    .screen = "DialogRole",
    .serve =
        [](ScreenTest& test, const Rows& before, const Rows& after) {
            // The table can only grow, so an empty list has nothing to send. Otherwise the push
            // carries the added rows when there are any, and the changed rows when there are none.
            if (!after.empty())
                test.push(mountTable(added(before, after).empty() ? changed(before, after) : added(before, after),
                                     nextStamp()));
        },
    .open = [](ScreenTest&) { openMounts(); },
    // The window is opened again.
    .refresh =
        [](ScreenTest& test) {
            // The panel reads the table when it is built, so an open window does not show a push.
            // Settling between closing and opening lets the old window go first. The window has to
            // be open, for the result of find is used unchecked.
            test.find<DialogRole>("class:DialogRole")->close();
            test.settle();
            openMounts();
        },
    .count = [](ScreenTest& test) { return std::max(0, tableCells(test.find("class:CCRideFigureLayer"))); },
    .chosen =
        [](ScreenTest& test) {
            // Ride 0 means that none is chosen, and a missing panel counts as the same. Otherwise
            // the offset is taken off again: ride 52 is row 2.
            const auto* panel = test.find<CCRideFigureLayer>("class:CCRideFigureLayer");
            const int ride = panel ? panel->selectedRide() : 0;
            return ride == 0 ? kNone : ride - kFirstRideId;
        },
    .choice = Choice::ARowWhenThereIsOne,
    // The cells are pictures; the chosen mount's name stands above them.
    .toldApartByText = false,
    .growsOnly = true,
    .chosenShown =
        [](ScreenTest& test) {
            // The first label among the figure's direct children holds the name. Without a panel,
            // a figure or a label the result is an empty string, so the caller sees a mismatch and
            // not a crash.
            const auto* figure = descendantByTag(test.find("class:CCRideFigureLayer"), kFigureTag);
            for (const auto& child : figure ? figure->children() : std::vector<engine::Ref<engine::Node>>{}) {
                if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
                    return label->text();
            }
            return std::string();
        },
};

} // namespace

// Copies the cases, which are set up while the program starts. It must therefore be called after
// that, not from another file's static initialiser, whose order against this file is not fixed.
std::vector<ListCase> tradeCases()
{
    return {market, shop, pets, mounts};
}

} // namespace listcases
