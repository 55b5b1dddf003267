#pragma once
// The box that says what a run waits for where its screen has no place to
// say it (platform::ui::WaitBox), as a test finds it.

#include "platform/ui/wait_box.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>

#include <optional>
#include <string>

namespace testsupport {

// The wait box shown now and the label of its words; none while no box is
// shown.
inline QLabel* waitBoxLabel()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == platform::ui::WaitBox::kObjectName && top->isVisible())
            return top->findChild<QLabel*>();
    return nullptr;
}

// The words of the wait box shown now; none while no box is shown.
inline std::optional<std::string> waitBoxWords()
{
    if (const QLabel* words = waitBoxLabel())
        return words->text().toStdString();
    return std::nullopt;
}

// What the wait box shown now cuts: its words (wrapped, taller than the
// label; on one line, wider than it; or out of the box) or its title (the
// box narrower than the title in the title bar's font, bold); empty when it
// shows them whole.
inline std::string waitBoxCuts()
{
    const QLabel* words = waitBoxLabel();
    if (!words)
        return "no box";
    const QWidget* box = words->window();
    std::string cut;
    if (words->wordWrap() ? words->heightForWidth(words->width()) > words->height()
                          : words->fontMetrics().horizontalAdvance(words->text()) > words->contentsRect().width())
        cut += "its words; ";
    if (!box->rect().contains(words->geometry()))
        cut += "its label; ";
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    if (QFontMetrics(title).horizontalAdvance(box->windowTitle()) > box->width())
        cut += "its title; ";
    return cut;
}

}  // namespace testsupport
