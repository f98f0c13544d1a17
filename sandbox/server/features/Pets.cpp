// Pets: their tables, and the operations on them.

#include "server/features/Pets.h"

#include "gamebase/Rows.h"
#include "proto/msg_monster.pb.h"
#include "proto/obj_articles.pb.h"
#include "server/Feature.h"
#include "server/features/Catalogue.h"
#include "server/features/Inventory.h"

namespace sandbox {
namespace {

using Answer = vx::rsp_operate_pet;
using Result = Answer::RESULT_NUM;

// The kinds form one unbroken range: givePet() refuses what lies outside it, powerOf() counts from
// its start, and onAttributeTable() lists all of it.
constexpr int kFirstPetKind = 9001;
constexpr int kLastPetKind = 9024;
constexpr int kMaxLevel = 40;
constexpr int kMaxStars = 9;
constexpr int kSkillCells = 8;
constexpr int kCellsOpenAtFirst = 2;
constexpr int kElements = 5;
constexpr int kInheritPrice = 20;
constexpr int kBreedingStep = 10; // percent of the most that breeding gives

// What a released pet gives back: pills by its primary, middle and high counts, and the soul of its kind's class.
constexpr int kPrimaryPill = 18000001;
constexpr int kMiddlePill = 18000003;
constexpr int kHighPill = 18000002;
// A kind of class 3, for example, gives back article 35000002.
constexpr int kSoulArticles = 34999999; // plus the class

// Derives all attributes from one number: power 13 gives 130 life, speed 6 (halves are dropped),
// 26 for both attacks and 13 for both armours. Armour equals the power itself, and breed() relies
// on that to read the power back.
vx::obj_fightspan spanOf(int power)
{
    vx::obj_fightspan span;
    span.set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    span.set_hp(power * 10);
    span.set_fightspeed(power / 2);
    span.set_physicalattack(power * 2);
    span.set_magicattack(power * 2);
    span.set_physicalarmor(power);
    span.set_magicarmor(power);
    return span;
}

const vx::obj_monstertype* typeOfKind(Server& server, int kind)
{
    return findRow(server.table<vx::rsp_monstertype>("monsters/types").items(), &vx::obj_monstertype::monstertype,
                   kind);
}

std::string nameOfKind(Server& server, int kind)
{
    const auto* type = typeOfKind(server, kind);
    return type ? type->name() : std::string();
}

// Kind 9001 at level 1 has power 13; kind 9024 at level 40 has 10 + 23 + 120 = 153.
int powerOf(int kind, int level)
{
    return 10 + (kind - kFirstPetKind) + level * 3;
}

// A level without a row needs 0, which feed() takes as a level passed at no cost.
int expNeeded(Server& server, int level)
{
    const auto& rows = server.table<vx::rsp_pet_exp_lv>("pets/experience").obj();
    const auto* row = findRow(rows, &vx::rsp_pet_exp_lv::exp_lv::lv, level);
    return row ? row->exp() : 0;
}

const vx::rsp_skill_book_mem& rules(Server& server)
{
    return server.table<vx::rsp_skill_book_mem>("pets/rules");
}

// Fills in all that follows from a pet's kind, level and stars.
void workOut(Server& server, vx::obj_mypet& pet)
{
    // The first factor belongs to one star, hence the index one lower. Without a factor the power
    // stays as it is.
    const auto* factor = rowAt(server.table<vx::rsp_pet_fightspan>("pets/growth").increasefactor(), pet.quality() - 1);
    // The factor is a percentage on top, rounded down: power 13 with a factor of 50 becomes 13 *
    // 150 / 100 = 19. Taking the level as an argument lets the next level's fight value use the
    // same stars.
    const auto powerAt = [&](int level) { return powerOf(pet.petid(), level) * (100 + (factor ? *factor : 0)) / 100; };
    *pet.mutable_span() = spanOf(powerAt(pet.level()));
    *pet.mutable_maxbreed() = spanOf(powerOf(pet.petid(), kMaxLevel));
    // Only a pet that has no bred attributes yet starts from zero. This function runs again and
    // again on the same pet, so an unconditional reset would wipe out what breed() gave.
    if (!pet.has_cultivatespan())
        *pet.mutable_cultivatespan() = spanOf(0);
    // Bred life counts on top of the power: a pet of power 13 is worth 260, and 390 once breeding
    // has given it 130 life.
    pet.set_fightvalue(powerAt(pet.level()) * 20 + pet.cultivatespan().hp());
    pet.set_nextfightvalue(powerAt(pet.level() + 1) * 20 + pet.cultivatespan().hp());
    pet.set_nextlvexp(expNeeded(server, pet.level()));
    pet.set_inheritprice(kInheritPrice);

    // Fills the list up to eight cells and keeps those that are there, so a repeated run neither
    // adds more nor loses a skill.
    for (int index = 0; index < kSkillCells; ++index) {
        auto& cell = index < pet.cells_size() ? *pet.mutable_cells(index) : *pet.add_cells();
        cell.set_cellindex(index);
        // Writing a value back to itself marks the field as set, so that protobuf also sends it
        // when it is zero.
        cell.set_skillid(cell.skillid());
        cell.set_skilllv(cell.skilllv());
        cell.set_skillexp(cell.skillexp());
        // A pet without stars has cells 0 and 1 open, one with three stars has the first five, and
        // from six stars on all eight are open.
        cell.set_open(index < kCellsOpenAtFirst + pet.quality());
    }
}

// One operation on one pet. It changes a copy, which takes the pet's place when all has gone well.
class Operation {
public:
    Operation(Session& session, const vx::req_operate_pet& request, const vx::obj_mypet& pet)
        : server_(session.server()), request_(request), pets_(petsOf(server_, session.role())), inventory_(session),
          pet_(pet)
    {
    }

