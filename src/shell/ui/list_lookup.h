#pragma once
// The lookups by name or description: one list of every row of a master,
// filling the window, that moves the master screen along with the
// highlight as the user browses. The list is read when the lookup opens.
// Releasing Enter or Esc, or a double click, closes it; closing never
// undoes the move.

#include "platform/value.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QListWidget;
class QVBoxLayout;

namespace platform::ui {
class DataList;
}

namespace shell::ui {

class ListLookup : public QDialog {
    Q_OBJECT

public:
    ~ListLookup() override;

    QListWidget* DBList1 = nullptr;

    // The key of the highlighted row; empty when none is highlighted.
    platform::Value boundText() const;

protected:
    // Reads the list from the main database (mainDbPath): `sql` gives the
    // rows in list order, `listField` the text shown, `keyField` the key.
    ListLookup(const char* name, const QString& caption, const std::string& sql, const std::string& listField,
               const std::string& keyField, QWidget* parent);

    // The highlighted row's key, on every click and key release in the list.
    virtual void syncFromList(const platform::Value& key) = 0;
    // Esc released, before the lookup closes.
    virtual void escapeReleased() {}
    // The key to highlight when the lookup becomes active; none: nothing.
    virtual std::optional<platform::Value> keyToHighlight() const = 0;

    // The window's column, for what a lookup shows below its list.
    QVBoxLayout* column() const { return column_; }
    platform::ui::DataList& list() { return *list_; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();

    QVBoxLayout* column_ = nullptr;
    std::unique_ptr<platform::ui::DataList> list_;
};

}  // namespace shell::ui
