/*
 * Serves a record set's rows to a QTableView as a table model, with one extra empty row at the end
 * when adding is allowed and the set is updatable. Stored rows are read on demand by position and
 * cached per row. Edits typed into one row collect in pendingCells_ until storePendingRow writes
 * them together through addNew or edit, then setField and update. setTable, setQuery and refresh
 * store the pending row first, then swap or requery the source inside a model reset that drops the
 * cache, the pending row, the refusals and the selection. The selection is kept as bookmarks:
 * syncViewSelection copies it into the view's selection model, onViewSelection reads it back, and
 * syncing_ stops the two from feeding each other.
 */
#include "platform/ui/recordset_model.h"

#include "platform/error_message.h"
#include "platform/ui/qt_text.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace platform::ui {

RecordSetModel::RecordSetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordSetModel::~RecordSetModel() = default;

// Errors go to the handler given by setErrorHandler when one is set, otherwise to the system's
// error message.
void RecordSetModel::report(const Error& e)
{
    if (onError_)
        onError_(e);
    else
        showErrorMessage(e);
}

// ---- source -------------------------------------------------------------------

void RecordSetModel::setColumns(std::vector<GridColumn> columns)
{
    // The reset tells the view that every column may have changed; attaching the view again
    // reapplies the hidden flags and widths of the new columns.
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
    if (view_)
        attach(view_);
}

int RecordSetModel::columnOf(std::string_view field) const
{
    // Linear search with sameName; the first match wins, so a field shown twice resolves to its
    // leftmost column.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (sameName(columns_[i].field, field))
            return static_cast<int>(i);
    return -1;
}

void RecordSetModel::setLookup(std::string field, Lookup lookup)
{
    lookups_[std::move(field)] = std::move(lookup);
}

const RecordSetModel::Lookup* RecordSetModel::lookupOf(int column) const
{
    // The map is scanned with sameName instead of searched by key, so a lookup matches its column
    // by that comparison rather than by the map's ordering. The column is not range-checked here;
    // callers pass one inside columns_.
    if (lookups_.empty())
        return nullptr;
    for (const auto& [field, lookup] : lookups_)
        if (sameName(field, columns_[static_cast<std::size_t>(column)].field))
            return &lookup;
    return nullptr;
}

void RecordSetModel::resetSource()
{
    // Each caller runs this inside a model reset. The cache and the bookmarks belong to the
    // previous rows, so all are dropped, and selectionChanged fires only when there was a
    // selection to lose.
    cache_.clear();
    pendingCells_.clear();
    pendingRow_ = -1;
    lastRefusal_.reset();
    pressRefused_.reset();
    const bool hadSelection = !selected_.empty();
    selected_.clear();
    if (hadSelection)
        emit selectionChanged();
}

bool RecordSetModel::setTable(Database& db, std::string table, TableOptions options)
{
    // The pending row is stored against the old source; the new source opens even when storing
    // failed, since resetSource drops the row anyway.
    bool stored = storePendingRow();
    // A grid reads the rows it shows, never the whole table at once.
    options.paged = true;
    // The record set is built before the reset begins, so if opening throws, the model and the
    // view keep the old source.
    auto rs = std::make_unique<RecordSet>(RecordSet::table(db, table, std::move(options)));
    beginResetModel();
    rs_ = std::move(rs);
    resetSource();
    endResetModel();
    return stored;
}

bool RecordSetModel::setQuery(Database& db, std::string sql, Params params, QueryOptions options)
{
    bool stored = storePendingRow();
    auto rs = std::make_unique<RecordSet>(RecordSet::query(db, std::move(sql), std::move(params), std::move(options)));
    beginResetModel();
    rs_ = std::move(rs);
    resetSource();
    endResetModel();
    return stored;
}

bool RecordSetModel::refresh()
{
    // Without a source there is nothing to read again, and false is returned.
    if (!rs_)
        return false;
    bool stored = storePendingRow();
    beginResetModel();
    rs_->requery();
    resetSource();
    endResetModel();
    return stored;
}

