#pragma once

// An NPC that may stand for a player: it then has that player's figure, and the nickname below its own name.

#include "Scene/map/CCNpcControl.h"

class PlayerNpc : public CCNpcControl {
public:
    int getMapId() const { return mapId_; }
    void setMapId(int mapId) { mapId_ = mapId; }
    int getUserId() const { return userId_; }
    void setUserId(int userId) { userId_ = userId; }
    int getPlayerId() const { return playerId_; }
    void setPlayerId(int playerId) { playerId_ = playerId; }
    int getPhyle() const { return phyle_; }
    void setPhyle(int phyle) { phyle_ = phyle; }
    int getSex() const { return sex_; }
    void setSex(int sex) { sex_ = sex; }
    const std::string& getNickName() const { return nickname_; }
    void setNickName(std::string_view nickname) { nickname_ = nickname; }
    const std::string& getNpcTip() const { return npcTip_; }
    void setNpcTip(std::string_view tip) { npcTip_ = tip; }

protected:
    using CCNpcControl::CCNpcControl;

    template <class Record>
    static bool namesPlayer(const Record& record)
    {
        return record.userid() != 0 || record.playerid() != 0;
    }

    template <class Record>
    void takePrivateData(const Record& record)
    {
        const Record& player = record.has_userid() ? record : Record::default_instance();
        userId_ = player.userid();
        playerId_ = player.playerid();
        phyle_ = player.phyle();
        sex_ = player.sexy();
        nickname_ = player.nickname();
        if (record.has_mapid())
            mapId_ = record.mapid();
        if (record.has_npctip())
            npcTip_ = record.npctip();
    }

    // False when that player is shown already.
    bool updataFigureByRole(int userId, int phyle, int sex, int direction);
    void updataFigureByNpc(int npcId);
    void updataName(bool showsPlayer);
    // The last step of an initialiser. False for an unknown NPC.
    bool addShadowAndSayTexts();

private:
    void removeBody();
    Node& showName(int tag, std::string_view name, engine::Color color);
    void onTap() override;

    int mapId_ = -1;
    int userId_ = -1; // 0 while it has the figure of its NPC row
    int playerId_ = -1;
    int phyle_ = -1;
    int sex_ = -1;
    std::string nickname_;
    std::string npcTip_;
};
