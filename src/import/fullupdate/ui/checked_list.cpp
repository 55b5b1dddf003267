#include "import/fullupdate/ui/checked_list.h"

#include <QListWidget>

namespace fullupdate::ui {

void fillCheckedList(QListWidget& list, const std::vector<KeyEntry>& entries)
{
    list.clear();
    for (const auto& e : entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.text), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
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

}  // namespace fullupdate::ui
