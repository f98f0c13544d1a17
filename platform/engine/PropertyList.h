#pragma once

// A value of an XML property list: a text, a list or a dictionary. Numbers and truth values are kept as
// their texts. Asking for something that is not there gives an empty value, never an error.

#include "engine/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PropertyList {
public:
    using List = std::vector<PropertyList>;
    using Dictionary = std::map<std::string, PropertyList, std::less<>>;

    PropertyList() = default;
    explicit PropertyList(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    explicit PropertyList(List items) : kind_(Kind::List), items_(std::move(items)) {}
    explicit PropertyList(Dictionary members) : kind_(Kind::Dictionary), members_(std::move(members)) {}

    // Each gives nothing, and logs one line, when the document is garbled. `origin` names it in that line.
    static std::optional<PropertyList> parse(std::string_view xml, std::string_view origin);
    static std::optional<PropertyList> load(std::string_view resourceName);
    static std::optional<PropertyList> loadPath(std::string_view path);

    // Every text is written as a <string>.
    std::string toXml() const;
    bool savePath(std::string_view path) const;

    bool isNull() const { return kind_ == Kind::Null; }
    bool isList() const { return kind_ == Kind::List; }
    bool isDictionary() const { return kind_ == Kind::Dictionary; }

    const List& items() const { return items_; }
    const Dictionary& members() const { return members_; }
    bool has(std::string_view key) const { return members_.contains(key); }
    const PropertyList& operator[](std::string_view key) const;
    // Makes this value a dictionary if it was none.
    void set(std::string key, PropertyList value);

    const std::string& asText() const { return text_; }
    // The number that the text starts with, or 0.
    int asInt() const;
    float asFloat() const;
    // False for "", "0" and "false".
    bool asBool() const;
    // From "{x,y}", "{w,h}" and "{{x,y},{w,h}}".
    Vec2 asVec2() const;
    Size asSize() const;
    Rect asRect() const;

private:
    enum class Kind { Null, Text, List, Dictionary };

    Kind kind_ = Kind::Null;
    std::string text_;
    List items_;
    Dictionary members_;
};

} // namespace engine