    // Items are taken first, since the operations work from what was used. Any result but OK
    // returns before the commit and before the pet is stored. Only the inventory and pet_ are held
    // back this way, so an operation that writes to another pet in pets_ must do so after its last
    // check.
    void run(Answer& answer)
    {
        answer.set_result(takeItems() ? apply(answer) : Answer::RESULT_ARTICLE_LACK);
        if (answer.result() != Answer::RESULT_OK)
            return;
        inventory_.commit();
        // Worked out before it is copied, so that the answer and the stored pet carry the same
        // attributes. A pet that leaves is still in the answer.
        workOut(server_, pet_);
        *answer.add_pets() = pet_;

        auto& pets = *pets_.mutable_pets();
        const auto held = std::ranges::find(pets, pet_.petseqid(), &vx::obj_mypet::petseqid);
        if (leaves())
            pets.erase(held);
        else
            *held = pet_;
    }

private:
    bool leaves() const
    {
        // Calling back has no case of its own in apply(): it succeeds by default and the pet goes
        // without giving anything back.
        return request_.type() == vx::PETOPERATE_TYPE_RELEASE || request_.type() == vx::PETOPERATE_TYPE_CALL_BACK;
    }

    // Stops at the first item that cannot be taken. The ones removed before it are never
    // committed, and a request without items succeeds with used_ empty.
    bool takeItems()
    {
        for (const auto& item : request_.item()) {
            const auto articleId = inventory_.removeFromCell(item.bagindex(), item.count());
            if (!articleId)
                return false;
            // The article id is kept because the operations judge an item by its article, while
            // the request gives only a bag cell.
            used_.push_back({*articleId, item.count()});
        }
        return true;
    }

    // The sum of a field over the used items of an article class.
    template <class Record>
    int sumOf(int articleClass, int (Record::*field)() const) const
    {
        int sum = 0;
        for (const auto& item : used_) {
            // The class is checked before the record is read, because Record describes articles of
            // that class only. Two items worth 50 each add 100.
            if (article::classOf(item.id) == articleClass)
                sum += (articleRecord<Record>(server_, item.id).*field)() * item.count;
        }
        return sum;
    }

