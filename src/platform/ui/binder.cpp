/*
 * Ties Qt widgets to the fields of one RecordSet row. show() fills every bound widget from the
 * current row and remembers that row's bookmark (shown_) and values (read_). Every move first runs
 * prepare(), which consults the validation callback and then stores any edit through write(). A
 * widget counts as edited when its text differs from the text last put in it (Binding::shown), and
 * pending_ holds values set from code. write() stores this binder's edit and a dirty companion's
 * in one transaction; after a failure each record set is reset while the typing stays on screen.
 */
#include "platform/ui/binder.h"

#include "platform/db_errors.h"
#include "platform/error_message.h"
#include "platform/ui/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <stdexcept>

namespace platform::ui {

namespace {

bool isTextField(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

}  // namespace

Binder::Binder(QObject* parent) : QObject(parent) {}

Binder::~Binder() = default;

void Binder::setErrorHandler(ErrorHandler handler)
{
    onError_ = std::move(handler);
}

// The handler set with setErrorHandler, if any, replaces the standard error message.
void Binder::report(const Error& e)
{
    if (onError_)
        onError_(e);
    else
        showErrorMessage(e);
}

// ---- record source ---------------------------------------------------------

bool Binder::setTable(Database& db, std::string table, TableOptions options)
{
    // Changing the source first stores the old row's edit. If the validator or the store refuses,
    // the old source stays bound and false is returned.
    if (rs_ && !prepare(BinderAction::Refresh))
        return false;
    rs_ = std::make_unique<RecordSet>(RecordSet::table(db, table, std::move(options)));
    adding_ = false;
    pending_.clear();
    show();
    return true;
}

bool Binder::setQuery(Database& db, std::string sql, Params params, QueryOptions options)
{
    if (rs_ && !prepare(BinderAction::Refresh))
        return false;
    rs_ = std::make_unique<RecordSet>(RecordSet::query(db, std::move(sql), std::move(params), std::move(options)));
    adding_ = false;
    pending_.clear();
    show();
    return true;
}

bool Binder::refresh(bool keepPosition)
{
    return moveWith(BinderAction::Refresh, [&] { rs_->requery(keepPosition); });
}

RecordSet& Binder::recordset()
{
    if (!rs_)
        throw std::logic_error("binder without a record source");
    return *rs_;
}

const RecordSet& Binder::recordset() const
{
    if (!rs_)
        throw std::logic_error("binder without a record source");
    return *rs_;
}

// ---- bound widgets ------------------------------------------------------------

void Binder::bind(QWidget* widget, std::string field, BindOptions options)
{
    // A widget is bound to one field at most: rebinding replaces its old binding, and the new one
    // shows the current value at once.
    unbind(widget);
    bindings_.push_back(Binding{widget, std::move(field), options, {}});
    showBinding(bindings_.back());
}

void Binder::unbind(QWidget* widget)
{
    std::erase_if(bindings_, [widget](const Binding& b) { return b.widget == widget; });
}

QWidget* Binder::boundWidget(std::string_view field) const
{
    // The first binding whose field sameName matches wins.
    for (const auto& b : bindings_)
        if (sameName(b.field, field))
            return b.widget;
    return nullptr;
}

// The text compared to tell whether a widget was edited. A check box gives its check state as a
// number, and a combo box gives its index (comboIndex) or its text. Labels and other widgets that
// cannot be typed in return b.shown, so they never count as edited.
QString Binder::widgetText(const Binding& b) const
{
    QWidget* w = b.widget;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return e->toPlainText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return QString::number(static_cast<int>(c->checkState()));
    if (auto* c = qobject_cast<QComboBox*>(w))
        return b.options.comboIndex ? QString::number(c->currentIndex()) : c->currentText();
    return b.shown;  // labels and others show only
}

void Binder::setWidgetText(Binding& b, const Value& v)
{
    QWidget* w = b.widget;
    const QString text = q(formatValue(v, b.options.format));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A record's text is read from its start, whatever the box's width
        // (the box being typed in keeps its cursor where typing puts it).
        e->setText(text);
        if (!e->hasFocus())
            e->setCursorPosition(0);
        e->setModified(false);
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        te->setPlainText(text);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        pe->setPlainText(text);
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // A null, empty or unconvertible value leaves the box unchecked.
        bool on = false;
        try {
            on = !v.isNull() && !v.isEmpty() && v.toBool();
        } catch (const Error&) {
        }
        box->setChecked(on);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (b.options.comboIndex) {
            int index = -1;
            try {
                if (!v.isNull() && !v.isEmpty())
                    index = v.toInt32();
            } catch (const Error&) {
            }
            // A null, unreadable or out-of-range index selects nothing (-1).
            c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
        } else if (c->isEditable()) {
            // Selects a matching item, case ignored under MatchFixedString, then shows the text
            // itself even when no item matched.
            c->setCurrentIndex(c->findText(text, Qt::MatchFixedString));
            c->setEditText(text);
        } else {
            c->setCurrentIndex(c->findText(text, Qt::MatchFixedString));
        }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    }
    // shown is read back from the widget, not taken from the formatted text. A combo box that
    // found no item or a check box therefore compares against what it really shows.
    b.shown = widgetText(b);
    // A label's widgetText returns the old b.shown, so it takes the formatted text directly.
    if (qobject_cast<QLabel*>(w))
        b.shown = text;
}

void Binder::showBinding(Binding& b)
{
    if (!b.widget)
        return;
    Value v = Value::null();
    // Without a current row, or while adding, or when the source lacks the field, the widget is
    // filled from a null value.
    if (rs_ && (adding_ || hasCurrent()) && rs_->hasField(b.field))
        v = rs_->field(b.field);
    setWidgetText(b, v);
}

void Binder::show()
{
    // While adding or without a current row, shown_ and read_ stay empty. field() then returns
    // null, and applyEdit refuses to update.
    shown_.reset();
    read_.clear();
    if (!adding_ && hasCurrent()) {
        shown_ = rs_->bookmark();
        read_ = rs_->rowValues();
    }
    for (auto& b : bindings_)
        showBinding(b);
    // Emitted after every show, including after a failed move.
    emit repositioned();
}

bool Binder::dirtyBinding(const Binding& b) const
{
    return b.widget && widgetText(b) != b.shown;
}

// A check box, even partly checked, stores a yes/no value for a YesNo field and 1 or 0 otherwise.
// A combo box bound by index stores its index, or null with nothing selected. An emptied Text or
// Memo box stores an empty text. Other text is parsed with the binding's format.
Value Binder::valueFor(const Binding& b) const
{
    const FieldType type = rs_->fieldInfo(b.field).type;
    QWidget* w = b.widget;
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        bool on = c->checkState() != Qt::Unchecked;
        return type == FieldType::YesNo ? Value::boolean(on) : Value(on ? 1 : 0);
    }
    if (auto* c = qobject_cast<QComboBox*>(w); c && b.options.comboIndex)
        return c->currentIndex() < 0 ? Value::null() : Value(c->currentIndex());
    const std::string text = widgetText(b).toStdString();
    if (text.empty()) {
        if (isTextField(type))
            return Value(std::string());
        // An emptied number box stores the field's default (0 for most).
        const auto& fallback = rs_->fieldInfo(b.field).defaultValue;
        return fallback ? *fallback : Value::null();
    }
    return parseDisplayText(text, b.options.format);
}

