#pragma once
// What a run waits for (another member's write of a file), said where its
// screen has no place to say it: a small window with the words and no
// buttons, over the screen, that stays while the wait lasts and closes when
// it ends. It does not take the focus from the screen, nor hold it up.

#include <QPointer>

#include <string_view>

class QDialog;
class QLabel;
class QWidget;

namespace platform::ui {

class WaitBox {
public:
    // The box's object name, by which it is found among the top-level
    // windows.
    static constexpr const char* kObjectName = "waitBox";

    WaitBox() = default;
    ~WaitBox();  // closes the box
    WaitBox(const WaitBox&) = delete;
    WaitBox& operator=(const WaitBox&) = delete;

    // Shows the box over `screen` (a window in front when null) with
    // `words`, or puts them in the box already shown.
    void say(std::string_view words, QWidget* screen = nullptr);
    void close();

private:
    QPointer<QDialog> box_;
    QLabel* words_ = nullptr;
};

}  // namespace platform::ui
