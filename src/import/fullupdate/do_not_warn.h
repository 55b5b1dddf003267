#pragma once
// The do-not-warn list Inventory_DoNotWarn: the item keys (ALT item numbers
// or item numbers, as text) whose not-found warnings the staged import's
// review leaves out. Keys compare as the database compares text (letter
// case ignored); a key is never listed twice.
//
// The lists the screens offer carry each entry's key beside its text, so a
// description holding " | " never changes the key that is stored.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Database;
}

namespace fullupdate {

// An entry of a checked list: the text shown and the key it stands for.
struct KeyEntry {
    std::string text;
    std::string key;
};

// checkDismissed: is the key on the list?
bool checkDismissed(platform::Database& main, const std::string& key);

// Adds the keys not on the list yet, in one transaction; returns how many.
std::int64_t addDoNotWarn(platform::Database& main, const std::vector<std::string>& keys);
// Deletes every row equal to one of the keys, in one transaction.
std::int64_t deleteDoNotWarn(platform::Database& main, const std::vector<std::string>& keys);
// The keys of the list, in table order.
std::vector<std::string> doNotWarnKeys(platform::Database& main);

enum class KeyKind { AltItem, ItemNumber };
// noWarnings' loadList: the master's items by description whose key (the
// ALT item number trimmed, or the item number) is not empty and not on the
// list, as "Description | key".
std::vector<KeyEntry> doNotWarnCandidates(platform::Database& main, KeyKind kind);

}  // namespace fullupdate
