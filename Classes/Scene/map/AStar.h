#pragma once

// Plans walks on a walk grid. A plan is sent to the server and walked by other clients, so every choice here is part of
// the protocol: the order of the neighbours, the overweight estimate, the heap's ties and the thinning.

#include "Scene/map/MapPaths.h"
#include "engine/Object.h"

class WalkGrid;

// A point of a plan.
class AStarNode : public engine::Object {
public:
    static AStarNode* initWithPosition(engine::Vec2 position);

    engine::Vec2 getPosition() const { return position_; }
    void setPosition(engine::Vec2 position) { position_ = position; }
    // The point before it; null for the first.
    AStarNode* getParent() const { return parent_; }
    void setParent(AStarNode* parent) { parent_ = parent; }
    float getGScore() const { return g_; }
    void setGScore(float score) { g_ = score; }
    float getHScore() const { return h_; }
    void setHScore(float score) { h_ = score; }
    float fScore() const { return g_ + h_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    engine::Vec2 position_;
    engine::WeakRef<AStarNode> parent_;
    float g_ = 0;
    float h_ = 0;
    int tag_ = -1;
};

class AStar {
public:
    using Plan = std::vector<engine::Ref<AStarNode>>;

    // The grid is read in place, and must outlive the planner.
    static std::unique_ptr<AStar> creat(const WalkGrid& grid) { return std::make_unique<AStar>(grid); }
    explicit AStar(const WalkGrid& grid) : grid_(grid) {}

    // From the start to the goal or beside it. Empty when the two are equal or there is no way.
    Plan findPath(engine::Vec2 start, engine::Vec2 goal) const;
    static MapPath pointsOf(const Plan& plan);

    // Whether a barrier lies on the straight line.
    bool NeedUseAStar(engine::Vec2 a, engine::Vec2 b) const;
    // Moves a point that lies in a barrier onto open ground near by, if there is any.
    engine::Vec2 correctToPosition(engine::Vec2 point) const;
    MapPath OptimizationShortestPath(const MapPath& steps) const;

private:
    MapPath plan(engine::Vec2 start, engine::Vec2 goal) const;
    engine::Vec2 clampIntoMap(engine::Vec2 point) const;

    const WalkGrid& grid_;
};
