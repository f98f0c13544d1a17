#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

// The count of an object under destruction: a Ref taken by its destructor must not destroy it again.
constexpr int kDying = 1 << 30;

int liveObjects = 0;

std::vector<Object*>& pool()
{
    static auto* objects = new std::vector<Object*>;
    return *objects;
}

} // namespace

Object::Object()
{
    ++liveObjects;
}

Object::~Object()
{
    --liveObjects;
}

void Object::release()
{
    if (--references_ > 0)
        return;
    references_ = kDying;
    lifetime_.reset();
    delete this;
}

std::weak_ptr<void> Object::lifetime() const
{
    if (!lifetime_ && references_ < kDying / 2)
        lifetime_ = std::make_shared<char>();
    return lifetime_;
}

int Object::liveCount()
{
    return liveObjects;
}

void keepForFrame(Object* object)
{
    object->retain();
    pool().push_back(object);
}

void drainPool()
{
    // Destructors may make objects of their own.
    while (!pool().empty()) {
        for (Object* object : std::exchange(pool(), {}))
            object->release();
    }
}

} // namespace engine
