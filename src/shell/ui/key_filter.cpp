/*
 * Event filter that turns each key press into a character code for a caller's routine, and
 * swallows the press when the routine returns 0.
 */
#include "shell/ui/key_filter.h"

#include <QKeyEvent>
#include <QWidget>

namespace shell::ui {

KeyFilter::KeyFilter(KeyAsciiFilter filter, QObject* parent) : QObject(parent), filter_(std::move(filter)) {}

void KeyFilter::install(QWidget* widget, KeyAsciiFilter filter)
{
    // The filter is parented to the widget, so it is deleted with it.
    widget->installEventFilter(new KeyFilter(std::move(filter), widget));
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    int code = 0;
    // Backspace is code 8; other keys use their first typed character, and control characters
    // below 32 and 127 pass untouched.
    if (key->key() == Qt::Key_Backspace) {
        code = 8;
    } else {
        const QString text = key->text();
        if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
            return QObject::eventFilter(watched, event);
        code = text.at(0).unicode();
    }
    // Shortcuts with Ctrl or Alt are the menus' business, not typing.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QObject::eventFilter(watched, event);
    // Any nonzero result lets the original key through unchanged; a different code returned is not
    // put in its place.
    if (filter_(code) == 0)
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace shell::ui
