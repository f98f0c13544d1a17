/*
 * Keeps the role's mails in one list, sorted by falling id, and turns server pushes and answers
 * into events for the observers. A request sent from here changes no mail; the list changes when
 * onRespEmail receives a push, which adds, removes, refills or clears. Look-ups by type and index
 * count through the sorted list, so an index holds only until the next push. The handlers are
 * registered before the first request goes out.
 */
#include "gamebase/gm_email/GamePlayerEmail.h"

#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/gm_email/msg_email.pb.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr TextId kBagFull{269};
constexpr TextId kAttachmentsTaken{417};

enum DrawResult { kNoRoom = -1, kNotDrawn, kDrawn };

// Opens the wait dialog before sending; onRespOperateEmail closes it, and so does a mail push. The
// actions on the whole box leave uniqueId at 0.
bool operate(gm::EmailAction action, int uniqueId = 0)
{
    screens::showWait();
    auto request = ownRequest<gm::req_operateemail>();
    request.set_unique_id(uniqueId);
    request.set_action(action);
    return send(request);
}

// The single and the whole-box form of an action give the same event, so an observer can't tell
// them apart. An action outside the cases falls through to kMailboxChanged.
GamePlayerEmail::Event eventOf(gm::EmailAction action)
{
    switch (action) {
    case gm::EMAIL_ACTION_DELETE:
    case gm::EMAIL_ACTION_DELETE_ALL:
        return GamePlayerEmail::kDeleted;
    case gm::EMAIL_ACTION_TAKE_ATTACHMENT:
    case gm::EMAIL_ACTION_TAKE_ALL_ATTACHMENTS:
        return GamePlayerEmail::kAttachmentTaken;
    case gm::EMAIL_ACTION_READ:
        return GamePlayerEmail::kRead;
    }
    return GamePlayerEmail::kMailboxChanged;
}

bool isOfType(const GamePlayerEmailItem& mail, int type)
{
    return type == kEmailAny || mail.getType() == type;
}

} // namespace

// Overwrites every field, so a field absent from the record ends up with its protobuf default.
void GamePlayerEmailItem::fill(const gm::ObjMail& record)
{
    uniqueId_ = record.unique_id();
    type_ = static_cast<GAME_EMAIL_TYPE>(record.type());
    sender_ = {record.from_userid(), record.from_playerid(), record.from_nick()};
    unread_ = record.unread() != 0;
    content_ = record.content();
    // A virtual call in the middle of the fill: an override already sees the new id, type, sender
    // and content, but still the old send time, title and delete time.
    setAttachment(record.attachment());
    sendTime_ = record.sendtime();
    title_ = record.title();
    deleteTime_ = record.deltime();
}

int GamePlayerEmailItem::getRemainTime() const
{
    // Widened before subtracting, since the difference of two ints may not fit an int. A delete
    // time of 1000 gives 60 at server time 940 and -10 at 1010, so a mail past its time yields a
    // negative number.
    const auto seconds = static_cast<long long>(deleteTime_) - GameComm::getCurServerTime();
    return static_cast<int>(std::clamp<long long>(seconds, INT_MIN, INT_MAX));
}

bool GamePlayerEmail::initDefaultValue()
{
    handlers_.on(this, &GamePlayerEmail::onRespEmail);
    handlers_.on(this, &GamePlayerEmail::onRespOperateEmail);

    auto request = ownRequest<gm::req_email>();
    request.set_lastreceivetime(0); // Mail is not cached, so all of it is asked for.
    send(request);
    return true;
}

int GamePlayerEmail::getEmailItemCount(int type) const
{
    return static_cast<int>(std::ranges::count_if(mails_, [&](const auto& mail) { return isOfType(*mail, type); }));
}

GamePlayerEmailItem* GamePlayerEmail::getGamePlayerEmailItem(int type, int index) const
{
    int place = 0;
    for (const auto& mail : mails_) {
        // The place advances only on mails of the type, because && skips the increment for the
        // others. With types 1, 2, 1, asking for type 1 and index 1 passes the first mail at place
        // 0, skips the second and returns the third. A negative index matches nothing.
        if (isOfType(*mail, type) && place++ == index)
            return mail.get();
    }
    return nullptr;
}

// Gives -1 also for a mail that is in the box but has another type.
int GamePlayerEmail::getEmailItemIndex(int type, int uniqueId) const
{
    int place = 0;
    for (const auto& mail : mails_) {
        if (!isOfType(*mail, type))
            continue;
        if (mail->getUniqueID() == uniqueId)
            return place;
        ++place;
    }
    return -1;
}

bool GamePlayerEmail::hasAnyAttachment() const
{
    return std::ranges::any_of(mails_, [](const auto& mail) { return mail->hasAttachment(); });
}

GamePlayerEmailItem* GamePlayerEmail::getEmailItemByUniqueId(int uniqueId) const
{
    const auto* mail = findRow(mails_, &GamePlayerEmailItem::getUniqueID, uniqueId);
    return mail ? mail->get() : nullptr;
}

