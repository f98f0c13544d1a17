/*
 * Plans a walk between two points of the map. Both are clamped into it and the goal is moved off
 * barriers; if the straight line between them is clear, the plan is just the two ends. Otherwise a
 * Search runs over the grid, with OpenList choosing the next cell and a table of visits recording
 * how each cell was reached, and its steps are thinned to straight stretches. The grid, the heap's
 * place table and the visits share one cell index.
 */
#include "Scene/map/AStar.h"

#include "Scene/map/WalkGrid.h"
#include "engine/Log.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr float kStep = WalkGrid::kCellSize;
constexpr float kEdgeMargin = 32;
constexpr float kStraightCost = 10;
constexpr float kDiagonalCost = 14;

// In cells, with y up: up, left, down, right, up-left, down-left, up-right, down-right.
struct Heading {
    int x;
    int y;
};
constexpr Heading kHeadings[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};

// Counts pixels where the costs count cells, so it outweighs them sixteen-fold.
float estimate(Vec2 from, Vec2 goal)
{
    const float dx = std::abs(from.x - goal.x);
    const float dy = std::abs(from.y - goal.y);
    const float diagonal = std::min(dx, dy);
    // An offset of 48 by 16 has a diagonal part of 16 and gives 14 * 16 + 10 * (64 - 32) = 544,
    // where the walk over those three cells costs 14 + 2 * 10 = 34.
    return kDiagonalCost * diagonal + kStraightCost * (dx + dy - 2 * diagonal);
}

// The cells that wait to be expanded, as a heap on their f score, with a table of where each cell stands.
class OpenList {
public:
    static constexpr int kUnseen = -1;
    static constexpr int kClosed = -2;

    // Barriers are closed from the start.
    explicit OpenList(const std::string& cells) : places_(cells.size())
    {
        std::ranges::transform(cells, places_.begin(), [](char barred) { return barred ? kClosed : kUnseen; });
    }

    bool empty() const { return heap_.empty(); }
    // The index in the heap, or one of the two constants.
    int placeOf(int cell) const { return places_[cell]; }

    // Opens a slot at the end and moves parents with a greater f down into it until the new entry
    // fits. A newcomer does not pass a parent with an equal f.
    void push(int cell, float f)
    {
        int place = static_cast<int>(heap_.size());
        heap_.emplace_back();
        for (; place > 0 && heap_[(place - 1) / 2].f > f; place = (place - 1) / 2)
            put(place, heap_[(place - 1) / 2]);
        put(place, {f, cell});
    }

    int closeBest()
    {
        const int cell = heap_.front().cell;
        removeAt(0);
        places_[cell] = kClosed;
        return cell;
    }

    // The entry that fills the gap only ever sinks, even where a strict heap would have it rise.
    void removeAt(int place)
    {
        const Entry last = heap_.back();
        heap_.pop_back();
        const int count = static_cast<int>(heap_.size());
        if (place == count)
            return;

        for (int child = 2 * place + 1; child < count; child = 2 * place + 1) {
            // The comparison adds 1 when the right child is no worse than the left, so a tie goes
            // to the right.
            if (child + 1 < count)
                child += heap_[child + 1].f <= heap_[child].f;
            if (heap_[child].f >= last.f)
                break;
            put(place, heap_[child]);
            place = child;
        }
        put(place, last);
    }

private:
    struct Entry {
        float f;
        int cell;
    };

    // Entries move only through here, which keeps places_ true to the heap; reach depends on that
    // to take a cell out of the middle.
    void put(int place, Entry entry)
    {
        heap_[place] = entry;
        places_[entry.cell] = place;
    }

    std::vector<Entry> heap_;
    std::vector<int> places_;
};

// One search. Its points keep the start's offset within a cell.
class Search {
public:
    // The visits start uninitialised. The cell's place in open_ tells whether its record has been
    // written, so ask that before reading one.
    Search(const WalkGrid& grid, Vec2 goal)
        : grid_(grid), goal_(goal), open_(grid.bytes()),
          visits_(std::make_unique_for_overwrite<Visit[]>(grid.bytes().size()))
    {
    }

