#pragma once

// The mailbox. Operations change nothing here; the server pushes what they changed. The game uses VXGamePlayerEmail.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

namespace gm {
class ObjMail;
class rsp_email;
class rsp_operateemail;
} // namespace gm

// No mail has the type kEmailAny; it stands for all of them in a look-up.
enum GAME_EMAIL_TYPE { kEmailAny = 0, kEmailSystem = 1, kEmailPlayer = 2, kEmailOther = 4 };

class GamePlayerEmailItem {
public:
    struct Sender {
        int userId = 0;
        int playerId = 0;
        std::string name;
    };

    virtual ~GamePlayerEmailItem() = default;

    void fill(const gm::ObjMail& record);

    int getUniqueID() const { return uniqueId_; }
    GAME_EMAIL_TYPE getType() const { return type_; }
    bool getUnRead() const { return unread_; }
    const Sender& getSender() const { return sender_; }
    const std::string& getTitle() const { return title_; }
    const std::string& getContent() const { return content_; }
    int getSendTime() const { return sendTime_; }
    // The seconds until the server deletes it.
    int getRemainTime() const;

    // What an attachment holds is the game's business.
    virtual void setAttachment(const std::string& /*bytes*/) {}
    virtual bool hasAttachment() const { return false; }

private:
    int uniqueId_ = 0;
    GAME_EMAIL_TYPE type_ = kEmailSystem;
    bool unread_ = false;
    Sender sender_;
    std::string title_;
    std::string content_;
    int sendTime_ = 0;
    int deleteTime_ = 0;
};

class GamePlayerEmail : public DataModule<GamePlayerEmail> {
public:
    static constexpr std::string_view kTypeName = "DATA_EMAIL";

    enum Event { kMailboxChanged, kDeleted, kAttachmentTaken, kRead };

    bool initDefaultValue() override;

    // The highest id comes first. Null when there is none; valid until the next push.
    int getEmailItemCount(int type) const;
    GamePlayerEmailItem* getGamePlayerEmailItem(int type, int index) const;
    // The place of the mail among those of the type, as getGamePlayerEmailItem counts them, or -1.
    int getEmailItemIndex(int type, int uniqueId) const;
    // Whether any mail of the box carries an attachment.
    bool hasAnyAttachment() const;
    GamePlayerEmailItem* getEmailItemByUniqueId(int uniqueId) const;

    bool sendEmail(int userId, int playerId, const std::string& title, const std::string& content,
                   GAME_EMAIL_TYPE type);

    // These show the wait dialog.
    bool deleteEmail(int uniqueId);
    bool deleteAllEmail();
    bool drawAttachment(int uniqueId);
    bool drawAllAttachment();
    bool setAlreadyRead(int uniqueId);

    // Report the result of taking attachments that did not come as an answer to the above.
    void onDrawedEmail(int uniqueId, int result);
    void onDrawedAllEmail(int result);

    // One observer for each Event; it gets the GamePlayerEmail.
    Subscription regObserver(Observer<GamePlayerEmail> delegate, Event event)
    {
        return observers_.set(event, std::move(delegate));
    }
    bool delObserver(Event event);

protected:
    virtual std::unique_ptr<GamePlayerEmailItem> createNewEmail() const;
    const std::vector<std::unique_ptr<GamePlayerEmailItem>>& mails() const { return mails_; }

private:
    void onRespEmail(const gm::rsp_email& notice);
    void onRespOperateEmail(const gm::rsp_operateemail& answer);
    void removeMails(const gm::rsp_email& notice);
    void updateMails(const gm::rsp_email& notice);

    std::vector<std::unique_ptr<GamePlayerEmailItem>> mails_;
    KeyedObservers<Event, GamePlayerEmail> observers_;
    Handlers handlers_;
};
