#pragma once

// The long world: every list of an outgoing message made as long as the world's length, so that a client meets each
// of its lists at a length that no sample table has.
//
// A list that holds entries keeps them, and copies of them follow until it has `length` entries. Each copy varies the
// entry's own id and name, so that it is an entry of its own, and keeps every other field, among them the keys that
// lead a client to the list: the room, the namespace, the guild, the owner. An entry that is one of its own by its
// kind, as a worn piece is by its slot, and names nothing but articles is copied as it is, so that the piece that a
// copy names is one that the role holds. Only the first entry of a list has its own lists made long in turn, so that a
// message grows with the length and not with its square. An empty list stays empty: the world's tables give one entry
// where a list is to be long.

#include <string>
#include <string_view>

namespace sandbox {

// The message of that type, given on the wire, with its lists made long. A type that the schemas do not know, or bytes
// that do not read, come back as they are.
std::string lengthenLists(std::string_view type, const std::string& bytes, int length);

} // namespace sandbox