    // The steps after the start; nothing when there is no way.
    std::optional<MapPath> run(Vec2 start)
    {
        const auto first = grid_.cellAt(start);
        if (!first)
            return std::nullopt;
        visits_[grid_.indexOf(*first)] = {start.x, start.y, 0, kNoParent};
        // The start is alone in the heap, so its f does not matter. The push also overwrites a
        // closed mark, and a start inside a barrier is therefore expanded all the same.
        open_.push(grid_.indexOf(*first), 0);

        while (!open_.empty()) {
            const int cell = open_.closeBest();
            const Vec2 left = goal_ - visits_[cell].point();
            // Points keep the start's offset and need not fall on the goal, so up to one cell away
            // on both axes counts as arrived.
            if (std::abs(left.x) <= kStep && std::abs(left.y) <= kStep)
                return stepsTo(cell);
            expand(cell);
        }
        return std::nullopt;
    }

private:
    static constexpr int kNoParent = -1;

    // Set only for the cells that have been seen.
    struct Visit {
        Vec2 point() const { return {x, y}; }

        float x;
        float y;
        float g;
        int parent;
    };

    void expand(int from)
    {
        const Visit here = visits_[from];
        const float xs[] = {here.x - kStep, here.x, here.x + kStep};
        const float ys[] = {here.y - kStep, here.y, here.y + kStep};
        const int columns[] = {grid_.columnAt(xs[0]), grid_.columnAt(xs[1]), grid_.columnAt(xs[2])};
        const int rows[] = {grid_.rowAt(ys[0]), grid_.rowAt(ys[1]), grid_.rowAt(ys[2])};

#pragma GCC unroll 8
        for (const Heading heading : kHeadings) {
            const WalkGrid::Cell cell{columns[1 + heading.x], rows[1 + heading.y]};
            const Vec2 point{xs[1 + heading.x], ys[1 + heading.y]};
            const float cost = heading.x && heading.y ? kDiagonalCost : kStraightCost;
            if (cell.column != WalkGrid::kOutside && cell.row != WalkGrid::kOutside && point.x + point.y >= 1)
                reach(grid_.indexOf(cell), point, here.g + cost, from);
        }
    }

    void reach(int cell, Vec2 point, float g, int parent)
    {
        const int place = open_.placeOf(cell);
        // A closed cell is not opened again, even when a cheaper way to it turns up. Barriers are
        // turned away by the same test.
        if (place == OpenList::kClosed)
            return;

        Visit& visit = visits_[cell];
        if (place == OpenList::kUnseen) {
            visit = {point.x, point.y, g, parent};
        } else if (g < visit.g) {
            // The entry is taken out and pushed anew with its lower f; without the removal the
            // cell would stand in the heap twice. At an equal cost the earlier parent stays, so
            // the order of kHeadings has a say in the route.
            visit.g = g;
            visit.parent = parent;
            open_.removeAt(place);
        } else {
            return;
        }
        open_.push(cell, g + estimate(visit.point(), goal_));
    }

    MapPath stepsTo(int cell) const
    {
        MapPath steps;
        for (; visits_[cell].parent != kNoParent; cell = visits_[cell].parent)
            steps.push_back(visits_[cell].point());
        std::ranges::reverse(steps);
        return steps;
    }

    const WalkGrid& grid_;
    Vec2 goal_;
    OpenList open_;
    std::unique_ptr<Visit[]> visits_;
};

} // namespace

AStarNode* AStarNode::initWithPosition(Vec2 position)
{
    auto* node = engine::make<AStarNode>();
    node->setPosition(position);
    return node;
}

AStar::Plan AStar::findPath(Vec2 start, Vec2 goal) const
{
    Plan nodes;
    for (const Vec2 point : plan(start, goal)) {
        auto* node = AStarNode::initWithPosition(point);
        node->setParent(nodes.empty() ? nullptr : nodes.back().get());
        nodes.emplace_back(node);
    }
    return nodes;
}

