#pragma once

// Something that a node does over time. The ready-made ones are in engine/Actions.h; a new kind derives
// from IntervalAction. An action runs on one node at a time, and starts afresh when it is run again.

#include "engine/Node.h"

namespace engine {

class Action : public Object {
public:
    // In seconds; infinite for one that repeats for ever.
    virtual float duration() const = 0;
    // The action that undoes this one. An action without an opposite gives itself.
    virtual Action* reverse() { return this; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The two steps by which a node, or an action made of others, drives an action.

    // `root` is the outermost action, the one that the node runs.
    void start(Node& target, Action& root);
    // Uses up `seconds`. True when the action has ended; `seconds` then holds what it did not need.
    virtual bool advance(float& seconds) = 0;

protected:
    virtual void onStart() {}
    Node& target() const { return *target_; }
    void startPart(Action& part) const { part.start(*target_, *root_); }
    // True once a callback has stopped the outermost action, or has run it anew.
    bool isInterrupted() const;

private:
    friend class Node;

    int tag_ = kNoTag;
    Node* target_ = nullptr;
    Action* root_ = nullptr;
    // Of the outermost action only.
    Node* runner_ = nullptr;
    std::uint64_t startTick_ = 0;
    // Where it stands in its runner's actions.
    std::size_t place_ = 0;
};

class IntervalAction : public Action {
public:
    // A negative duration counts as 0.
    explicit IntervalAction(float duration) : duration_(duration > 0 ? duration : 0) {}

    float duration() const override { return duration_; }
    bool advance(float& seconds) override;

protected:
    // Notes where the target starts from.
    virtual void begin() {}
    // `progress` rises from 0; the last call has exactly 1.
    virtual void update(float progress) = 0;

private:
    void onStart() final;

    float duration_;
    double elapsed_ = 0;
};

} // namespace engine