    Result apply(Answer& answer)
    {
        switch (request_.type()) {
        case vx::PETOPERATE_TYPE_USE_ITEM:
            return feed();
        case vx::PETOPERATE_TYPE_FIGHT:
            return setToFight();
        case vx::PETOPERATE_TYPE_UP_STAR:
            return raiseStars();
        case vx::PETOPERATE_TYPE_LEARN_SKILL:
        // These three share the checks on the cell; changeSkill() tells them apart by the
        // request's type.
        case vx::PETOPERATE_TYPE_DROP_SKILL:
        case vx::PETOPERATE_TYPE_UP_SKILL:
            return changeSkill();
        case vx::PETOPERATE_TYPE_RENAME:
            return rename();
        case vx::PETOPERATE_TYPE_BREED:
            return breed();
        case vx::PETOPERATE_TYPE_INHERIT:
            return inherit(answer);
        case vx::PETOPERATE_TYPE_RELEASE:
            return release();
        case vx::PETOPERATE_TYPE_CONVERT_WUXING:
            // Goes round from 1 to 5: 4 becomes 5, and 5 becomes 1.
            pet_.set_wuxing(pet_.wuxing() % kElements + 1);
            return Answer::RESULT_OK;
        // A type without a case changes nothing on the pet here, but still counts as done, so
        // run() commits the items it used.
        default:
            return Answer::RESULT_OK;
        }
    }

    Result feed()
    {
        constexpr int kPillClass = 18;
        constexpr int kSoulClass = 23;
        if (pet_.level() >= kMaxLevel)
            return Answer::RESULT_MAX_LEVEL;
        const int gained =
            sumOf(kPillClass, &vx::obj_pet_exp_bolus::exp) + sumOf(kSoulClass, &vx::obj_articles_pet_soul::exp);
        pet_.set_exp(pet_.exp() + gained);
        // One feeding can raise several levels: with 250 experience and needs of 100 and 120, the
        // pet gains two levels and keeps 30. At the highest level the loop stops and the rest
        // stays.
        while (pet_.level() < kMaxLevel && pet_.exp() >= expNeeded(server_, pet_.level())) {
            pet_.set_exp(pet_.exp() - expNeeded(server_, pet_.level()));
            pet_.set_level(pet_.level() + 1);
        }
        // Items that give no experience make the operation fail, so they are not used up.
        return gained > 0 ? Answer::RESULT_OK : Answer::RESULT_ARTICLE;
    }

    // A bag without room for what comes back keeps the pet. Counts below 1 give nothing.
    Result release()
    {
        Items returned{
            {kHighPill, pet_.highcount()}, {kMiddlePill, pet_.midcount()}, {kPrimaryPill, pet_.primarycount()}};
        if (const auto* type = typeOfKind(server_, pet_.petid()); type && pet_.soulcount() >= 1)
            returned.push_back({kSoulArticles + type->class_(), pet_.soulcount()});
        // On a failure run() returns before it erases the pet. On success it commits the returned
        // articles first.
        return inventory_.add(returned) ? Answer::RESULT_OK : Answer::RESULT_FALSE;
    }

    // Two of a role's pets may not share a name.
    Result rename()
    {
        const auto& name = request_.nickname();
        // The stored pets include this one, so its present name is refused too.
        if (name.empty() || findRow(pets_.pets(), &vx::obj_mypet::nickname, name))
            return Answer::RESULT_ILLEG;
        pet_.set_nickname(name);
        return Answer::RESULT_OK;
    }

    Result setToFight()
    {
        // Writes to the stored pets directly, which is possible because this operation cannot
        // fail. It also rests this pet's stored entry, which run() then replaces with the fighting
        // copy, leaving one pet in the fight.
        for (auto& other : *pets_.mutable_pets())
            other.set_status(vx::obj_mypet::MYPETSTATUS_REST);
        pet_.set_status(vx::obj_mypet::MYPETSTATUS_FIGHT);
        return Answer::RESULT_OK;
    }

    Result raiseStars()
    {
        constexpr int kStarStoneClass = 35;
        if (pet_.quality() >= kMaxStars)
            return Answer::RESULT_MAX_QUALITY;
        const int gained = sumOf(kStarStoneClass, &vx::obj_up_pet_star::starexp);
        pet_.set_starexp(pet_.starexp() + gained);
        // The star count changes inside the loop, so where the rows ascend, one pass can give
        // several stars. With 50 experience, one star and needs of 20 and 25, the pet ends at
        // three stars with 5 left.
        for (const auto& rule : rules(server_).staritem()) {
            if (rule.star() == pet_.quality() && pet_.starexp() >= rule.needexp()) {
                pet_.set_starexp(pet_.starexp() - rule.needexp());
                pet_.set_quality(pet_.quality() + 1);
            }
        }
        return gained > 0 ? Answer::RESULT_OK : Answer::RESULT_ARTICLE;
    }

