/*
 * Stands in for a user's input on Qt widgets: a click is a press then a release at the widget's
 * centre, either queued or delivered at once, and a row click sets the current row before emitting
 * the list's signals.
 */
#include "common/user_input_qt.h"

#include "platform/ui/pick_list.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace testsupport {

namespace {

void click(QWidget* target, bool queued)
{
    const QPointF at = QRectF(target->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press carries LeftButton in its buttons, and the release carries none, as a real
        // release does.
        auto event = std::make_unique<QMouseEvent>(type, at, target->mapToGlobal(at), Qt::LeftButton,
                                                   type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                   Qt::NoModifier);
        // postEvent takes ownership, hence release(); sendEvent does not, so the unique_ptr frees
        // the event after delivery.
        if (queued)
            QCoreApplication::postEvent(target, event.release());
        else
            QCoreApplication::sendEvent(target, event.get());
    }
}

}  // namespace

void postClick(QWidget* target) { click(target, true); }
void sendClick(QWidget* target) { click(target, false); }

void clickRow(platform::ui::PickList* list, int row)
{
    list->setCurrentRow(row);
    emit list->clicked(list->model()->index(row, 0));
}

void doubleClickRow(platform::ui::PickList* list, int row)
{
    clickRow(list, row);
    emit list->doubleClicked(list->model()->index(row, 0));
}

}  // namespace testsupport
