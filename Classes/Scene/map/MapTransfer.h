#pragma once

// An exit: the glowing spot on a map from which one enters another.

#include "engine/Sprite.h"

class MapTransfer : public engine::Sprite {
public:
    MapTransfer(int toMapId, engine::Vec2 toPoint);
    static MapTransfer* create(int toMapId, engine::Vec2 toPoint)
    {
        return engine::make<MapTransfer>(toMapId, toPoint);
    }

    int getToMapId() const { return toMapId_; }
    engine::Vec2 getToPoint() const { return toPoint_; }
    // Whether the server added it at run time.
    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }

    // Whether feet at that point of the map step on it.
    bool isEnteredAt(engine::Vec2 point) const;
    // Whether a figure at that point stands in its light.
    bool veils(engine::Vec2 point) const;

private:
    int toMapId_;
    engine::Vec2 toPoint_;
    bool dynamic_ = false;
};