    Result changeSkill()
    {
        // The cell belongs to the copy, so a later failure leaves the stored skills alone.
        auto* cell = rowAt(*pet_.mutable_cells(), request_.skillcellindex());
        if (!cell || !cell->open())
            return Answer::RESULT_CLOSE;
        // Dropping needs no book, so it comes before the check on the used items.
        if (request_.type() == vx::PETOPERATE_TYPE_DROP_SKILL)
            return putSkill(*cell, 0, 0);
        // Only the first used item decides whether a book was given, and learning reads its skill
        // from that item alone.
        if (used_.empty() || article::classOf(used_.front().id) != kBookClass)
            return Answer::RESULT_ARTICLE;
        if (request_.type() == vx::PETOPERATE_TYPE_UP_SKILL)
            return raiseSkill(*cell);

        const auto book = articleRecord<vx::obj_pet_skill_book>(server_, used_.front().id);
        // Looks through all cells, the chosen one included, so a pet never learns the same skill
        // id twice. A different skill replaces what the cell holds.
        if (findRow(pet_.cells(), &vx::obj_mypetskillcell::skillid, book.skillid()))
            return Answer::RESULT_SAME_SKILL;
        return putSkill(*cell, book.skillid(), book.skilllv());
    }

    static Result putSkill(vx::obj_mypetskillcell& cell, int skillId, int level)
    {
        cell.set_skillid(skillId);
        cell.set_skilllv(level);
        cell.set_skillexp(0);
        return Answer::RESULT_OK;
    }

    Result raiseSkill(vx::obj_mypetskillcell& cell) const
    {
        // A skill level without a rule has nothing above it, which makes the rules table the limit
        // here rather than a constant.
        if (!findRow(rules(server_).item(), &vx::rsp_skill_book_mem::obj::booklv, cell.skilllv()))
            return Answer::RESULT_MAX_LEVEL;
        cell.set_skillexp(cell.skillexp() + sumOf(kBookClass, &vx::obj_pet_skill_book::bookexp));
        // As with the stars, the level moves inside the loop, and ascending rows can raise it more
        // than once.
        for (const auto& rule : rules(server_).item()) {
            if (rule.booklv() == cell.skilllv() && cell.skillexp() >= rule.upexp()) {
                cell.set_skillexp(cell.skillexp() - rule.upexp());
                cell.set_skilllv(cell.skilllv() + 1);
            }
        }
        return Answer::RESULT_OK;
    }

    Result breed()
    {
        if (used_.empty())
            return Answer::RESULT_ARTICLE_LACK;
        // Physical armour is the power that spanOf() was given, so it serves as the measure of
        // breeding. For kind 9001 the most is 130 and a step is 13, which takes ten breedings; for
        // kind 9005 the most is 134, and the eleventh step is cut to fit.
        const int most = pet_.maxbreed().physicalarmor();
        const int bred = pet_.cultivatespan().physicalarmor();
        *pet_.mutable_cultivatespan() = spanOf(std::min(most, bred + most * kBreedingStep / 100));
        // Compares the value from before this step: the breeding that reaches the top still
        // succeeds, and the next one fails and keeps its items.
        return bred < most ? Answer::RESULT_OK : Answer::RESULT_MAX_LEVEL;
    }

    // The two pets swap their levels.
    Result inherit(Answer& answer)
    {
        auto* giver = findRow(*pets_.mutable_pets(), &vx::obj_mypet::petseqid, request_.inheritpetseqid());
        // The giver is a stored entry and pet_ is a copy, so swapping a pet with itself would have
        // run() overwrite the giver's changes.
        if (!giver || giver->petseqid() == pet_.petseqid())
            return Answer::RESULT_ILLEG;
        // This is the last check, and the giver may be written only after it. The gold itself goes
        // when run() commits.
        if (!inventory_.remove({{article::kGold, kInheritPrice}}))
            return Answer::RESULT_LACK_GOLD;
        const int level = giver->level();
        giver->set_level(pet_.level());
        pet_.set_level(level);
        // Experience counts towards the next level, so neither pet carries its own over to a level
        // it did not earn it at.
        giver->set_exp(0);
        pet_.set_exp(0);
        // run() works out and stores only pet_, so the giver is brought up to date and added to
        // the answer here.
        workOut(server_, *giver);
        *answer.add_pets() = *giver;
        return Answer::RESULT_OK;
    }