// ---- current row --------------------------------------------------------------

bool Binder::bof() const
{
    return !rs_ || rs_->bof();
}

bool Binder::eof() const
{
    return !rs_ || rs_->eof();
}

bool Binder::hasCurrent() const
{
    // absolutePosition must also be 0 or more, beyond not being at BOF or EOF.
    return rs_ && !rs_->bof() && !rs_->eof() && rs_->absolutePosition() >= 0;
}

Value Binder::field(std::string_view name) const
{
    if (!rs_)
        return Value::null();
    // While adding, reads the new row being built. Otherwise reads the row last shown, moving the
    // record set back to it if code has moved it since.
    if (adding_)
        return rs_->field(name);
    if (!shown_)
        return Value::null();
    if (!hasCurrent() || !(rs_->bookmark() == *shown_))
        rs_->moveTo(*shown_);
    return rs_->field(name);
}

void Binder::setPending(std::string field, Value value)
{
    // Pending values are set after the widgets' values, so they override a bound widget of the
    // same field. They are dropped by finishEdit, cancelPending, a new source and deleteCurrent.
    pending_[std::move(field)] = std::move(value);
}

// ---- storing ----------------------------------------------------------------------

bool Binder::isDirty() const
{
    if (!pending_.empty())
        return true;
    for (const auto& b : bindings_)
        if (dirtyBinding(b))
            return true;
    return false;
}

