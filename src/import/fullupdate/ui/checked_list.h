#pragma once
// A list with a check box on each entry whose entries carry their key
// apart from their text (fullupdate::KeyEntry).

#include "import/fullupdate/do_not_warn.h"

#include <string>
#include <vector>

class QListWidget;

namespace fullupdate::ui {

void fillCheckedList(QListWidget& list, const std::vector<KeyEntry>& entries);
std::vector<std::string> tickedKeys(const QListWidget& list);
void tickAll(QListWidget& list, bool ticked);

}  // namespace fullupdate::ui