RecordSet& RecordSetModel::recordset()
{
    if (!rs_)
        throw std::logic_error("grid without a record source");
    return *rs_;
}

void RecordSetModel::setAllowAddNew(bool allow)
{
    // The permission adds or removes the empty last row, hence the full reset. A pending new row
    // is dropped when adding is turned off, because its row disappears.
    if (allow == allowAddNew_)
        return;
    beginResetModel();
    allowAddNew_ = allow;
    if (!allow && pendingRow_ >= 0 && isNewRow(pendingRow_)) {
        pendingRow_ = -1;
        pendingCells_.clear();
    }
    endResetModel();
}

// ---- rows and cells --------------------------------------------------------------

int RecordSetModel::rowCountStored() const
{
    return rs_ ? static_cast<int>(rs_->recordCount()) : 0;
}

bool RecordSetModel::isNewRow(int row) const
{
    // The new row is the index just past the stored rows: with 5 stored rows and adding allowed,
    // it is row 5.
    return rs_ && allowAddNew_ && rs_->updatable() && row == rowCountStored();
}

const std::vector<Value>& RecordSetModel::storedRow(int row) const
{
    // A miss moves the record set to the row and copies all its values into the mutable cache; the
    // reference stays valid until the cache is cleared or that row is erased.
    auto it = cache_.find(row);
    if (it != cache_.end())
        return it->second;
    rs_->moveToPosition(static_cast<std::size_t>(row));
    return cache_.emplace(row, rs_->rowValues()).first->second;
}

Value RecordSetModel::storedValue(int row, int column) const
{
    // Out-of-range rows, the new row among them, give Null. A lookup column is computed on every
    // call and never cached.
    if (!rs_ || row < 0 || row >= rowCountStored() || column < 0 || column >= columnCount())
        return Value::null();
    if (const Lookup* lookup = lookupOf(column))
        return (*lookup)(row);
    // The column's field is matched against the set's field names; a column whose field the set
    // lacks shows Null.
    const auto& names = rs_->fieldNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameName(names[i], columns_[static_cast<std::size_t>(column)].field))
            return storedRow(row)[i];
    return Value::null();
}

Value RecordSetModel::value(int row, int column) const
{
    // Pending cells come first; a new row shows Null wherever nothing is pending.
    if (row == pendingRow_) {
        auto it = pendingCells_.find(column);
        if (it != pendingCells_.end())
            return it->second;
    }
    if (isNewRow(row))
        return Value::null();
    return storedValue(row, column);
}

Value RecordSetModel::value(int row, std::string_view field) const
{
    int column = columnOf(field);
    if (column >= 0)
        return value(row, column);
    // A field with no column is read straight from the stored row, ignoring pending cells; a name
    // neither shown nor in the set throws ItemNotFound.
    if (!rs_ || row < 0 || row >= rowCountStored())
        return Value::null();
    const auto& names = rs_->fieldNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameName(names[i], field))
            return storedRow(row)[i];
    throw Error(err::ItemNotFound, "Item not found in this collection: " + std::string(field));
}

bool RecordSetModel::beginRowEdit(int row)
{
    // Editing a second row first stores the one pending; when that is refused, the new edit is
    // refused too.
    if (pendingRow_ == row)
        return true;
    if (pendingRow_ >= 0 && !storePendingRow())
        return false;
    // Storing a new row moved the empty last row on by one.
    pendingRow_ = row;
    pendingCells_.clear();
    // OnAddNew runs after pendingCells_ is cleared, so cells the hook sets with setCell stay in
    // the new row.
    if (isNewRow(row) && onAddNew_)
        onAddNew_(row);
    return true;
}

