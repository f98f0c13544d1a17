/*
 * Makes market modules that are ready to receive answers, and counts the role's own listings among
 * those held.
 */
#include "logic/trade/VXGamePlayerTrade.h"

#include "gamebase/GameComm.h"

namespace {

const RegisterDataModule<VXGamePlayerTrade> kPrototype;

} // namespace

std::unique_ptr<GamePlayerData> VXGamePlayerTrade::New() const
{
    auto trade = std::make_unique<VXGamePlayerTrade>();
    // Default construction alone hooks up no handlers, so an instance made without New hears no
    // answers.
    trade->registerHandlers();
    return trade;
}

int VXGamePlayerTrade::findMyTradeCount() const
{
    return static_cast<int>(std::ranges::count_if(entries(), [](const GamePlayerTradeItem& entry) {
        return GameComm::isMineAccount(entry.getUserId(), entry.getPlayerId());
    }));
}
