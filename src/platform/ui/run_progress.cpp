#include "platform/ui/run_progress.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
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

// How a text fits in a status place at its present size and font.
enum class Fit { None, OneLine, Wrapped };

// Where a label draws its text: inside its frame, margin and indent (on
// the side the text is aligned to, taken off both ways).
QRect textRoom(const QLabel& label)
{
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0)
        room.adjust(0, 0, -indent, -indent);
    return room;
}

// The width in which a line shows a text whole: its text area (inside its
// frame and text margins) less the small margin it keeps on each side.
int textRoom(const QLineEdit& line)
{
    constexpr int kInnerMargin = 2;
    QStyleOptionFrame frame;
    frame.initFrom(&line);
    frame.rect = line.contentsRect();
    frame.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &line) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (line.isReadOnly())
        frame.state |= QStyle::State_ReadOnly;
    const QRect area = line.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &line);
    return area.marginsRemoved(line.textMargins()).width() - 2 * kInnerMargin;
}

Fit fitIn(const QWidget& place, const QString& text)
{
    const QFontMetrics metrics = place.fontMetrics();
    const int advance = metrics.horizontalAdvance(text);
    if (const auto* label = qobject_cast<const QLabel*>(&place)) {
        const QRect room = textRoom(*label);
        if (advance <= room.width() && metrics.height() <= room.height())
            return Fit::OneLine;
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
        return wrapped.width() <= room.width() && wrapped.height() <= room.height() ? Fit::Wrapped : Fit::None;
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(&place)) {
        // The line scrolls its text (cutting its start) unless it has room
        // for its width and its letters' overhang.
        const int overLeft = std::max(0, -metrics.minLeftBearing());
        const int overRight = std::max(0, -metrics.minRightBearing());
        return advance + 1 + 2 * overLeft + overRight <= textRoom(*line) ? Fit::OneLine : Fit::None;
    }
    return advance <= place.contentsRect().width() ? Fit::OneLine : Fit::None;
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

RunProgress::~RunProgress()
{
    waited();
    putUp();
}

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
    if (!wait_) {
        putUp();
        wait_.emplace();
        wait_->place = status_.widget;
        sayInPlace(what);
    } else if (wait_->place && what != wait_->words) {
        sayInPlace(what);
    }
    wait_->words.assign(what);
    if (wait_->place) {
        report(status_, what);
    } else {
        box_.say(what, hold_->window());
        keepAlive();
    }
}

void RunProgress::waited()
{
    if (!wait_)
        return;
    if (wait_->place)
        givePlaceBack();
    else
        box_.close();
    wait_.reset();
}

// The words go in the status place where it is shown and holds them whole
// at its present size, held at that size for the wait, a label wrapping
// them where they need it; else the place is given back and the box says
// them.
void RunProgress::sayInPlace(std::string_view what)
{
    QWidget* place = wait_->place;
    const QString words = QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()));
    const Fit fit = place && place->isVisible() ? fitIn(*place, words) : Fit::None;
    if (fit == Fit::None) {
        givePlaceBack();
        return;
    }
    auto* label = qobject_cast<QLabel*>(place);
    if (!wait_->held) {
        wait_->held = true;
        wait_->status = place->property("text").toString().toStdString();
        wait_->minimum = place->minimumSize();
        wait_->maximum = place->maximumSize();
        wait_->wordWrap = label && label->wordWrap();
        // A longer text raises a label's least size, and its layout would
        // widen it, move what is beside it or grow the window.
        place->setFixedSize(place->size());
    }
    if (label)
        label->setWordWrap(wait_->wordWrap || fit == Fit::Wrapped);
}

// The status place as it was before the wait: its status, its sizes and
// its wrapping; the box says the wait's words from then on.
void RunProgress::givePlaceBack()
{
    QWidget* place = wait_->place;
    wait_->place = nullptr;
    if (!place || !wait_->held)
        return;
    report(status_, wait_->status);
    putUp();
    if (auto* label = qobject_cast<QLabel*>(place))
        label->setWordWrap(wait_->wordWrap);
    place->setMinimumSize(wait_->minimum);
    place->setMaximumSize(wait_->maximum);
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