bool RecordSetModel::setCell(int row, std::string_view field, const Value& v)
{
    int column = columnOf(field);
    // rowCount includes the new row, so code may start a new row here.
    if (!rs_ || column < 0 || row < 0 || row >= rowCount())
        return false;
    if (!beginRowEdit(row))
        return false;
    // valueForColumn converts the value to the field's type; when it refuses, the error is
    // reported and the cell is not set, but the row stays pending.
    try {
        pendingCells_[column] = valueForColumn(v, rs_->fieldInfo(columns_[static_cast<std::size_t>(column)].field));
    } catch (const Error& e) {
        report(e);
        return false;
    }
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

Bookmark RecordSetModel::bookmark(int row) const
{
    // No range check: callers pass a stored row. Moving the record set's current record is a side
    // effect that deleteRow relies on.
    rs_->moveToPosition(static_cast<std::size_t>(row));
    return rs_->bookmark();
}

int RecordSetModel::rowOf(const Bookmark& bookmark) const
{
    if (!rs_)
        return -1;
    try {
        // A bookmark the set no longer holds throws, which is turned into -1.
        rs_->moveTo(bookmark);
    } catch (const Error&) {
        return -1;
    }
    return static_cast<int>(rs_->absolutePosition());
}

// ---- the pending row -----------------------------------------------------------------

bool RecordSetModel::commitOpenEditor()
{
    // The editor's own commit calls back here through setData: once is enough.
    if (!view_ || committingEditor_)
        return true;
    // Without an open editor on the current cell there is nothing to commit, and the result is
    // true.
    const QModelIndex current = view_->currentIndex();
    QWidget* editor = current.isValid() ? view_->indexWidget(current) : nullptr;
    if (!editor)
        return true;
    QScopedValueRollback<bool> committing(committingEditor_, true);
    QAbstractItemDelegate* delegate = view_->itemDelegateForIndex(current);
    // commitData makes the view call setData with the editor's text, and setData sets lastRefusal_
    // when the column refuses it. Resetting it first means only this commit's refusal counts in
    // the result.
    lastRefusal_.reset();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !lastRefusal_;
}

bool RecordSetModel::storePendingRow()
{
    // The open editor's text joins the row before it is stored; a refused text simply stays out of
    // pendingCells_.
    commitOpenEditor();
    if (pendingRow_ < 0 || !rs_)
        return true;
    const int row = pendingRow_;
    // A row opened for editing with no changed cell stops being pending without calling the hook
    // or the database.
    if (pendingCells_.empty()) {
        pendingRow_ = -1;
        return true;
    }
    if (beforeRowUpdate_) {
        // A message the hook shows runs an event loop in which the screen
        // may close or the view move on: the row is still being decided.
        if (checkingRow_)
            return false;
        bool accepted = false;
        {
            QScopedValueRollback<bool> checking(checkingRow_, true);
            accepted = beforeRowUpdate_(row);
        }
        if (!accepted) {
            // Only when the hook left that row pending is it dropped; cancelPendingRow clears its
            // cells and repaints it.
            if (pendingRow_ == row)
                cancelPendingRow();
            return false;
        }
        if (pendingRow_ != row)
            return true;  // the hook dealt with the row itself
    }
    const bool added = isNewRow(row);
    std::map<int, Value> cells;
    // The cells are taken out and pendingRow_ cleared before the record set is touched, so a
    // failed store leaves nothing pending and the row is dropped.
    std::swap(cells, pendingCells_);
    pendingRow_ = -1;
    try {
        if (added) {
            rs_->addNew();
        } else {
            rs_->moveToPosition(static_cast<std::size_t>(row));
            rs_->edit();
        }
        // The map is ordered by column, so fields are written left to right.
        for (const auto& [column, v] : cells)
            rs_->setField(columns_[static_cast<std::size_t>(column)].field, v);
        rs_->update();
    } catch (const Error& e) {
        if (rs_->editMode() != RecordSet::EditMode::None)
            rs_->cancelUpdate();
        // The row is dropped: its cells show what is stored.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        report(e);
        return false;
    }
    // Only this row's cache entry is dropped, so it is read again with what the database stored.
    cache_.erase(row);
    // With 5 stored rows, storing new row 5 makes 6 stored rows; row 6 becomes the empty row and
    // the "*" moves from header 5 to header 6.
    if (added) {
        // The new row is now a stored one, and a new empty row follows it.
        beginInsertRows({}, row + 1, row + 1);
        endInsertRows();
        emit headerDataChanged(Qt::Vertical, row, row + 1);
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

void RecordSetModel::watchCommand(QAbstractButton* command)
{
    // Every way of giving the command presses it first (a click, the access
    // key, Enter on the default button).
    QObject::connect(command, &QAbstractButton::pressed, this, [this, command] {
        // A refusal is kept for the press only when the focus was going to this very command,
        // meaning the press itself made the editor commit; an earlier refusal is discarded.
        pressRefused_.reset();
        if (lastRefusal_ && lastRefusal_->focusTo == command)
            pressRefused_ = lastRefusal_;
        lastRefusal_.reset();
    });
}

bool RecordSetModel::storeForCommand()
{
    // A refusal comes either from the command's press or from committing the editor still open
    // now; the pending row is stored in both cases, without the refused cell.
    std::optional<Refusal> refused = std::exchange(pressRefused_, std::nullopt);
    if (!commitOpenEditor())
        refused = lastRefusal_;
    lastRefusal_.reset();
    storePendingRow();
    if (!refused)
        return true;
    if (view_) {
        // The cursor and the focus go back to the refused cell so the user can type it again.
        view_->setCurrentIndex(index(refused->row, refused->column));
        view_->setFocus();
    }
    return false;
}

void RecordSetModel::cancelPendingRow()
{
    if (pendingRow_ < 0)
        return;
    const int row = pendingRow_;
    pendingRow_ = -1;
    pendingCells_.clear();
    // The whole row is repainted so its cells show the stored values again.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool RecordSetModel::deleteRow(int row)
{
    if (!rs_ || !allowDelete_ || row < 0 || row >= rowCount())
        return false;
    // The new row holds nothing stored: only its pending cells are dropped, and the result is
    // true.
    if (isNewRow(row)) {
        if (pendingRow_ == row)
            cancelPendingRow();
        return true;
    }
    // Deleting the pending row throws its edits away; any other pending row is stored first, and a
    // refusal stops the delete.
    if (pendingRow_ == row)
        cancelPendingRow();
    else if (!storePendingRow())
        return false;
    Bookmark bm;
    try {
        // bookmark(row) moves the current record to the row, which is the record deleteCurrent
        // removes; the bookmark is taken first so the row can be deselected afterwards.
        bm = bookmark(row);
        rs_->deleteCurrent();
    } catch (const Error& e) {
        report(e);
        return false;
    }
    beginRemoveRows({}, row, row);
    // Every row after the deleted one moves up by one, so the whole cache is dropped.
    cache_.clear();
    lastRefusal_.reset();
    endRemoveRows();
    deselect(bm);
    return true;
}

// ---- selection -----------------------------------------------------------------------

void RecordSetModel::selectRow(int row)
{
    // Only stored rows are selected; a row already in the list keeps its place.
    if (!rs_ || row < 0 || row >= rowCountStored())
        return;
    Bookmark bm = bookmark(row);
    if (std::find(selected_.begin(), selected_.end(), bm) == selected_.end()) {
        selected_.push_back(bm);
        syncViewSelection();
        emit selectionChanged();
    }
}

void RecordSetModel::deselectRow(int row)
{
    if (rs_ && row >= 0 && row < rowCountStored())
        deselect(bookmark(row));
}

void RecordSetModel::deselect(const Bookmark& bm)
{
    auto it = std::find(selected_.begin(), selected_.end(), bm);
    if (it == selected_.end())
        return;
    selected_.erase(it);
    syncViewSelection();
    emit selectionChanged();
}

void RecordSetModel::clearSelection()
{
    if (selected_.empty())
        return;
    while (!selected_.empty())
        selected_.pop_back();
    syncViewSelection();
    emit selectionChanged();
}

void RecordSetModel::selectAll()
{
    bool changed = false;
    // Each row visited moves the record set; rows not yet selected are appended in row order.
    for (int row = 0; row < rowCountStored(); ++row) {
        Bookmark bm = bookmark(row);
        if (std::find(selected_.begin(), selected_.end(), bm) == selected_.end()) {
            selected_.push_back(bm);
            changed = true;
        }
    }
    if (changed) {
        syncViewSelection();
        emit selectionChanged();
    }
}

// The view selects what the list holds: whole rows.
void RecordSetModel::syncViewSelection()
{
    if (!view_ || !view_->selectionModel() || columnCount() == 0)
        return;
    // syncing_ makes onViewSelection ignore the signal this select raises. ClearAndSelect replaces
    // the view's whole selection, so cells selected alone are released.
    syncing_ = true;
    QItemSelection selection;
    for (const auto& bm : selected_) {
        // Bookmarks the set no longer finds are skipped.
        int row = rowOf(bm);
        if (row >= 0)
            selection.select(index(row, 0), index(row, columnCount() - 1));
    }
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
}

// Rows the user selected or released through the row selectors; a selected
// cell alone does not select its row.
void RecordSetModel::onViewSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The selection model's signals are ignored while syncViewSelection drives them.
    if (syncing_ || !view_)
        return;
    QItemSelectionModel* sm = view_->selectionModel();
    bool changed = false;
    std::set<int> released;
    for (const auto& index : deselected.indexes())
        released.insert(index.row());
    for (int row : released) {
        // isRowSelected is true only when every column of the row is selected: one cell of row 3
        // adds nothing, its row selector adds row 3. The new row is never listed.
        if (row < rowCountStored() && !sm->isRowSelected(row, {})) {
            Bookmark bm = bookmark(row);
            auto it = std::find(selected_.begin(), selected_.end(), bm);
            if (it != selected_.end()) {
                selected_.erase(it);
                changed = true;
            }
        }
    }
    std::set<int> taken;
    for (const auto& index : selected.indexes())
        taken.insert(index.row());
    for (int row : taken) {
        if (row < rowCountStored() && sm->isRowSelected(row, {})) {
            Bookmark bm = bookmark(row);
            if (std::find(selected_.begin(), selected_.end(), bm) == selected_.end()) {
                selected_.push_back(bm);
                changed = true;
            }
        }
    }
    if (changed)
        emit selectionChanged();
}

// ---- view ---------------------------------------------------------------------------

void RecordSetModel::attach(QTableView* view)
{
    // The setup runs once per view. setModel gives the view a new selection model, so the
    // connections are made after it.
    if (view_ != view) {
        view_ = view;
        view->setModel(this);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->verticalHeader()->setVisible(true);
        view->installEventFilter(this);
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                         [this](const QModelIndex& current, const QModelIndex& previous) {
                             // Leaving the pending row for another row stores it, as moving
                             // between rows in a grid does.
                             if (previous.isValid() && current.row() != previous.row() &&
                                 pendingRow_ == previous.row())
                                 storePendingRow();
                         });
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                         &RecordSetModel::onViewSelection);
    }
    QFontMetrics fm(view->font());
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < columnCount(); ++c) {
        const auto& col = columns_[static_cast<std::size_t>(c)];
        view->setColumnHidden(c, col.hidden);
        // A set width is characters times the average character width plus 12 pixels: 10
        // characters at 7 pixels give 82.
        int width = col.width > 0 ? fm.averageCharWidth() * col.width + 12 : view->columnWidth(c);
        // A column is never narrower than its own heading.
        if (!header->isHidden())
            width = std::max(width, header->sectionSizeHint(c));
        // A column with no set width is only resized when its heading needs more room.
        if (col.width > 0 || width != view->columnWidth(c))
            view->setColumnWidth(c, width);
    }
}

