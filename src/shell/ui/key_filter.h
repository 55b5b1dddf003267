#pragma once
// A key-press filter in the manner of a KeyPress handler: every typed
// character (and Backspace, as code 8) is handed to a routine that returns
// the code to let through or 0 to drop the key. Keys that type nothing
// (Enter, Tab, the arrows, Delete) pass untouched, so a default button and
// the focus keys work as before. The routine sounds the beep itself.

#include <QObject>

#include <functional>

class QWidget;

namespace shell::ui {

using KeyAsciiFilter = std::function<int(int keyAscii)>;

class KeyFilter : public QObject {
    Q_OBJECT

public:
    KeyFilter(KeyAsciiFilter filter, QObject* parent);

    // Installs a filter owned by the widget.
    static void install(QWidget* widget, KeyAsciiFilter filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyAsciiFilter filter_;
};

}  // namespace shell::ui
