#pragma once
// Lists and combo boxes bound to a query.

#include "platform/database.h"

#include <QPointer>

#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace platform::ui {

// The data-bound list: a list box or a combo box filled from a query,
// showing the list field of each row and keeping its bound column as the
// key. The key of the highlighted row is the list's bound text.
class DataList {
public:
    explicit DataList(QListWidget* list);
    explicit DataList(QComboBox* combo);

    // (Re)fills the list from the query, in the query's order; nothing is
    // highlighted afterwards.
    void fill(Database& db, const std::string& sql, const Params& params, const std::string& listField,
              const std::string& boundColumn);
    int count() const { return static_cast<int>(keys_.size()); }
    Value keyAt(int row) const;
    // The key of the highlighted row; empty when none is highlighted.
    Value boundText() const;
    // Highlights the first row whose key equals `key`; with no such row
    // nothing is highlighted and false comes back.
    bool setBoundText(const Value& key);

private:
    int currentRow() const;
    void setCurrentRow(int row);

    QPointer<QListWidget> list_;
    QPointer<QComboBox> combo_;
    std::vector<Value> keys_;
};

}  // namespace platform::ui