    static constexpr int kBookClass = 19;

    // Members are initialised in the order they are declared, and pets_ is found through server_,
    // so server_ has to stay ahead of it.
    Server& server_;
    const vx::req_operate_pet& request_;
    vx::rsp_mypet& pets_;
    Inventory inventory_;
    vx::obj_mypet pet_;
    Items used_;
};

void onOperate(Session& session, const vx::req_operate_pet& request)
{
    Answer answer;
    answer.set_type(request.type());
    // This result stands when the role has no pet with the requested sequence id.
    answer.set_result(Answer::RESULT_ILLEG);
    const auto& pets = petsOf(session.server(), session.role()).pets();
    // The pointer leads into the stored list, from which run() may erase the pet, so it must not
    // be used afterwards.
    if (const auto* pet = findRow(pets, &vx::obj_mypet::petseqid, request.petseqid()))
        Operation(session, request, *pet).run(answer);
    session.send(answer);
}

void onAttributeTable(Session& session, const vx::req_pet_fightspan& request)
{
    // A copy of the growth table, to which 24 kinds at 40 levels add 960 rows. Adding them to the
    // server's own table would make it grow with each request.
    auto table = session.server().table<vx::rsp_pet_fightspan>("pets/growth");
    for (int kind = kFirstPetKind; kind <= kLastPetKind; ++kind) {
        for (int level = 1; level <= kMaxLevel; ++level) {
            auto& row = *table.add_obj();
            row.set_petid(kind);
            row.set_lv(level);
            *row.mutable_span() = spanOf(powerOf(kind, level));
        }
    }
    session.sendTable(request, std::move(table));
}

void onInheritPrice(Session& session, const vx::req_pet_inherit_price&)
{
    vx::rsp_pet_inherit_price answer;
    answer.set_price(kInheritPrice);
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on<vx::req_mypet>(
        [](Session& session, const auto&) { session.send(petsOf(session.server(), session.role())); });
    // The same two tables feed rules() and expNeeded(), so the client is shown the numbers the
    // operations use.
    server.answerWith<vx::req_skill_book_mem, vx::rsp_skill_book_mem>("pets/rules");
    server.answerWith<vx::req_pet_exp_lv, vx::rsp_pet_exp_lv>("pets/experience");
    server.on(onAttributeTable);
    server.on(onOperate);
    server.on(onInheritPrice);
});

} // namespace

// Works out each pet on every call, so the stored pets need only their own state, and changed
// rules take effect at the next look. Callers get the stored list and can change it.
vx::rsp_mypet& petsOf(Server& server, Role& role)
{
    auto& pets = role.table<vx::rsp_mypet>("pets/own");
    for (auto& pet : *pets.mutable_pets())
        workOut(server, pet);
    return pets;
}

void hatchPet(Session& session, int eggArticleId)
{
    const auto egg = articleRecord<vx::obj_articles_pet>(session.server(), eggArticleId);
    givePet(session, egg.petid(), egg.lv(), egg.star());
}

bool givePet(Session& session, int kind, int level, int stars)
{
    if (kind < kFirstPetKind || kind > kLastPetKind)
        return false;
    auto& pets = petsOf(session.server(), session.role());
    // One above the last pet's id. New pets go to the end, so in an ascending list the id is free
    // among those held, though the id of a released last pet is given again.
    const int seqId = pets.pets().empty() ? 1 : pets.pets().rbegin()->petseqid() + 1;

    auto& pet = *pets.add_pets();
    pet.set_petid(kind);
    pet.set_petseqid(seqId);
    pet.set_nickname(nameOfKind(session.server(), kind));
    pet.set_level(level);
    pet.set_quality(stars);
    // Spreads the elements by sequence id: pet 1 gets 2, pet 4 gets 5 and pet 5 gets 1.
    pet.set_wuxing(seqId % kElements + 1);
    workOut(session.server(), pet);

    // Carries only the new pet, not the whole list.
    vx::rsp_mypet notice;
    *notice.add_pets() = pet;
    session.send(notice);
    return true;
}

} // namespace sandbox
