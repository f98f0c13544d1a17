#pragma once

// The read-only view of another role or of one of its pets, as the query manager's last answer describes them. In
// the role's view a column of heads switches between the role and each pet. Tabs show attributes and skills.

#include "dialogs/DialogSceneComm.h"
#include "gamebase/loading/VXGameDelegateExt.h"

#include <memory>

struct CCImageDecodeData;
struct VXGamePlayerInfo;
struct VXGamePlayerPetInfo;
namespace engine {
class Menu;
class MenuItem;
class RichText;
} // namespace engine
class CCRichText;

class DialogQueryInfo : public DialogSceneComm {
public:
    enum Mode { kPlayerMode = 1, kPetMode = 2 };
    enum Tag {
        kPlayerHeadTag = 11000,
        kHeadColumnTag = 12000,
        kAttributeTab = 110001,
        kSkillTab = 110002,
        kSkillDescTag = 110003,
        kSkillNameTag = 110004,
        kPetSkillTextTag = 117000,
        // The node that holds the role's figure.
        kFigureTag = 117001,
    };
    static constexpr int kEquipSlots = 11;
    static constexpr float kHeadStep = 107;
    static constexpr float kHeadColumnBase = 102;

    DialogQueryInfo(int level, int mode);
    ~DialogQueryInfo() override;
    // Null without a record to show.
    static DialogQueryInfo* create(int level, int mode);
    static DialogQueryInfo* open(int level, int mode);
    using DialogSceneComm::initSelf;
    bool initSelf();

    void onClickExit() override;
    void keyBackClicked() override;

    int shownMode() const { return shown_; }
    const VXGamePlayerPetInfo* shownPet() const { return pet_; }
    engine::Node& headColumn() const { return *heads_; }
    engine::Node& page() const { return *page_; }
    engine::Node& panel() const { return *panel_; }
    bool figureLoaded() const { return figureShown_; }

    void showPlayer();
    void showPet(const VXGamePlayerPetInfo& pet);
    void changePlayerTab(int tab);

private:
    const VXGamePlayerInfo& record() const;
    void buildHeads();
    void clearPanel();
    void initPlayerInfo();
    void addPlayerFigure();
    void onFigureLoaded(const CCImageDecodeData& picture);
    void addEquipment();
    void addActiveSkills();
    void initPetInfo(const VXGamePlayerPetInfo& pet);
    void addPetFigure(int kind);
    void addFightValue(int value);
    void buildPlayerSkills();
    void buildPetSkills(const VXGamePlayerPetInfo& pet);
    engine::Node* skillFrame(bool petMode, float menuHeight);

    int mode_;
    int shown_ = kPlayerMode;
    int headPicture_ = 0;
    bool firstFigure_ = true;
    bool figureShown_ = false;
    const VXGamePlayerPetInfo* pet_ = nullptr;
    engine::Menu* tabs_ = nullptr;
    engine::Node* heads_ = nullptr;
    engine::Node* layer_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* page_ = nullptr;
    // The menu of the formation button, which stays on the panel through every change of head.
    engine::Node* formation_ = nullptr;
    std::unique_ptr<LoadListener> figureLoad_;
};
