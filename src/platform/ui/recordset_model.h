#pragma once
// The data-bound grid: a table model over a record set (a table or a
// SELECT) for a QTableView, with columns bound to fields, cells edited in
// place, a check before each changed cell is kept (BeforeColUpdate) and a
// call after (AfterColUpdate), the changed cells of one row checked as a
// whole (BeforeRowUpdate) and stored together when the user leaves the row
// or the screen closes, grid-wide permissions
// to add, change and delete rows, and the selected rows as a list of
// bookmarks in the order they were selected.

#include "platform/display_format.h"
#include "platform/recordset.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QItemSelection;
class QTableView;

namespace platform::ui {

struct GridColumn {
    std::string caption;
    std::string field;
    DisplayFormat format = DisplayFormat::Text;
    bool locked = false;  // shown, never edited
    bool hidden = false;  // kept in the model, not shown by the view
    int width = 0;        // characters; 0: the view decides
};

// A changed cell on its way into the row.
struct CellEdit {
    int column = 0;
    std::string field;
    Value oldValue;   // what the cell held before the edit
    Value newValue;   // what was typed (read through the column's format); may be replaced
    std::string text; // the typed text
    bool cancel = false;  // refuse: the cell gets its old value back
};

class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordSetModel(QObject* parent = nullptr);
    ~RecordSetModel() override;

    // --- data source: each stores a pending row first and clears the
    // selection; errors opening the source throw.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& gridColumns() const { return columns_; }
    // Column of the field, -1 when no column shows it.
    int columnOf(std::string_view field) const;
    // The column of `field` shows what `lookup` gives for the row (a value
    // found elsewhere by the row's key), computed when the row is shown;
    // the column is never edited.
    using Lookup = std::function<Value(int row)>;
    void setLookup(std::string field, Lookup lookup);
    bool setTable(Database& db, std::string table, TableOptions options = {});
    bool setQuery(Database& db, std::string sql, Params params = {}, QueryOptions options = {});
    // Reads the source again (the data control's Refresh).
    bool refresh();
    bool isOpen() const { return rs_ != nullptr; }
    RecordSet& recordset();

    // --- permissions (all allowed by default; a read-only record set
    // allows none)
    void setAllowAddNew(bool allow);
    void setAllowUpdate(bool allow) { allowUpdate_ = allow; }
    void setAllowDelete(bool allow) { allowDelete_ = allow; }
    bool allowAddNew() const { return allowAddNew_; }
    bool allowUpdate() const { return allowUpdate_; }
    bool allowDelete() const { return allowDelete_; }

    // --- hooks
    using BeforeColUpdate = std::function<void(CellEdit& edit)>;
    using AfterColUpdate = std::function<void(int column)>;
    // The user starts the new row (types into the empty last row); the hook
    // may fill cells of it with setCell.
    using OnAddNew = std::function<void(int row)>;
    // The changed row is about to be stored (the user leaves it, the screen
    // closes, code calls storePendingRow). The hook reads the row with
    // value(row, ...), which shows the pending cells, and may still set
    // cells with setCell. False refuses the row: it is dropped as a row the
    // database refuses is, so its cells show what is stored, and the hook
    // gives its own message. A row with no changed cell is not checked.
    using BeforeRowUpdate = std::function<bool(int row)>;
    void setBeforeColUpdate(BeforeColUpdate hook) { beforeColUpdate_ = std::move(hook); }
    void setAfterColUpdate(AfterColUpdate hook) { afterColUpdate_ = std::move(hook); }
    void setBeforeRowUpdate(BeforeRowUpdate hook) { beforeRowUpdate_ = std::move(hook); }
    void setOnAddNew(OnAddNew hook) { onAddNew_ = std::move(hook); }
    // Database errors while storing or deleting; by default the system's
    // error message. A row the database refuses is dropped after the
    // message: its cells show what is stored. A cell typed with a value its
    // column cannot take keeps its old value, and the error names the
    // column by its caption (namedRefusal).
    void setErrorHandler(std::function<void(const Error&)> handler) { onError_ = std::move(handler); }