bool Binder::prepare(BinderAction action)
{
    // The validator gets the action and whether this binder or its companion holds an edit.
    // Returning false stops the action before anything is stored.
    if (validate_ && !validate_(action, isDirty() || (companion_ && companion_->isDirty())))
        return false;
    return write(action);
}

// The label of the form row that holds the widget (directly or in a row of
// several boxes), without its access key and colon.
std::string Binder::captionOf(const Binding& b) const
{
    if (!b.options.caption.empty())
        return b.options.caption;
    QWidget* w = b.widget;
    // Searches every QFormLayout in the widget's window and takes the first row whose label is a
    // QLabel and whose field holds the widget.
    if (w && w->window()) {
        for (QFormLayout* form : w->window()->findChildren<QFormLayout*>()) {
            for (int row = 0; row < form->rowCount(); ++row) {
                QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
                QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
                if (!field || !label || !qobject_cast<QLabel*>(label->widget()))
                    continue;
                // The widget itself, or a widget directly in the row's nested layout (one level
                // only).
                if (field->widget() != w && !(field->layout() && field->layout()->indexOf(w) >= 0))
                    continue;
                // Example: "&Name:" becomes "Name". An empty label falls through to the next row.
                QString text = static_cast<QLabel*>(label->widget())->text().remove('&').trimmed();
                if (text.endsWith(':'))
                    text.chop(1);
                if (!text.isEmpty())
                    return text.toStdString();
            }
        }
    }
    return b.field;
}

namespace {

std::size_t fieldPosition(const RecordSet& rs, std::string_view field)
{
    // Returns names.size() when the field is absent, so callers must check the index.
    const auto& names = rs.fieldNames();
    std::size_t i = 0;
    while (i < names.size() && !sameName(names[i], field))
        ++i;
    return i;
}

}  // namespace

// The database's refusal said with the field's caption: the value typed and
// the field's rule for a value that does not fit; the caption in place of
// the field's name in the engine's own texts.
Error Binder::namedError(const Error& e, const Binding* binding) const
{
    // With a binding, the refusal concerns that widget's typed value. Without one, only the first
    // bound field found quoted as 'name' in the engine's text is replaced by its caption in double
    // quotes.
    if (binding)
        return namedRefusal(e, captionOf(*binding), widgetText(*binding).toStdString(), rs_->fieldInfo(binding->field));
    std::string text = e.description();
    for (const auto& b : bindings_) {
        const std::string quoted = "'" + b.field + "'";
        if (auto at = text.find(quoted); at != std::string::npos)
            return Error(e.number(), text.replace(at, quoted.size(), "\"" + captionOf(b) + "\""));
    }
    return e;
}

// Another workstation changed the row: the record set now holds it as
// stored. The boxes not edited show it; the message lists what changed
// under the edit; the typing stays and is checked against the row as now
// stored when it is stored again.
Error Binder::conflictError(const Error& e)
{
    const std::vector<Value> stored = rs_->rowValues();
    std::string changed;
    for (auto& b : bindings_) {
        if (!b.widget || !rs_->hasField(b.field))
            continue;
        const std::size_t i = fieldPosition(*rs_, b.field);
        // Taken before b.shown changes, since the new shown text would decide it afterwards.
        const bool edited = dirtyBinding(b);
        // Listed when the value first read differs, by sameStored, from the value stored now.
        if (i < read_.size() && !sameStored(read_[i], stored[i]))
            changed += "\r\n" + captionOf(b) + ": " + formatValue(stored[i], b.options.format);
        // The typing stays, but it is compared from now on against the stored value's text, so it
        // still counts as edited unless it equals that text.
        if (edited)
            b.shown = q(formatValue(stored[i], b.options.format));
        else
            showBinding(b);
    }
    // The next store passes this row to edit as the values read.
    read_ = stored;
    std::string text = "Another workstation changed this record while it was on your screen, so your changes "
                       "were not stored.";
    if (!changed.empty())
        text += "\r\n\r\nAs stored now:" + changed;
    text += "\r\n\r\nYour changes are still on the screen: store them again to replace the stored values.";
    return Error(e.number(), text);
}

