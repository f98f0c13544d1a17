#pragma once

// A proposal of marriage: the proposing form, in which the player picks a wedding grade and proposes to the teammate,
// and the answering form, in which the other player agrees or refuses.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

#include <optional>

namespace engine {
class MenuItem;
}
struct WeddingGrade;

class DialogProposal : public ui::Modal {
public:
    static constexpr int kProposing = 0;

    explicit DialogProposal(int level) : Modal(ui::Level{level}) {}
    // On the host: the proposing form among the matchmaker's dialogs, the answering form over the whole main scene.
    // Null for an answering form whose grade or proposer is unknown here.
    static DialogProposal* open(ui::Parent host, int level, int form, int userId, int playerId, int grade);
    static DialogProposal* create(int level, int form, int userId, int playerId, int grade);

    void setPartner(int userId, int playerId);
    // The grade that a launch proposes; none before one is chosen.
    const WeddingGrade* chosenGrade() const;

private:
    bool initInitiative();
    bool initPassivity();
    void buildGrade(engine::Node& menu, engine::Node& picture, int grade, int count);
    void onLaunch();
    void answer(bool agree);

    int userId_ = -1;
    int playerId_ = -1;
    int grade_ = -1;
    // The grade's level: the next answer of the grades replaces their rows.
    std::optional<int> chosenLv_;
};

// The ring article of a wedding grade as the proposal shows it, and what its price costs now.
int proposalRingArticle(int grade);
int weddingPriceCount(const WeddingGrade& grade);
