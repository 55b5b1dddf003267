/*
 * Fills a list box or a combo box from a query and keeps, in keys_, the bound column of each row
 * at the same position as its text, so a highlighted position maps straight to its key. The widget
 * handed to the constructor is the one every method drives; with neither widget, fill still stores
 * keys and the current row is always -1.
 */
#include "platform/ui/data_list.h"

#include "platform/ui/qt_text.h"

#include <QComboBox>
#include <QListWidget>

namespace platform::ui {

DataList::DataList(QListWidget* list) : list_(list) {}

DataList::DataList(QComboBox* combo) : combo_(combo) {}

void DataList::fill(Database& db, const std::string& sql, const Params& params, const std::string& listField,
                    const std::string& boundColumn)
{
    keys_.clear();
    QStringList texts;
    for (const auto& row : db.query(sql, params)) {
        texts << q(row[listField].textOr());
        // keys_ grows in step with texts, so key i belongs to the text shown at row i.
        keys_.push_back(row[boundColumn]);
    }
    if (list_) {
        list_->clear();
        list_->addItems(texts);
    } else if (combo_) {
        combo_->clear();
        combo_->addItems(texts);
    }
    setCurrentRow(-1);
}

Value DataList::keyAt(int row) const
{
    // Out of range, including -1 for no highlight, gives a default Value.
    return row >= 0 && row < count() ? keys_[static_cast<std::size_t>(row)] : Value();
}

int DataList::currentRow() const
{
    if (list_)
        return list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow() : -1;
    if (combo_)
        return combo_->currentIndex();
    return -1;
}

void DataList::setCurrentRow(int row)
{
    if (list_) {
        if (row < 0) {
            list_->clearSelection();
            list_->setCurrentRow(-1);
        } else {
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            list_->scrollToItem(list_->item(row));
        }
    } else if (combo_) {
        combo_->setCurrentIndex(row);
    }
}

Value DataList::boundText() const
{
    return keyAt(currentRow());
}

bool DataList::setBoundText(const Value& key)
{
    for (int row = 0; row < count(); ++row) {
        const Value& k = keys_[static_cast<std::size_t>(row)];
        bool same = false;
        try {
            // Keys are compared by their text; a Null key never matches, and a key whose text
            // throws is skipped rather than ending the search.
            same = !k.isNull() && k.textOr() == key.textOr();
        } catch (const Error&) {
        }
        if (same) {
            setCurrentRow(row);
            return true;
        }
    }
    setCurrentRow(-1);
    return false;
}

}  // namespace platform::ui