void Binder::applyEdit()
{
    if (!adding_) {
        // Nothing shown means there is no row to edit.
        if (!shown_)
            throw dbError(err::NoCurrentRecord);
        // The widgets' edit belongs to the row they show, wherever the
        // record set has been moved since.
        if (!hasCurrent() || !(rs_->bookmark() == *shown_))
            rs_->moveTo(*shown_);
        // The values first read are handed to edit only when they cover every field.
        if (read_.size() == rs_->fieldNames().size())
            rs_->edit(read_);
        else
            rs_->edit();
    } else if (rs_->editMode() != RecordSet::EditMode::Add) {
        // A new row is started only if no add is already under way.
        rs_->addNew();
    }
    for (const auto& b : bindings_) {
        // Only edited widgets are written, so untouched boxes keep the values read.
        if (!dirtyBinding(b))
            continue;
        try {
            rs_->setField(b.field, valueFor(b));
        } catch (const Error& e) {
            // A refused value is reported with the widget's caption and its typed text.
            throw namedError(e, &b);
        }
    }
    for (const auto& [name, value] : pending_)
        rs_->setField(name, value);
    rs_->update();
}

// After a failed store: the record set clean and holding the row as stored
// (a store rolled back with its companion's leaves nothing behind); the edit
// stays in the widgets.
void Binder::abandonEdit()
{
    if (rs_->editMode() != RecordSet::EditMode::None)
        rs_->cancelUpdate();
    if (adding_) {
        // A failed add requeries in place, dropping the half-added row while the widgets keep the
        // typing.
        rs_->requery(true);
        return;
    }
    try {
        if (shown_ && (!hasCurrent() || !(rs_->bookmark() == *shown_)))
            rs_->moveTo(*shown_);
        if (hasCurrent())
            rs_->reread();
    } catch (const Error&) {
        // The row has gone; the next store says so.
    }
}

void Binder::finishEdit()
{
    pending_.clear();
    if (adding_) {
        adding_ = false;
        // After an add, moves to the added row so the screen shows it, and takes shown_ and read_
        // from there.
        if (auto added = rs_->lastModified())
            rs_->moveTo(*added);
    }
    if (hasCurrent()) {
        shown_ = rs_->bookmark();
        read_ = rs_->rowValues();
    }
    // The widgets now show what was stored.
    for (auto& b : bindings_)
        showBinding(b);
}

bool Binder::write(BinderAction action)
{
    if (!rs_)
        return true;
    std::vector<Binder*> group;
    // The companion goes first, so its edit is applied before this binder's, inside the same
    // transaction.
    if (companion_ && companion_->rs_ && companion_->isDirty())
        group.push_back(companion_);
    if (isDirty())
        group.push_back(this);
    // An untouched new row is dropped even if the companion has an edit to store.
    if (!isDirty() && adding_) {
        // An untouched new row is not added.
        if (rs_->editMode() == RecordSet::EditMode::Add)
            rs_->cancelUpdate();
        adding_ = false;
    }
    if (group.empty())
        return true;

    Binder* failed = nullptr;
    try {
        Transaction tx(rs_->database());
        for (Binder* b : group) {
            // Records the binder being applied. It is null when the commit itself throws.
            failed = b;
            b->applyEdit();
        }
        failed = nullptr;
        tx.commit();
    } catch (const Error& e) {
        Error shownError = e;
        for (Binder* b : group) {
            // On a write conflict, the binder that failed builds the message and keeps its typing,
            // and every other binder abandons. A conflict raised by the commit itself leaves every
            // binder abandoned and the message as the engine worded it.
            if (e.number() == dberr::WriteConflict && b == failed)
                shownError = b->conflictError(e);
            else
                b->abandonEdit();
        }
        if (e.number() != dberr::WriteConflict)
            shownError = (failed ? failed : this)->namedError(e, nullptr);
        // On close, Yes drops every edit in the group and lets the close go on. No keeps the
        // screen, and the question itself carries the message, so nothing further is reported.
        if (action == BinderAction::Close && askDiscard(shownError)) {
            for (Binder* b : group)
                b->cancelPending();
            return true;
        }
        if (action != BinderAction::Close)
            report(shownError);
        return false;
    }
    for (Binder* b : group)
        b->finishEdit();
    return true;
}

// On the way out, after a store failed: the message, and whether to drop
// the edit and leave (Yes) or stay and keep editing (No).
bool Binder::askDiscard(const Error& e)
{
    MessageRequest request = errorMessage(e);
    request.text += "\r\n\r\nDiscard your changes and leave? (No: stay and keep editing.)";
    request.buttons = Buttons::YesNo;
    request.icon = Icon::Exclamation;
    request.defaultButton = DefaultButton::Second;
    return messages().show(request) == Answer::Yes;
}

