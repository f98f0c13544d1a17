/*
 * Does arithmetic on a fighter's attributes without naming them one by one. A single table ties
 * each member to the record's presence check and getter, and the operators, the conversion and the
 * lookups all walk that table. An attribute added to the struct therefore needs a row there, or
 * all of these would pass over it.
 */
#include "gamebase/VXGameFightAttrSpan.h"

#include "gamebase/Saturated.h"
#include "proto/obj_fightspan.pb.h"

#include <cstdint>

namespace {

using Span = VXGameFightAttrSpan;
using Record = vx::obj_fightspan;

// Pointers to members, applied to whichever span or record is at hand.
struct Attribute {
    int Span::*member;
    bool (Record::*isSent)() const;
    std::int32_t (Record::*sent)() const;
};

// In display order.
constexpr Attribute kAttributes[Span::kAttrCount] = {
    {&Span::hp, &Record::has_hp, &Record::hp},
    {&Span::sp, &Record::has_sp, &Record::sp},
    {&Span::fightspeed, &Record::has_fightspeed, &Record::fightspeed},
    {&Span::physicalattack, &Record::has_physicalattack, &Record::physicalattack},
    {&Span::magicattack, &Record::has_magicattack, &Record::magicattack},
    {&Span::physicalarmor, &Record::has_physicalarmor, &Record::physicalarmor},
    {&Span::magicarmor, &Record::has_magicarmor, &Record::magicarmor},
    {&Span::percenthit, &Record::has_percenthit, &Record::percenthit},
    {&Span::percentdodge, &Record::has_percentdodge, &Record::percentdodge},
    {&Span::percentcrit, &Record::has_percentcrit, &Record::percentcrit},
    {&Span::percentavoidcrit, &Record::has_percentavoidcrit, &Record::percentavoidcrit},
    {&Span::percentblock, &Record::has_percentblock, &Record::percentblock},
    {&Span::percentavoidblock, &Record::has_percentavoidblock, &Record::percentavoidblock},
};

// The attributes are sums and products of a server's numbers, which may not fit.
int withBonus(std::int64_t value, int percentage)
{
    // The product of two ints fits in 64 bits, so limiting comes last. The division drops the
    // fraction: 250 raised by 15 gives 250 + 37 = 287.
    return saturated(value + value * percentage / 100);
}

} // namespace

Span& Span::operator=(const Record& record)
{
    type = static_cast<SpanType>(record.type());
    for (const auto& [member, isSent, sent] : kAttributes) {
        // An attribute that was not sent keeps the value it had, so a partial record updates an
        // existing span.
        if ((record.*isSent)())
            this->*member = (record.*sent)();
    }
    return *this;
}

int Span::getFightAttr(int number) const
{
    // Follows the table's order, not that of the declarations: number 4 is magicattack, though the
    // fifth attribute declared is physicalarmor.
    return number >= 0 && number < kAttrCount ? this->*kAttributes[number].member : 0;
}

int Span::getFightAttrCount() const
{
    int count = 0;
    for (const auto& attribute : kAttributes)
        count += attribute.member != &Span::magicattack && this->*attribute.member > 0;
    return count;
}

Span operator+(const Span& left, const Span& right)
{
    // The type comes from the left operand; that of the right one is not looked at.
    Span sum(left.type);
    for (const auto& attribute : kAttributes)
        sum.*attribute.member = saturatedSum(left.*attribute.member, right.*attribute.member);
    return sum;
}

Span operator-(const Record& record, const Span& span)
{
    Span difference(static_cast<Span::SpanType>(record.type()));
    for (const auto& [member, isSent, sent] : kAttributes) {
        if ((record.*isSent)())
            difference.*member = saturatedDifference((record.*sent)(), span.*member);
    }
    return difference;
}

Span operator*(const Span& span, const Span& percentages)
{
    // The result has the default type, kValues, whatever the operands say.
    Span raised;
    for (const auto& attribute : kAttributes)
        raised.*attribute.member = withBonus(span.*attribute.member, percentages.*attribute.member);
    return raised;
}

Span operator*(const Span& span, int percentage)
{
    Span raised;
    for (const auto& attribute : kAttributes)
        raised.*attribute.member = withBonus(span.*attribute.member, percentage);
    return raised;
}
