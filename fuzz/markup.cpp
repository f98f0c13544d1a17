// Whatever another player may send as chat content, through the readers; and whatever one may type, through the
// writer, which must never let typed text become a segment of another kind.

#include "logic/chat/ChatMarkup.h"

#include <cstdlib>
#include <set>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::string nameOf(int kind)
{
    static const char* const names[] = {"", "", "Smiley", "Object", "Animal", "Coords", "Market"};
    return kind >= 2 && kind <= 6 ? names[kind] : "??????";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const markup::Reading reading = markup::read(input);
    for (const markup::Segment& segment : reading.segments) {
        require(segment.content.data() >= input.data() &&
                segment.content.data() + segment.content.size() <= input.data() + input.size());
        if (const auto link = markup::readLink(segment))
            require(link->wish.empty() || segment.kind == markup::kRedEnvelope);
        markup::faceNumber(segment.content);
    }

    const std::vector<markup::MsgExtData> attachments{{0, markup::kFace, markup::face(3)},
                                                      {1, markup::kPosition, markup::position(110, 5, 6)}};
    const std::string sent = markup::convert(input, attachments, nameOf);
    const markup::Reading back = markup::read(sent);
    require(!back.broken);
    for (const markup::Segment& segment : back.segments)
        require(segment.kind == markup::kText || segment.kind == markup::kFace || segment.kind == markup::kPosition);
    return 0;
}
