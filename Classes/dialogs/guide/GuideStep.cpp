/*
 * Reads a step's text by searching for its parts. Whatever precedes the tip gives the mode, the
 * rest gives the bubble's offset and words, and each may be missing without spoiling the other.
 */
#include "dialogs/guide/GuideStep.h"

#include "gamebase/Text.h"
#include "logic/guide/VXGameGuideMgr.h"

#include <algorithm>

namespace {

constexpr std::string_view kTipStart = "tips:(";
constexpr std::string_view kTimeWord = "time";
constexpr std::size_t kMaxTipLength = 255;
constexpr auto npos = std::string_view::npos;

std::optional<int> parseWaitTime(std::string_view head)
{
    if (head.find("click") != npos)
        return GuideStep::kUntilTapped;
    // Without the time word the inner search gives npos, and a search from there finds nothing
    // either.
    const std::size_t colon = head.find(':', head.find(kTimeWord));
    if (colon == npos)
        return std::nullopt;
    // Not below 0, so that "time:-1" cannot pass for kUntilTapped.
    return std::max(leadingInt(head.substr(colon + 1)), 0);
}

// From "x,y)(text)".
std::optional<GuideStep::Tip> parseTip(std::string_view rest)
{
    const std::size_t comma = rest.find(',');
    // In "0,-20)(Tap here)" this is index 6. The last bracket closes the text, so the words may
    // hold brackets themselves.
    const std::size_t open = rest.find('(', rest.find(')', comma));
    const std::size_t close = rest.rfind(')');
    if (open == npos || close < open)
        return std::nullopt;
    return GuideStep::Tip{{leadingInt(rest), leadingInt(rest.substr(comma + 1))},
                          std::string(rest.substr(open + 1, std::min(close - open - 1, kMaxTipLength)))};
}

} // namespace

GuideScript GuideScript::of(const VXGameGuideGroup& group)
{
    return {group.guideId, group.buttonIds, group.contents};
}

void GuideScript::reportFinished() const
{
    VXGameGuideMgr::getInstence()->reqReportGuideFinish(id);
}

GuideStep GuideStep::parse(std::string_view text)
{
    // The tip's own words say nothing about the mode.
    const std::size_t tip = text.find(kTipStart);
    return {parseWaitTime(text.substr(0, tip)),
            tip == npos ? std::nullopt : parseTip(text.substr(tip + kTipStart.size()))};
}
