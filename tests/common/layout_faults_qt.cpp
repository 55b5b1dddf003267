/*
 * Walks every visible child widget of a screen and checks its geometry against its parent, its
 * later siblings and its own size hints. It returns one text line per fault. Widgets placed by a
 * scroll area, spin box, combo box or menu bar are passed over, because their owner lays them out.
 * Labels, buttons, text boxes and scroll areas each get checks suited to their kind, and table
 * views also have their horizontal headings measured against the heading text.
 */
#include "common/layout_faults_qt.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTableView>

namespace testsupport {

namespace {

std::string nameOf(const QWidget* w)
{
    // Uses the object name, or the class name when that is empty, and adds the text of a label or
    // button in quotes.
    std::string name = w->objectName().toStdString();
    if (name.empty())
        name = w->metaObject()->className();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        name += " \"" + label->text().toStdString() + "\"";
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        name += " \"" + button->text().toStdString() + "\"";
    return name;
}

// Parts of a scroll area (its viewport, bars, headers, cell editors) are
// laid out by the area itself; menus by the menu bar.
bool laidOutByItsOwner(const QWidget* w, const QWidget* screen)
{
    // Stops below the screen, so a screen that is itself a scroll area does not exempt all of its
    // children.
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QMenuBar*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
    return qobject_cast<const QMenuBar*>(w) != nullptr;
}

void checkHeadings(const QTableView* grid, std::vector<std::string>& faults)
{
    const QHeaderView* header = grid->horizontalHeader();
    if (!header->isVisibleTo(grid->window()) || !grid->model())
        return;
    // The needed width is the text width plus a margin on each side. A 60 px heading with a margin
    // of 4 needs 68, so a 64 px section is reported as "(64 < 68)".
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
        const int needed = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (header->sectionSize(c) < needed)
            faults.push_back(nameOf(grid) + ": heading \"" + text.toStdString() + "\" cut (" +
                             std::to_string(header->sectionSize(c)) + " < " + std::to_string(needed) + ")");
    }
}

// A box that shows what the program put there (a description, a name), too
// narrow for its text, that shows the text's end: it is read from its start.
bool showsTheEndOfALongerText(const QLineEdit& box)
{
    // Only read-only, unfocused, non-empty boxes with normal echo are judged; every other box
    // returns false.
    if (!box.isReadOnly() || box.hasFocus() || box.text().isEmpty() || box.echoMode() != QLineEdit::Normal)
        return false;
    const QMargins margins = box.textMargins();
    // `room` is the contents width less the text margins and 4 more pixels. A text wider than
    // that, with the cursor away from 0, has scrolled off its start.
    const int room = box.contentsRect().width() - margins.left() - margins.right() - 4;
    return box.fontMetrics().horizontalAdvance(box.text()) > room && box.cursorPosition() != 0;
}

// The visible siblings after `w` (in the parent's order) that share some of
// its area: one lies over the other.
std::vector<const QWidget*> overlapping(const QWidget* w, const QWidget* screen)
{
    std::vector<const QWidget*> found;
    const QObjectList& siblings = w->parentWidget()->children();
    // Only siblings after `w` are examined, so each overlapping pair is reported once, from the
    // earlier of the two in the parent's order.
    for (auto it = siblings.begin() + siblings.indexOf(const_cast<QWidget*>(w)) + 1; it != siblings.end(); ++it) {
        const auto* other = qobject_cast<const QWidget*>(*it);
        if (!other || other->isWindow() || !other->isVisibleTo(screen) || laidOutByItsOwner(other, screen))
            continue;
        if (w->geometry().intersects(other->geometry()))
            found.push_back(other);
    }
    return found;
}

}  // namespace

std::vector<std::string> layoutFaults(QWidget* screen)
{
    std::vector<std::string> faults;
    const std::string where = screen->objectName().toStdString() + ": ";
    const auto fault = [&](const QWidget* w, const std::string& what) { faults.push_back(where + nameOf(w) + " " + what); };
    // `frameGeometry` includes the window frame, so a screen whose frame reaches past the
    // display's available area is reported.
    if (const QScreen* display = screen->screen(); display && !display->availableGeometry().contains(screen->frameGeometry()))
        faults.push_back(where + "larger than the display");
    // A window taller than its contents want, none of them taking more
    // room: they float in an empty band (a maximized window fills the
    // display by design).
    if (const QLayout* layout = screen->layout();
        layout && !screen->isMaximized() && !(layout->expandingDirections() & Qt::Vertical)) {
        // A layout whose height depends on its width is asked for its height at the screen's
        // current width; any other layout is asked for its size hint.
        const int wanted = layout->hasHeightForWidth() ? layout->totalHeightForWidth(screen->width())
                                                       : layout->totalSizeHint().height();
        // One line of slack is allowed. A screen 400 px tall whose contents want 300, with a line
        // spacing of 16, exceeds 316 and is reported.
        if (screen->height() > wanted + screen->fontMetrics().lineSpacing())
            faults.push_back(where + "taller than its contents want (" + std::to_string(screen->height()) + " > " +
                             std::to_string(wanted) + "): they float in an empty band");
    }
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // Windows, hidden widgets and parts laid out by their owner are skipped before any check
        // runs.
        if (w->isWindow() || !w->isVisibleTo(screen) || laidOutByItsOwner(w, screen))
            continue;
        const QWidget* parent = w->parentWidget();
        // `geometry` is in the parent's coordinates, so it is compared directly with the parent's
        // own rectangle.
        if (!parent->rect().contains(w->geometry()))
            fault(w, "is cut by " + nameOf(parent));
        for (const QWidget* other : overlapping(w, screen))
            fault(w, "lies over " + nameOf(other));
        const QSize least = w->minimumSizeHint();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // An empty label has no text to cut. `continue` also skips the table check below,
            // which a label never needs.
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                // A word-wrapped label is judged by the height its text needs at its present
                // width, not by its minimum size hint.
                if (label->height() < label->heightForWidth(label->width()))
                    fault(w, "text does not fit its height");
            } else if (label->width() < least.width() || label->height() < least.height()) {
                fault(w, "text does not fit");
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && (button->width() < least.width() || button->height() < least.height()))
                fault(w, "caption does not fit");
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            if (w->height() < least.height())
                fault(w, "is squashed below its text");
            if (auto* box = qobject_cast<QLineEdit*>(w); box && showsTheEndOfALongerText(*box))
                fault(w, "shows the end of \"" + box->text().toStdString() + "\", not its start");
        } else if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            if (area->height() < 2 * area->fontMetrics().lineSpacing())
                fault(w, "is squashed below two lines");
        }
        // Kept outside the chain above: a `QTableView` is also a `QAbstractScrollArea`, so it gets
        // both the two-line check and the heading check.
        if (auto* grid = qobject_cast<QTableView*>(w))
            checkHeadings(grid, faults);
    }
    return faults;
}

}  // namespace testsupport
