// Synthesis, and feeding ornaments to a worn one.

#include "gamebase/Rows.h"
#include "proto/msg_make_articles.pb.h"
#include "proto/msg_ornament_smelit.pb.h"
#include "proto/obj_articlesequip.pb.h"
#include "proto/obj_myequip.pb.h"
#include "server/Feature.h"
#include "server/features/Catalogue.h"
#include "server/features/Equipment.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

using GrowthRules = vx::rsp_oranment_strong_rule;
using SynthesisRule = vx::rsp_synthesis_rule::obj_synthesis;

constexpr int kOrnamentKinds[] = {5106, 5107, 5108, 5109, 5110};
constexpr int kMarriageRing = 51089999;
constexpr int kLevelsPerClass = 10;
// Ratios are in ten-thousandths, so 10000 stands for the whole.
constexpr int kRatioUnit = 10000;
constexpr int kLevelFightValue = 20;

// One rule per level, in order, which holds for every kind of ornament.
const GrowthRules& growthRules(Session& session)
{
    return session.server().table<GrowthRules>("items/ornament_growth");
}

void onGrowthRules(Session& session, const vx::req_oranment_strong_rule&)
{
    // This must be a copy: clearing the items of the shared table would take the rules away from
    // everybody.
    auto answer = growthRules(session);
    answer.clear_item();
    for (const int kind : kOrnamentKinds) {
        // Every rule is repeated for every kind, so 40 rules make 200 rows.
        for (const auto& rule : growthRules(session).item())
            (*answer.add_item() = rule).set_ornatype(kind);
    }
    session.send(answer);
}

// The data of any ornament, in the form of the ring's.
vx::obj_mymarryring readOrnament(const gm::ObjMyArticles& piece)
{
    vx::obj_mymarryring data;
    // The ring's bytes hold the whole ring message, those of the other ornaments just its base.
    // Parsing the latter into the base lets callers use base() for either.
    Message& stored = piece.articles_id() == kMarriageRing ? static_cast<Message&>(data) : *data.mutable_base();
    stored.ParsePartialFromString(piece.ex_data());
    return data;
}

void writeOrnament(gm::ObjMyArticles& piece, const vx::obj_mymarryring& data)
{
    // This has to choose the form by the same test as readOrnament, or the piece could not be read
    // back.
    const bool isRing = piece.articles_id() == kMarriageRing;
    piece.set_ex_data(isRing ? data.SerializePartialAsString() : data.base().SerializePartialAsString());
}

void grow(vx::obj_myornament& ornament, int exp, const GrowthRules& rules)
{
    // all_exp keeps the total and is not reduced by levelling, so consume can value an ornament by
    // all it was ever fed. exp is what remains towards the next level.
    ornament.set_all_exp(ornament.all_exp() + exp);
    ornament.set_exp(ornament.exp() + exp);
    // The rules are indexed by class and level together: class 1, level 3 is row 13, so the search
    // starts at row 14, the next level. With rows asking 100 and 120, an exp of 250 gains two
    // levels and 40 fight value and leaves 30. After the last rule the rest simply stays in exp.
    for (int step = ornament.smelitclass() * kLevelsPerClass + ornament.lv() + 1; step < rules.item_size(); ++step) {
        const auto& rule = rules.item(step);
        if (ornament.exp() < rule.exp())
            return;
        ornament.set_exp(ornament.exp() - rule.exp());
        ornament.set_lv(rule.lv());
        ornament.set_smelitclass(rule.smelitclass());
        ornament.set_fightvalue(ornament.fightvalue() + kLevelFightValue);
    }
}

// Takes the ornaments out of the bag; nothing when a cell holds none.
std::optional<int> consume(Session& session, Inventory& inventory, const vx::req_ornament_strong& request)
{
    int exp = 0;
    for (const auto& stack : request.item()) {
        const auto* fed = inventory.itemInCell(stack.bagindex());
        // Cells before this one may already have been emptied, which is why feed commits only when
        // the whole request has succeeded.
        if (!fed || article::classOf(fed->articles_id()) != article::kOrnamentClass)
            return std::nullopt;
        exp += articleRecord<vx::obj_articles_ornament>(session.server(), fed->articles_id()).exp();
        // An ornament that was itself fed passes on a share of that: a total of 300 at a
        // changepercent of 8000 adds 240 to its own exp.
        exp += readOrnament(*fed).base().all_exp() * growthRules(session).changepercent() / kRatioUnit;
        // One ornament is taken for each row of the request, whatever the size of the stack.
        inventory.removeFromCell(stack.bagindex(), 1);
    }
    return exp;
}

bool feed(Session& session, const vx::req_ornament_strong& request)
{
    Inventory inventory(session);
    const auto& rules = growthRules(session);
    const auto exp = consume(session, inventory, request);
    // The worn piece is looked up after the bag has changed, so no pointer to it is held across
    // the removals.
    auto* worn = wornPiece(session, inventory, request.equiptype());
    if (!exp || !worn || article::classOf(worn->articles_id()) != article::kOrnamentClass)
        return false;
    // The price grows with the exp gained: 240 exp at a needcoin of 5 costs 1200 coins. Experience
    // is paid like any other item.
    if (!inventory.remove({{kCoins, *exp * rules.needcoin()}, {kExperience, *exp * rules.needexp()}}))
        return false;

    auto data = readOrnament(*worn);
    grow(*data.mutable_base(), *exp, rules);
    writeOrnament(*worn, data);
    // The commit comes last, after the piece is written back, so that the payment and the growth
    // are kept together.
    inventory.commit();
    return true;
}

void onFeed(Session& session, const vx::req_ornament_strong& request)
{
    vx::rsp_ornament_strong answer;
    answer.set_equiptype(request.equiptype());
    answer.set_result(feed(session, request));
    session.send(answer);
}

void onSynthesis(Session& session, const vx::req_synthesis& request)
{
    const auto& rules = session.server().table<vx::rsp_synthesis_rule>("items/synthesis").obj();
    const auto* rule = findRow(rules, &SynthesisRule::targetarticlesid, request.articlesid());
    // A count of zero or less makes one piece, and a larger one is cut to a full stack.
    const int times = std::clamp(request.synthesiscount(), 1, article::kMaxStack);

    vx::rsp_synthesis answer;
    // An unknown target has no rule and is refused before the rule is read. Three pieces that need
    // 5 of the material each take 15.
    answer.set_result(rule && exchange(session, {{rule->item().articlesid(), rule->item().count() * times}},
                                       {{request.articlesid(), times}}));
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.answerWith<vx::req_ornament_smelit, vx::rsp_ornament_smelit>("items/smelting");
    server.answerWith<vx::req_synthesis_rule, vx::rsp_synthesis_rule>("items/synthesis");
    server.on(onGrowthRules);
    server.on(onFeed);
    server.on(onSynthesis);
});

} // namespace
} // namespace sandbox