bool Binder::storePending(BinderAction action)
{
    return prepare(action);
}

void Binder::cancelPending()
{
    // show() then refills every widget from the current row, replacing any typing.
    pending_.clear();
    if (adding_) {
        if (rs_ && rs_->editMode() == RecordSet::EditMode::Add)
            rs_->cancelUpdate();
        adding_ = false;
    }
    show();
}

// ---- moves ------------------------------------------------------------------------

template <class Step>
bool Binder::moveWith(BinderAction action, Step step)
{
    // Each move stores or refuses the edit first, and the step runs only after that.
    if (!rs_)
        return false;
    if (!prepare(action))
        return false;
    return stepShowing(step);
}

template <class Step>
bool Binder::stepShowing(Step step)
{
    try {
        // Whether or not the step succeeds, show() refreshes the widgets. A step error is reported
        // and gives false.
        step();
    } catch (const Error& e) {
        report(e);
        show();
        return false;
    }
    show();
    return true;
}

bool Binder::moveFirst()
{
    return moveWith(BinderAction::MoveFirst, [&] {
        if (rs_->recordCount() > 0)
            rs_->moveFirst();
    });
}

bool Binder::moveLast()
{
    return moveWith(BinderAction::MoveLast, [&] {
        if (rs_->recordCount() > 0)
            rs_->moveLast();
    });
}

bool Binder::moveNext()
{
    return moveBy(BinderAction::MoveNext, true);
}

bool Binder::movePrevious()
{
    return moveBy(BinderAction::MovePrevious, false);
}

// One row on or back; at either end the data control stays on the end row.
bool Binder::moveBy(BinderAction action, bool forward)
{
    return moveWith(action, [&] {
        if (rs_->recordCount() == 0)
            return;
        // Example: on the last row, moveNext reaches EOF and moveLast brings it back, so the last
        // row stays shown. An empty set does not move but is still shown.
        if (forward ? !rs_->eof() : !rs_->bof())
            forward ? rs_->moveNext() : rs_->movePrevious();
        if (forward ? rs_->eof() : rs_->bof())
            forward ? rs_->moveLast() : rs_->moveFirst();
    });
}

bool Binder::moveTo(const Bookmark& bookmark)
{
    return moveWith(BinderAction::Bookmark, [&] { rs_->moveTo(bookmark); });
}

bool Binder::findFirst(const Criteria& criteria)
{
    // noMatch_ records a failed find. Where the record set then stands is left to findFirst.
    return moveWith(BinderAction::Find, [&] { noMatch_ = !rs_->findFirst(criteria); });
}

bool Binder::findNext(const Criteria& criteria)
{
    return moveWith(BinderAction::Find, [&] { noMatch_ = !rs_->findNext(criteria); });
}

bool Binder::addNew()
{
    return moveWith(BinderAction::AddNew, [&] {
        rs_->addNew();
        // The widgets then show the new row as the record set holds it.
        adding_ = true;
    });
}

bool Binder::deleteCurrent(AfterDelete after)
{
    if (!rs_)
        return false;
    // Asks the validator with Delete, but stores nothing first. Typing in the widgets is lost when
    // show() refills them.
    if (validate_ && !validate_(BinderAction::Delete, isDirty()))
        return false;
    pending_.clear();
    // Deleting a row still being added only drops it.
    if (adding_) {
        cancelPending();
        return true;
    }
    return stepShowing([&] {
        rs_->deleteCurrent();
        if (rs_->recordCount() > 0) {
            if (after == AfterDelete::First) {
                rs_->moveFirst();
            } else {
                // Shows the next row, or the last one when the deleted row was last.
                rs_->moveNext();
                if (rs_->eof())
                    rs_->moveLast();
            }
        }
    });
}

bool Binder::close()
{
    return prepare(BinderAction::Close);
}

void Binder::guardClose(QWidget* screen)
{
    // The binder's eventFilter then sees the screen's close and hide events.
    screen->installEventFilter(this);
}

bool Binder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched->isWidgetType()) {
        // The close is refused while close() fails, that is, while a store is refused or the user
        // chooses to keep editing.
        if (!close()) {
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::Hide && watched->isWidgetType() && isDirty()) {
        // Hiding a screen that holds an edit tries to store it, but the hide itself is not stopped
        // and the result is not used.
        close();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform::ui