bool GamePlayerEmail::sendEmail(int userId, int playerId, const std::string& title, const std::string& content,
                                GAME_EMAIL_TYPE type)
{
    // kEmailAny is only a filter for look-ups, so nothing is sent for it. Other types are cast
    // straight to the wire enum, which ties their numbers to it.
    if (type == kEmailAny)
        return false;
    auto request = ownRequest<gm::req_sendemail>();
    request.set_type(static_cast<gm::EmailType>(type));
    request.set_title(title);
    request.set_content(content);
    auto& receiver = *request.add_receivers();
    receiver.set_userid(userId);
    receiver.set_palyerid(playerId);
    return send(request);
}

bool GamePlayerEmail::deleteEmail(int uniqueId)
{
    return operate(gm::EMAIL_ACTION_DELETE, uniqueId);
}

bool GamePlayerEmail::deleteAllEmail()
{
    return operate(gm::EMAIL_ACTION_DELETE_ALL);
}

bool GamePlayerEmail::drawAttachment(int uniqueId)
{
    return operate(gm::EMAIL_ACTION_TAKE_ATTACHMENT, uniqueId);
}

bool GamePlayerEmail::drawAllAttachment()
{
    return operate(gm::EMAIL_ACTION_TAKE_ALL_ATTACHMENTS);
}

bool GamePlayerEmail::setAlreadyRead(int uniqueId)
{
    return operate(gm::EMAIL_ACTION_READ, uniqueId);
}

// Tells the observer only of kDrawn; after other results just the wait dialog closes.
void GamePlayerEmail::onDrawedEmail(int /*uniqueId*/, int result)
{
    screens::closeWait();
    if (result == kDrawn)
        observers_.notify(kAttachmentTaken, *this);
}

void GamePlayerEmail::onDrawedAllEmail(int result)
{
    screens::closeWait();
    if (result == kNotDrawn)
        return;
    if (result == kNoRoom)
        screens::tip(text(kBagFull));
    observers_.notify(kAttachmentTaken, *this);
    screens::tip(text(kAttachmentsTaken));
}

bool GamePlayerEmail::delObserver(Event event)
{
    // Asked before clearing, as the answer would be lost afterwards.
    const bool installed = observers_.has(event);
    observers_.clear(event);
    return installed;
}

// An override decides which class the stored mails have. It must not return null, since
// onRespEmail fills the result at once.
std::unique_ptr<GamePlayerEmailItem> GamePlayerEmail::createNewEmail() const
{
    return std::make_unique<GamePlayerEmailItem>();
}

void GamePlayerEmail::onRespEmail(const gm::rsp_email& notice)
{
    screens::closeWait();
    // A clearing push goes on to the last branch below, where the emptied list has no mail to
    // update, so records in it are ignored.
    if (notice.opttype() == gm::OPTTYPE_CLEAR)
        mails_.clear();
    if (notice.opttype() == gm::OPTTYPE_ADD) {
        for (const auto& record : notice.items())
            mails_.emplace_back(createNewEmail())->fill(record);
    } else if (notice.opttype() == gm::OPTTYPE_DELETE) {
        removeMails(notice);
    } else {
        updateMails(notice);
    }
    // Additions are appended at the end, so the order that the index look-ups rely on is restored
    // here.
    std::ranges::sort(mails_, std::greater{}, &GamePlayerEmailItem::getUniqueID);

    // Asked before setComplete, so that the push which completes the module is not reported as a
    // change.
    if (isComplete())
        observers_.notify(kMailboxChanged, *this);
    setComplete();
}

// Every mail of each id: an added mail whose id is stored already is kept a second time.
void GamePlayerEmail::removeMails(const gm::rsp_email& notice)
{
    // The ids are gathered first, so that one pass over the mails is enough however many are
    // removed.
    std::unordered_set<int> gone;
    for (const auto& record : notice.items())
        gone.insert(record.unique_id());
    std::erase_if(mails_, [&gone](const auto& mail) { return gone.contains(mail->getUniqueID()); });
}

// The first mail of each id, as getEmailItemByUniqueId finds it.
void GamePlayerEmail::updateMails(const gm::rsp_email& notice)
{
    // try_emplace leaves an existing key alone, which is what makes the first mail of an id win.
    // Records with an unknown id are skipped.
    std::unordered_map<int, GamePlayerEmailItem*> byId;
    for (const auto& mail : mails_)
        byId.try_emplace(mail->getUniqueID(), mail.get());
    for (const auto& record : notice.items())
        if (auto* mail = findValue(byId, record.unique_id()))
            (*mail)->fill(record);
}

void GamePlayerEmail::onRespOperateEmail(const gm::rsp_operateemail& answer)
{
    screens::closeWait();
    // A result of 0 closes the dialog without any event.
    if (answer.result() != 0)
        observers_.notify(eventOf(answer.action()), *this);
}
