/*
 * Holds finished units in a locked first-in, first-out queue, so that one thread can push while
 * another pops without either waiting for data.
 */
#include "net/CCSocketMsgDecoder.h"

void CCSocketMsgDecoder::pushMsg(std::unique_ptr<CCSocketMsg> unit)
{
    ScopedLock lock(lock_);
    units_.push_back(std::move(unit));
}

std::unique_ptr<CCSocketMsg> CCSocketMsgDecoder::popMsg()
{
    ScopedLock lock(lock_);
    if (units_.empty())
        return nullptr;

    auto unit = std::move(units_.front());
    units_.pop_front();
    return unit;
}

std::size_t CCSocketMsgDecoder::size() const
{
    ScopedLock lock(lock_);
    return units_.size();
}