    // --- rows and cells
    int rowCountStored() const;  // rows of the record set (without the new row)
    bool isNewRow(int row) const;
    // The value a cell shows (a pending edit, else the stored value).
    Value value(int row, std::string_view field) const;
    Value value(int row, int column) const;
    // Sets a cell from code, as a program sets a grid column's value: no
    // BeforeColUpdate; on the empty last row it starts a new row.
    bool setCell(int row, std::string_view field, const Value& v);
    Bookmark bookmark(int row) const;
    // The row of a bookmark, -1 when it is not in the set.
    int rowOf(const Bookmark& bookmark) const;

    // --- the pending row
    bool hasPendingRow() const { return pendingRow_ >= 0; }
    int pendingRow() const { return pendingRow_; }
    // Checks and stores the pending row, with what is typed into the view's
    // open cell editor (a command given by its access key or by Enter leaves
    // the editor open, where a click takes the focus from it); false when
    // BeforeRowUpdate or the database refused it (it is dropped then), or
    // when it is called again while BeforeRowUpdate is still deciding (the
    // row stays pending).
    bool storePendingRow();
    // Takes the text of the view's open cell editor into the pending row and
    // closes the editor, as leaving the cell does; nothing without one.
    // False when the cell's column refused the text (told as it was).
    bool commitOpenEditor();
    void cancelPendingRow();

    // --- a command that goes on with what is typed (Process)
    // A mouse press on `command` takes the focus from the cell being typed,
    // whose editor commits its text as it loses it, before the command is
    // given: watched, the command still learns (storeForCommand) that the
    // text it was given with was refused.
    void watchCommand(QAbstractButton* command);
    // Stores the pending row for a command, with the text still being typed
    // (the open editor's, or the one the command's own press took the focus
    // from). False when the column refused that text: it was told, the cell
    // shows what it kept, the cursor and the focus are back on it, and the
    // command stops; given again, it goes on. A refusal told before the
    // command was given never stops it.
    bool storeForCommand();

    // --- deleting (needs allowDelete; the grid's own delete)
    bool deleteRow(int row);

    // --- selection: bookmarks in the order the rows were selected
    const std::vector<Bookmark>& selectedBookmarks() const { return selected_; }
    void selectRow(int row);
    void deselectRow(int row);
    void deselect(const Bookmark& bookmark);
    // Removes every row from the selection, the last selected first.
    void clearSelection();
    // Selects every row, first to last.
    void selectAll();

    // Shows the model in a view: row selectors selecting whole rows (several
    // with the usual modifiers), hidden columns hidden, the widths and the
    // permissions applied, the pending row stored when the current row
    // changes, the Delete key deleting the selected rows when allowed, and
    // the view's selection kept in step with selectedBookmarks().
    void attach(QTableView* view);
    // Stores the pending row when `screen` is about to close.
    void guardClose(QWidget* screen);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    // The list of selected bookmarks changed.
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetSource();
    const std::vector<Value>& storedRow(int row) const;
    Value storedValue(int row, int column) const;
    bool beginRowEdit(int row);
    void report(const Error& e);
    void syncViewSelection();
    void onViewSelection(const QItemSelection& selected, const QItemSelection& deselected);

    std::unique_ptr<RecordSet> rs_;
    std::vector<GridColumn> columns_;
    std::map<std::string, Lookup, std::less<>> lookups_;
    const Lookup* lookupOf(int column) const;
    mutable std::map<int, std::vector<Value>> cache_;  // stored rows read so far
    std::map<int, Value> pendingCells_;                // column -> value
    int pendingRow_ = -1;
    bool allowAddNew_ = true;
    bool allowUpdate_ = true;
    bool allowDelete_ = true;
    std::vector<Bookmark> selected_;
    QPointer<QTableView> view_;
    bool syncing_ = false;
    BeforeColUpdate beforeColUpdate_;
    AfterColUpdate afterColUpdate_;
    BeforeRowUpdate beforeRowUpdate_;
    bool checkingRow_ = false;  // BeforeRowUpdate is running
    bool committingEditor_ = false;  // commitOpenEditor is running
    // The latest refusal of a typed text, with the widget the focus was
    // going to (a press takes the focus before the pressed widget hears of
    // it); it lasts until the grid takes a value or a watched command is
    // pressed. The refusal a watched command's press came with lasts until
    // the command is given.
    struct Refusal {
        int row = -1;
        int column = -1;
        QPointer<QWidget> focusTo;
    };
    std::optional<Refusal> lastRefusal_;
    std::optional<Refusal> pressRefused_;
    OnAddNew onAddNew_;
    std::function<void(const Error&)> onError_;
};

}  // namespace platform::ui
