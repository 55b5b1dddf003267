#include "platform/ui/run_progress.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>
#include <array>
#include <utility>

namespace platform::ui {

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The top-level widget an event goes to; none for a receiver that is no
// window's (an action's shortcut).
QWidget* windowOf(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window();
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    }
    return nullptr;
}

}  // namespace

// Holds the screen's input and shows the wait cursor for the run's length.
class RunProgress::InputHold : public QObject {
public:
    InputHold(QWidget* window, std::function<void()> whenCovered)
        : window_(window), whenCovered_(std::move(whenCovered))
    {
        waitCursor(true);
        qApp->installEventFilter(this);
    }
    ~InputHold() override
    {
        qApp->removeEventFilter(this);
        waitCursor(false);
    }

    QWidget* window() const { return window_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) {
            // A message or dialog of the run in front takes the ordinary
            // pointer, and the screen behind it shows where the run is.
            if (receiver == window_) {
                if (type == QEvent::WindowBlocked)
                    whenCovered_();
                waitCursor(type == QEvent::WindowUnblocked);
            }
            return false;
        }
        if (type == QEvent::Close) {
            if (!event->spontaneous() || forRunInFront(receiver))
                return false;
            event->ignore();
            return true;
        }
        return isInput(type) && !forRunInFront(receiver);
    }

private:
    // Input for a message, dialog or popup that the run opened over the
    // screen: the only input the run takes.
    bool forRunInFront(QObject* receiver) const
    {
        QWidget* front = QApplication::activePopupWidget();
        if (!front) {
            front = QApplication::activeModalWidget();
            if (front == window_)
                front = nullptr;
        }
        if (!front)
            return false;
        // An action's shortcut fires only for the active window, which is
        // then the one in front.
        QWidget* target = windowOf(receiver);
        return !target || target == front;
    }

    void waitCursor(bool on)
    {
        if (on == waiting_)
            return;
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
        waiting_ = on;
    }

    QPointer<QWidget> window_;
    std::function<void()> whenCovered_;
    bool waiting_ = false;
};

RunProgress::RunProgress(QWidget& screen)
    : hold_(std::make_unique<InputHold>(screen.window(), [this] { putUp(); })), heartbeat_([this] { keepAlive(); }),
      ofThisThread_(*this)
{
}

RunProgress::~RunProgress() { putUp(); }

RunProgress& RunProgress::statusIn(QWidget* place)
{
    status_.widget = place;
    return *this;
}

RunProgress& RunProgress::logIn(QWidget* place)
{
    log_.widget = place;
    return *this;
}

RunProgress& RunProgress::stepsIn(QWidget* place, std::function<std::string(std::int64_t, std::int64_t)> text)
{
    step_.widget = place;
    stepText_ = std::move(text);
    return *this;
}

void RunProgress::status(std::string_view text) { report(status_, text); }

void RunProgress::log(std::string_view line) { report(log_, line); }

void RunProgress::step(std::int64_t done, std::int64_t total)
{
    if (step_.widget && stepText_)
        report(step_, stepText_(done, total));
    else
        keepAlive();
}

void RunProgress::waiting(std::string_view what)
{
    if (!wait_)
        wait_ = startWait();
    if (wait_->inBox) {
        box_.say(what, hold_->window());
        keepAlive();
    } else {
        report(status_, what);
    }
}

void RunProgress::waited()
{
    if (!wait_)
        return;
    const Wait over = std::move(*wait_);
    wait_.reset();
    if (over.inBox) {
        box_.close();
        return;
    }
    report(status_, over.status);
    putUp();
    for (const QPointer<QWidget>& place : over.revealed)
        if (place)
            place->setVisible(false);
}

// The status place takes the wait's words where the screen shows it, its
// hidden part shown for the wait; else the box does.
RunProgress::Wait RunProgress::startWait()
{
    putUp();
    Wait wait;
    QWidget* place = status_.widget;
    if (!place || !place->window()->isVisible()) {
        wait.inBox = true;
        return wait;
    }
    wait.status = place->property("text").toString().toStdString();
    for (QWidget* w = place; w != place->window(); w = w->parentWidget())
        if (w->isHidden()) {
            wait.revealed.emplace_back(w);
            w->setVisible(true);
        }
    return wait;
}

void RunProgress::report(Place& place, std::string_view text)
{
    if (place.widget) {
        place.text.assign(text);
        place.changed = ++reports_;
    }
    keepAlive();
}

void RunProgress::keepAlive()
{
    if (!painted_ || sincePainted_.elapsed() >= kPaintEveryMs)
        showNow();
}

void RunProgress::showNow()
{
    putUp();
    // Everything but input, which the hold drops for the screen: paints,
    // moves and resizes of the window, and whatever else keeps it alive.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sincePainted_.start();
    painted_ = true;
}

void RunProgress::putUp()
{
    std::array<Place*, 3> places{&status_, &log_, &step_};
    std::sort(places.begin(), places.end(), [](const Place* a, const Place* b) { return a->changed < b->changed; });
    for (Place* place : places) {
        if (place->changed && place->widget)
            place->widget->setProperty("text", QString::fromStdString(place->text));
        place->changed = 0;
    }
}

}  // namespace platform::ui
