#pragma once
// The lookups by name or description: one list of every row of a master,
// filling the window, that moves the master screen along with the
// highlight as the user browses. The list opens with its count and reads
// the rows it shows as they come into view.
// Releasing Enter or Esc, or a double click, closes it; closing never
// undoes the move.

#include "platform/database.h"
#include "platform/seek_list.h"
#include "platform/ui/pick_list.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QVBoxLayout;

namespace shell::ui {

class ListLookup : public QDialog {
    Q_OBJECT

public:
    ~ListLookup() override;

    platform::ui::PickList* DBList1 = nullptr;

    // The key of the highlighted row; empty when none is highlighted.
    platform::Value boundText() const;

protected:
    // Lists the rows of `list` from the main database (mainDbPath), reading
    // only those shown: `listField` the text shown, `keyField` the key.
    ListLookup(const char* name, const QString& caption, platform::ListQuery list, const std::string& listField,
               const std::string& keyField, QWidget* parent);

    // The highlighted row's key, on every click and key release in the list.
    virtual void syncFromList(const platform::Value& key) = 0;
    // Esc released, before the lookup closes.
    virtual void escapeReleased() {}
    // The key to highlight when the lookup becomes active; none: nothing.
    virtual std::optional<platform::Value> keyToHighlight() const = 0;

    // The window's column, for what a lookup shows below its list.
    QVBoxLayout* column() const { return column_; }
    // The lookup's read-only connection to the main database.
    platform::Database& database() { return *db_; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();

    // Highlights the row of `key`; nothing when no row has it.
    void highlight(const platform::Value& key);

    QVBoxLayout* column_ = nullptr;
    std::unique_ptr<platform::Database> db_;
    platform::SeekList* rows_ = nullptr;  // the list's rows, owned by its model
    std::string keyField_;
};

}  // namespace shell::ui
