#pragma once
// The data control of a record screen: a record set (a table or a SELECT),
// its current row, and the widgets bound to the row's fields. What the user
// types into a bound widget is stored into the row (an update) when the
// binder moves to another row, adds a row, re-reads its record source, or
// the screen closes; there is no save command. A Validate hook runs before
// every such step and may cancel it; the repositioned() signal follows every
// move, after the widgets show the new row. A store the database refuses
// (3163 text too long, 3022 duplicate key, 3314 required field, 3421 wrong
// type, ...) goes to the error handler, by default the system's error
// message ("Error: " and the number), and cancels the step, so the user's
// edit stays on the screen to be corrected. A refused value is named by the
// caption of its box (the label of its form row) with the field's rule.
// Where the step closes the screen, the message asks whether to discard the
// edit and leave, so a save that cannot succeed (a read-only data folder)
// never traps the user.
//
// A store writes only the fields edited, and only while they still hold
// what the screen read: when another workstation changed one of them
// meanwhile, the store is refused (3197), the message lists the stored
// values, the boxes not edited show the row as stored, and the typing stays
// to be stored again.
//
// Move the row through the binder (its moves, finds and moveTo), not through
// recordset() directly: only the binder stores the pending edit first and
// shows the row afterwards. A pending edit is always written to the row the
// widgets show, even when code has moved the record set meanwhile.

#include "platform/display_format.h"
#include "platform/recordset.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform::ui {

// The step a Validate hook is asked about.
enum class BinderAction { MoveFirst, MovePrevious, MoveNext, MoveLast, AddNew, Find, Bookmark, Refresh, Delete, Close, Store };

struct BindOptions {
    // How the widget shows the value (a text box with a "0.00" format:
    // DisplayFormat::Fixed2); typed text in that form is read back.
    DisplayFormat format = DisplayFormat::Text;
    // A combo box stores its position (0, 1, 2; none: Null) in place of
    // its text.
    bool comboIndex = false;
    // How messages name the field; empty: the label of the widget's form
    // row, else the field's name.
    std::string caption = {};
};

class Binder : public QObject {
    Q_OBJECT

public:
    explicit Binder(QObject* parent = nullptr);
    ~Binder() override;

    // --- record source: each stores a pending edit first, opens the record
    // set and shows its first row; false when the pending edit could not be
    // stored (nothing changed then). Errors opening the source throw.
    bool setTable(Database& db, std::string table, TableOptions options = {});
    bool setQuery(Database& db, std::string sql, Params params = {}, QueryOptions options = {});
    // Re-reads the record source and shows its first row (the data control's
    // Refresh); keepPosition stays on the current row when it is still there.
    bool refresh(bool keepPosition = false);
    bool isOpen() const { return rs_ != nullptr; }
    // The record set, for reading and for searches that do not move the
    // screen; std::logic_error when no source is set.
    RecordSet& recordset();
    const RecordSet& recordset() const;

    // --- bound widgets: QLineEdit, QTextEdit, QPlainTextEdit, QCheckBox,
    // QComboBox (its text, or its position), QLabel (shows only). Binding
    // shows the current row's value at once.
    void bind(QWidget* widget, std::string field, BindOptions options = {});
    void unbind(QWidget* widget);
    QWidget* boundWidget(std::string_view field) const;

    // --- the current row
    bool bof() const;
    bool eof() const;
    bool hasCurrent() const;
    bool isAdding() const { return adding_; }
    // The stored value of a field of the row shown (Null without one); of
    // the new row while one is being added.
    Value field(std::string_view name) const;
    // A value for a field that no widget shows, stored with the next store.
    void setPending(std::string field, Value value);

    // --- moves: false when the step was cancelled (by Validate, or because
    // the pending edit could not be stored). At the last row moveNext stays
    // there, at the first movePrevious stays there.
    bool moveFirst();
    bool movePrevious();
    bool moveNext();
    bool moveLast();
    bool moveTo(const Bookmark& bookmark);
    // Finds the first row that meets the criteria and shows it; a failed
    // search leaves the screen on its row and sets noMatch().
    bool findFirst(const Criteria& criteria);
    bool findNext(const Criteria& criteria);
    bool noMatch() const { return noMatch_; }

    // --- changes
    // Is an edit pending: a widget shows other than the row's value, a
    // pending field value is set, or a new row has been started and edited?
    bool isDirty() const;
    // Stores the pending edit (the data control's update). True when there
    // was nothing to store or it was stored.
    bool storePending(BinderAction action = BinderAction::Store);
    // Drops the pending edit and shows the row as stored.
    void cancelPending();
    // Starts a new row: the widgets show the fields' defaults; the row is
    // added when it is stored (an untouched new row is not added).
    bool addNew();
    // Deletes the current row (a pending edit of it is dropped) and shows
    // the first row, or the row after it (the last when it was the last).
    enum class AfterDelete { First, Next };
    bool deleteCurrent(AfterDelete after = AfterDelete::First);
    // Stores the pending edit as the screen closes; false keeps the screen
    // open (the edit could not be stored).
    bool close();
    // Stores the pending edit whenever `screen` is about to close (its close
    // event), and keeps it open when that fails. A screen hidden without a
    // close event (QDialog::done) still has its edit stored, but cannot be
    // kept open; such screens call close() first.
    void guardClose(QWidget* screen);

    // --- hooks
    // Before a step that stores: `changed` tells whether an edit is
    // pending. The hook may change widgets (normalise a number box); false
    // cancels the step.
    using ValidateHook = std::function<bool(BinderAction action, bool changed)>;
    void setValidate(ValidateHook hook) { validate_ = std::move(hook); }
    // Gets the errors of the database while storing or deleting; the default
    // shows the system's error message.
    using ErrorHandler = std::function<void(const Error& error)>;
    void setErrorHandler(ErrorHandler handler);
    // A binder on a companion row (the item's promotion row) whose pending
    // edit is stored with this one's, in one transaction, before it.
    void storeWith(Binder& companion) { companion_ = &companion; }

signals:
    // The widgets show a new current row (or none).
    void repositioned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QPointer<QWidget> widget;
        std::string field;
        BindOptions options;
        QString shown;  // what the widget showed of the stored value
    };

    bool prepare(BinderAction action);
    bool write(BinderAction action);
    void applyEdit();
    void abandonEdit();
    void finishEdit();
    Error namedError(const Error& e, const Binding* binding) const;
    Error conflictError(const Error& e);
    std::string captionOf(const Binding& b) const;
    bool askDiscard(const Error& e);
    void show();
    void showBinding(Binding& b);
    QString widgetText(const Binding& b) const;
    void setWidgetText(Binding& b, const Value& v);
    Value valueFor(const Binding& b) const;
    bool dirtyBinding(const Binding& b) const;
    void report(const Error& e);
    template <class Step>
    bool moveWith(BinderAction action, Step step);
    // Runs the step, then shows the current record; a failure is reported.
    template <class Step>
    bool stepShowing(Step step);
    bool moveBy(BinderAction action, bool forward);

    std::unique_ptr<RecordSet> rs_;
    std::vector<Binding> bindings_;
    std::map<std::string, Value, NameLess> pending_;
    std::optional<Bookmark> shown_;  // the row the widgets show
    std::vector<Value> read_;        // that row's values as shown, for the save's check
    Binder* companion_ = nullptr;
    bool adding_ = false;
    bool noMatch_ = false;
    ValidateHook validate_;
    ErrorHandler onError_;
};

}  // namespace platform::ui