void RecordSetModel::guardClose(QWidget* screen)
{
    // The screen's Close event then reaches eventFilter.
    screen->installEventFilter(this);
}

bool RecordSetModel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched != view_) {
        // The Close event is passed on, so the screen still closes after the row is stored or
        // refused.
        storePendingRow();
    } else if (event->type() == QEvent::KeyPress && watched == view_ && view_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && allowDelete_) {
            std::vector<int> rows;
            for (const auto& bm : selected_)
                if (int row = rowOf(bm); row >= 0)
                    rows.push_back(row);
            // Rows are deleted from the bottom up so earlier deletes do not shift rows still to
            // delete: rows 2 and 5 go as 5, then 2.
            std::sort(rows.rbegin(), rows.rend());
            for (int row : rows)
                deleteRow(row);
            // The key is consumed only when rows were selected; otherwise the view handles Delete
            // itself.
            return !rows.empty();
        }
    }
    return QAbstractTableModel::eventFilter(watched, event);
}

// ---- QAbstractTableModel ---------------------------------------------------------------

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !rs_)
        return 0;
    // The extra row follows the same conditions as isNewRow.
    return rowCountStored() + (allowAddNew_ && rs_->updatable() ? 1 : 0);
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !rs_)
        return {};
    const auto& col = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit show the same formatted text, and setData compares the typed text with
        // that text to detect an unchanged cell.
        return q(formatValue(value(index.row(), index.column()), col.format));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(alignsRight(col.format) ? Qt::AlignRight | Qt::AlignVCenter
                                                                          : Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columnCount() ? q(columns_[static_cast<std::size_t>(section)].caption)
                                                        : QVariant();
    // Only the new row's selector is marked; stored rows show nothing.
    return isNewRow(section) ? QStringLiteral("*") : QString();
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !rs_)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const auto& col = columns_[static_cast<std::size_t>(index.column())];
    // The new row is governed by allowAddNew, stored rows by allowUpdate; locked and lookup
    // columns are never editable.
    const bool allowed = isNewRow(index.row()) ? allowAddNew_ : allowUpdate_;
    if (allowed && !col.locked && !lookupOf(index.column()) && rs_->updatable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const int column = index.column();
    const auto& col = columns_[static_cast<std::size_t>(column)];
    const QString typed = v.toString();
    const Value old = value(row, column);
    // Committing an untouched editor changes nothing and clears an earlier refusal.
    if (typed == q(formatValue(old, col.format))) {
        lastRefusal_.reset();
        return true;  // nothing changed: no check, nothing to store
    }
    if (!beginRowEdit(row))
        return false;

    const ColumnInfo& info = rs_->fieldInfo(col.field);
    CellEdit edit;
    edit.column = column;
    edit.field = col.field;
    edit.oldValue = old;
    edit.text = typed.toStdString();
    // Empty text gives an empty string for Text and Memo fields and Null for the others.
    if (edit.text.empty())
        edit.newValue = info.type == FieldType::Text || info.type == FieldType::Memo ? Value(std::string())
                                                                                    : Value::null();
    else
        edit.newValue = parseDisplayText(edit.text, col.format);
    // The hook may replace newValue or set cancel. beginRowEdit has already run, so a cancelled
    // cell still leaves its row pending.
    if (beforeColUpdate_)
        beforeColUpdate_(edit);
    if (edit.cancel) {
        emit dataChanged(index, index);
        return false;
    }
    try {
        pendingCells_[column] = valueForColumn(edit.newValue, info);
    } catch (const Error& e) {
        emit dataChanged(index, index);
        // Said with the column's caption, as the boxes say theirs. The focus
        // may be on its way elsewhere: the editor commits as it loses it.
        lastRefusal_ = Refusal{row, column, QApplication::focusWidget()};
        report(namedRefusal(e, q(col.caption).trimmed().toStdString(), edit.text, info));
        return false;
    }
    // A taken value ends the latest refusal before AfterColUpdate runs.
    lastRefusal_.reset();
    emit dataChanged(index, index);
    if (afterColUpdate_)
        afterColUpdate_(column);
    return true;
}

bool RecordSetModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count <= 0)
        return false;
    bool all = true;
    // Rows are deleted from the last back to the first so indexes stay valid; every row is tried
    // even after a failure, and the result is true only when all were deleted.
    for (int r = row + count - 1; r >= row; --r)
        all = deleteRow(r) && all;
    return all;
}

}  // namespace platform::ui
