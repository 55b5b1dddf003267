#include "shell/ui/typed_letter.h"

#include <QKeyEvent>
#include <QWidget>

namespace shell::ui {

namespace {

// The bit of a letter key; 0 for any other key.
std::uint32_t letterBit(const QKeyEvent& key)
{
    if (key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return 0;
    return std::uint32_t{1} << (key.key() - Qt::Key_A);
}

bool plain(const QKeyEvent& key)
{
    return (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

bool shownAndActive(const QWidget& box)
{
    return box.isVisible() && box.isEnabled() && box.window()->isActiveWindow();
}

}  // namespace

bool TypedLetter::completes(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const std::uint32_t bit = letterBit(key);
        if (!bit || key.isAutoRepeat())
            return false;
        // Letters overlap when typed quickly: each is followed on its own.
        if (plain(key) && shownAndActive(*box_))
            pressed_ |= bit;
        else
            pressed_ &= ~bit;
        return false;
    }
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const std::uint32_t bit = letterBit(key);
        if (!bit || key.isAutoRepeat() || !(pressed_ & bit))
            return false;
        pressed_ &= ~bit;
        return shownAndActive(*box_);
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        // The box lost the keys: a release it gets later ends no letter.
        pressed_ = 0;
        return false;
    default:
        return false;
    }
}

}  // namespace shell::ui
