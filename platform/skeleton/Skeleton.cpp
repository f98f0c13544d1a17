/*
 * Turns shared skeleton data into a posed figure, frame by frame. The data comes from a cache that
 * hands the same parsed object to every skeleton built from the same files and scale. Playing a
 * clip sets the name, duration and time; update moves the time, and the pose is computed from them
 * when a bone is asked for or the figure is drawn. Posing starts from the setup pose, lays the
 * clip's tracks over it, then chains bones from parent to child. Drawing picks an attachment per
 * slot and submits one quad for it.
 */
#include "skeleton/Skeleton.h"

#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "skeleton/SkeletonAtlas.h"
#include "skeleton/SkeletonData.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

namespace engine {

struct Skeleton::Pose {
    struct Slot {
        // Views the strings held by data_, which outlives the pose.
        std::string_view attachment;
        Color color;
    };

    std::vector<SkeletonData::Placement> placements;
    std::vector<Transform> boneToNode;
    std::vector<Slot> slots;
};

namespace {

// Turns the short way round. From 350 to 10 degrees the difference is -340, whose remainder is 20,
// so halfway gives 360 and not 180.
float blend(float fromDegrees, float toDegrees, float t)
{
    return fromDegrees + std::remainder(toDegrees - fromDegrees, 360.f) * t;
}

Vec2 blend(Vec2 from, Vec2 to, float t)
{
    return mix(from, to, t);
}

Color blend(Color from, Color to, float t)
{
    // A Bezier curve can leave the range 0 to 1, which positions and angles may follow, but a
    // colour channel must stay between its two keys.
    const auto channel = [t = std::clamp(t, 0.f, 1.f)](int a, int b) { return static_cast<int>(a + (b - a) * t); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

// The last key at or before `time`; null before the first.
template <class Value>
const SkeletonData::Key<Value>* keyAt(const SkeletonData::Timeline<Value>& keys, float time)
{
    // Needs keys sorted by time, which the reader guarantees. Of several keys at the same time,
    // the last one wins.
    const auto next = std::ranges::upper_bound(keys, time, {}, &SkeletonData::Key<Value>::time);
    return next == keys.begin() ? nullptr : &*(next - 1);
}

template <class Value>
Value valueAt(const SkeletonData::Timeline<Value>& keys, float time, Value beforeFirst)
{
    const auto* key = keyAt(keys, time);
    // There is nothing to blend towards after the last key, so its value holds for the rest of the
    // clip.
    if (!key || key == &keys.back())
        return key ? key->value : beforeFirst;
    const auto* next = key + 1;
    // The next key is strictly later than `time`, so the divisor is never zero. With keys at 1 and
    // 3 and a time of 1.5, the curve is asked for 0.25.
    return blend(key->value, next->value, key->curve.at((time - key->time) / (next->time - key->time)));
}

const SkeletonData::Attachment* findAttachment(const SkeletonData::Skin* skin, int slot, std::string_view name)
{
    if (!skin)
        return nullptr;
    const auto found = skin->find({slot, std::string(name)});
    return found == skin->end() ? nullptr : &found->second;
}

Quad quadOf(const SkeletonData::Attachment& attachment, Color color)
{
    const AtlasRegion& region = *attachment.region;
    const Size page = region.texture->size();
    // A rotated region takes up swapped sides in the texture: an upright 30 by 50 picture is
    // stored as 50 by 30.
    const Size stored = region.rotated ? Size{region.size.height, region.size.width} : region.size;
    const Quad upright = makeQuad(attachment.shape, color,
                                  {region.origin.x / page.width, region.origin.y / page.height,
                                   stored.width / page.width, stored.height / page.height});
    Quad quad = upright;
    // Turns the picture back upright by giving each corner the texture coordinates of the next
    // one. They are read from the untouched copy, as the last corner needs those that corner 0 had
    // at first.
    for (std::size_t corner = 0; region.rotated && corner < quad.size(); ++corner)
        quad[corner].uv = upright[(corner + 1) % quad.size()].uv;
    return quad;
}

// When a file was last written and how long it is, so that a file written again is read again.
struct FileStamp {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;

    static FileStamp of(const std::string& path)
    {
        // With an error code these calls report a failure by a fixed value instead of throwing, so
        // a stamp can still be compared.
        std::error_code error;
        FileStamp stamp{std::filesystem::last_write_time(path, error), 0};
        stamp.size = std::filesystem::file_size(path, error);
        return stamp;
    }

    bool operator==(const FileStamp&) const = default;
};

// Skeletons of one file share the data read from it while any of them lives: a list of many figures reads and
// parses its file once. Keyed by the files that the names resolve to, and by the scale. Only what loaded is kept,
// so a missing or bad file fails, and logs, on every call. Used on the main thread only, as the atlas's textures are.
class LoadedSkeletons {
public:
    std::shared_ptr<const SkeletonData> load(std::string_view jsonName, std::string_view atlasName, float scale)
    {
        const auto jsonPath = files::resolve(jsonName);
        const auto atlasPath = files::resolve(atlasName);
        // Without both paths there is no key to store under, so the loaders are called directly.
        if (!jsonPath || !atlasPath)
            return SkeletonData::load(jsonName, SkeletonAtlas::load(atlasName), scale);

        const Key key{*jsonPath, *atlasPath, scale};
        // Taken before the files are read. If one is written during the read, the stored stamp is
        // already out of date and the next call loads again.
        const std::pair stamps{FileStamp::of(*jsonPath), FileStamp::of(*atlasPath)};
        if (const auto found = loaded_.find(key); found != loaded_.end()) {
            // Locking first keeps the data alive between the check and the return.
            if (auto data = found->second.data.lock(); data && found->second.stamps == stamps)
                return data;
            // A stale entry has to go, because emplace below would leave an existing key as it is.
            // Skeletons that still hold the old data keep it.
            loaded_.erase(found);
        }
        auto data = SkeletonData::load(jsonName, SkeletonAtlas::load(atlasName), scale);
        if (data) {
            forgetUnused();
            loaded_.emplace(key, Entry{data, stamps});
        }
        return data;
    }

private:
    using Key = std::tuple<std::string, std::string, float>;
    struct Entry {
        // Weak, so that the cache does not keep data, its atlas and its textures alive after the
        // last skeleton is gone.
        std::weak_ptr<const SkeletonData> data;
        std::pair<FileStamp, FileStamp> stamps;
    };

    // Now and then, so that the entries of skeletons long gone do not pile up.
    void forgetUnused()
    {
        if (loaded_.size() < sweepAt_)
            return;
        std::erase_if(loaded_, [](const auto& entry) { return entry.second.data.expired(); });
        // Doubling keeps sweeps rare as the map grows: if 100 entries survive, the next sweep
        // waits for 200.
        sweepAt_ = std::max<std::size_t>(kFirstSweep, 2 * loaded_.size());
    }

    static constexpr std::size_t kFirstSweep = 64;
    std::map<Key, Entry> loaded_;
    std::size_t sweepAt_ = kFirstSweep;
};

LoadedSkeletons& loadedSkeletons()
{
    static LoadedSkeletons loaded;
    return loaded;
}

} // namespace

Skeleton* Skeleton::create(std::string_view jsonName, std::string_view atlasName, float loadScale)
{
    return create(loadedSkeletons().load(jsonName, atlasName, loadScale));
}

Skeleton* Skeleton::create(std::shared_ptr<const SkeletonData> data)
{
    // The other methods use data_ unchecked, so null must be stopped here.
    return data ? make<Skeleton>(std::move(data)) : nullptr;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)), pose_(std::make_unique<Pose>())
{
}

// Defined here because unique_ptr needs the complete Pose to delete it.
Skeleton::~Skeleton() = default;

bool Skeleton::play(std::string_view animation, bool loop)
{
    // Checked before anything is assigned, so an unknown name leaves the running animation alone.
    if (!data_->findClip(animation))
        return false;
    animation_ = animation;
    duration_ = durationOf(animation);
    loops_ = loop;
    time_ = 0;
    scheduleUpdate();
    return true;
}

bool Skeleton::isPlaying() const
{
    // Before the first play both values are 0, which counts as not playing.
    return loops_ || time_ < duration_;
}

float Skeleton::durationOf(std::string_view animation) const
{
    const auto* clip = data_->findClip(animation);
    return clip ? clip->duration : 0;
}

bool Skeleton::setSkin(std::string_view name)
{
    if (!data_->findSkin(name))
        return false;
    skin_ = name;
    return true;
}

void Skeleton::update(float seconds)
{
    time_ += seconds * timeScale_;
    // In a loop of 2 seconds, 2.2 wraps to 0.2. A looping clip of zero length takes the other
    // branch, as fmod by 0 gives no number.
    time_ = loops_ && duration_ > 0 ? std::fmod(time_, duration_) : std::min(time_, duration_);
}

const Skeleton::Pose& Skeleton::pose() const
{
    // The method is const but refills the object behind the pointer. Clearing keeps the vectors'
    // memory for the next frame, and the returned reference shows the new values after the next
    // call.
    Pose& pose = *pose_;
    pose.placements.clear();
    pose.boneToNode.clear();
    pose.slots.clear();
    for (const auto& bone : data_->bones)
        pose.placements.push_back(bone.setup);
    for (const auto& slot : data_->slots)
        pose.slots.push_back({slot.attachment, slot.color});

    // With no such clip the setup pose stands unchanged.
    if (const auto* clip = data_->findClip(animation_)) {
        for (const auto& track : clip->bones) {
            auto& placement = pose.placements[track.bone];
            // Bone keys are relative to the setup pose: offsets and angles are added and scales
            // multiplied, so an empty track changes nothing. A setup rotation of 30 with a key of
            // 15 gives 45.
            const Vec2 factors = valueAt(track.scale, time_, {1, 1});
            placement.position += valueAt(track.translate, time_, {});
            placement.rotation += valueAt(track.rotate, time_, 0.f);
            placement.scale = {placement.scale.x * factors.x, placement.scale.y * factors.y};
        }
        for (const auto& track : clip->slots) {
            auto& slot = pose.slots[track.slot];
            // Unlike bone values, a slot's colour and attachment replace those of the setup. Names
            // cannot be blended, so the attachment switches at its key.
            slot.color = valueAt(track.color, time_, slot.color);
            if (const auto* key = keyAt(track.attachment, time_))
                slot.attachment = key->value;
        }
    }

    // One forward pass is enough, because a parent always stands before its children and its
    // transform is already in the list.
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        const int parent = data_->bones[i].parent;
        const Transform local = pose.placements[i].transform();
        pose.boneToNode.push_back(parent < 0 ? local : pose.boneToNode[parent] * local);
    }
    return pose;
}

std::optional<Vec2> Skeleton::bonePosition(std::string_view name) const
{
    const auto bone = std::ranges::find(data_->bones, name, &SkeletonData::Bone::name);
    if (bone == data_->bones.end())
        return std::nullopt;
    // Works out the whole pose on each call. boneToNode has the same order as the bones, so the
    // index fits both.
    return pose().boneToNode[bone - data_->bones.begin()].apply(Vec2{});
}

void Skeleton::draw(Renderer& renderer, const Transform& toWorld)
{
    const Pose& now = pose();
    const Color tint = shownColor();
    // Either skin may be null, which findAttachment treats as having no match.
    const auto* skin = data_->findSkin(skin_);
    const auto* defaultSkin = data_->findSkin("default");

    // Quads are submitted in slot order, so reordering the slots would change what overlaps what.
    for (int i = 0; i < std::ssize(data_->slots); ++i) {
        const auto* attachment = findAttachment(skin, i, now.slots[i].attachment);
        if (!attachment)
            attachment = findAttachment(defaultSkin, i, now.slots[i].attachment);
        if (!attachment)
            continue;
        const auto& slot = data_->slots[i];
        renderer.drawQuad({attachment->region->texture, slot.additive ? Blend::Additive : Blend::Normal},
                          quadOf(*attachment, tint * now.slots[i].color * attachment->color),
                          toWorld * now.boneToNode[slot.bone] * attachment->toBone);
    }
}

} // namespace engine
