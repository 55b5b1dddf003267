#pragma once
// A list with a check box on each entry whose entries carry their key
// apart from their text (fullupdate::KeyEntry), and what the review and
// the do-not-warn list do with the keys ticked.

#include "import/fullupdate/do_not_warn.h"

#include <string>
#include <vector>

class QListWidget;

namespace platform {
class Error;
}

namespace fullupdate::ui {

void fillCheckedList(QListWidget& list, const std::vector<KeyEntry>& entries);
std::vector<std::string> tickedKeys(const QListWidget& list);
void tickAll(QListWidget& list, bool ticked);

// "Add to 'No Warnings'" of both screens: asks, then adds the ticked keys
// not on the do-not-warn list yet. False when the user cancelled.
bool addTickedToDoNotWarn(const QListWidget& list);

// The error box of these screens: the number, two blanks, the description.
void showNumberedError(const platform::Error& e);

}  // namespace fullupdate::ui
