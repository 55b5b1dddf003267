/*
 * Fills Qt list widgets with unticked check boxes whose keys sit beside their display text, and
 * reads back the keys of the ticked rows in list order. Those keys can be handed to the
 * do-not-warn list once the user confirms.
 */
#include "import/fullupdate/ui/checked_list.h"

#include "platform/database.h"
#include "platform/messages.h"
#include "shell/globals.h"

#include <QListWidget>

namespace fullupdate::ui {

void fillCheckedList(QListWidget& list, const std::vector<KeyEntry>& entries)
{
    list.clear();
    for (const auto& e : entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.text), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The key is kept under Qt::UserRole, so the text shown can differ from what tickedKeys
        // returns.
        item->setData(Qt::UserRole, QString::fromStdString(e.key));
    }
}

std::vector<std::string> tickedKeys(const QListWidget& list)
{
    std::vector<std::string> keys;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            keys.push_back(list.item(i)->data(Qt::UserRole).toString().toStdString());
    return keys;
}

void tickAll(QListWidget& list, bool ticked)
{
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool addTickedToDoNotWarn(const QListWidget& list)
{
    if (platform::messages().show("OK to add selected items to 'NO WARNINGS' list ?", "No Warnings List",
                                  platform::Buttons::OKCancel) != platform::Answer::OK)
        return false;
    // From here the result is true whether or not the add succeeded; a failure only shows its
    // error, so the caller reloads either way.
    try {
        // Each add opens its own connection on the main database from the globals.
        platform::Database main(shell::globals().mainDbPath);
        addDoNotWarn(main, tickedKeys(list));
    } catch (const platform::Error& e) {
        showNumberedError(e);
    }
    return true;
}

void showNumberedError(const platform::Error& e)
{
    platform::messages().show(std::to_string(e.number()) + "  " + e.description());
}

}  // namespace fullupdate::ui