MapPath AStar::pointsOf(const Plan& plan)
{
    MapPath points;
    for (const auto& node : plan)
        points.push_back(node->getPosition());
    return points;
}

MapPath AStar::plan(Vec2 start, Vec2 goal) const
{
    if (start == goal)
        return {};
    start = clampIntoMap(start);
    // Clamped first so that the correction starts on the map, and again because its move by whole
    // cells may end in the margin.
    goal = clampIntoMap(correctToPosition(clampIntoMap(goal)));
    if (!NeedUseAStar(start, goal))
        return {start, goal};

    const auto steps = Search(grid_, goal).run(start);
    if (!steps) {
        engine::log("Not found");
        return {};
    }
    MapPath path = OptimizationShortestPath(*steps);
    path.insert(path.begin(), start);
    return path;
}

Vec2 AStar::clampIntoMap(Vec2 point) const
{
    const auto [width, height] = grid_.mapSize();
    // The upper bound is applied last and wins on a map too small for both margins: at a width of
    // 40, x becomes 40 - 32 = 8.
    return {std::min(std::max(kEdgeMargin, point.x), width - kEdgeMargin),
            std::min(std::max(kEdgeMargin, point.y), height - kEdgeMargin)};
}

bool AStar::NeedUseAStar(Vec2 a, Vec2 b) const
{
    const auto [dx, dy] = a - b;
    // Ends this close count as joined without a look at the grid. Past this test the longer side
    // is at least one step, so the slope never divides by zero.
    if (std::abs(dx) < kStep && std::abs(dy) < kStep)
        return false;

    // Steps along the longer side; a steep line is taken with x and y exchanged.
    const bool steep = std::abs(dx) < std::abs(dy);
    const auto turned = [steep](Vec2 point) { return steep ? Vec2{point.y, point.x} : point; };
    a = turned(a);
    b = turned(b);
    const float slope = (a.y - b.y) / (a.x - b.x);
    const float intercept = b.y - slope * b.x;
    // With a step of 16, the line from (0, 0) to (10, 40) is turned to end at (40, 10), and the
    // grid is asked at (0, 0), (4, 16) and (8, 32). The end with the greater coordinate is not
    // sampled.
    for (float x = std::min(a.x, b.x); x < std::max(a.x, b.x); x += kStep) {
        if (grid_.isBarrier(turned({x, slope * x + intercept})))
            return true;
    }
    return false;
}

Vec2 AStar::correctToPosition(Vec2 point) const
{
    const auto cell = grid_.cellAt(point);
    if (!cell || !grid_.isBarrier(*cell))
        return point;

    // A ring is eight cells, not a full square: ring 2 tries (2, 0) and (2, 2) but not (2, 1). The
    // first open one in the order of kHeadings wins. Rows count downwards, hence the minus.
    for (int ring = 1; ring <= std::max(grid_.columns(), grid_.rows()); ++ring) {
        for (const Heading heading : kHeadings) {
            if (!grid_.isBarrier(WalkGrid::Cell{cell->column + heading.x * ring, cell->row - heading.y * ring}))
                return point + Vec2{heading.x * ring, heading.y * ring} * kStep;
        }
    }
    return point;
}

MapPath AStar::OptimizationShortestPath(const MapPath& steps) const
{
    if (steps.empty())
        return {};

    MapPath kept;
    Vec2 anchor = steps.front();
    for (std::size_t index = 1; index < steps.size(); ++index) {
        // When a barrier cuts the line from the anchor, the step before is kept and the blocked
        // step becomes the anchor. If step 0 cannot see step 3, step 2 is kept and the next line
        // is measured from step 3.
        if (NeedUseAStar(anchor, steps[index])) {
            kept.push_back(steps[index - 1]);
            anchor = steps[index];
        }
    }
    kept.push_back(steps.back());
    return kept;
}
