#pragma once
// The message service on the screen: QMessageBox and QInputDialog with the
// system's texts, titles and buttons word for word.

#include "platform/messages.h"

#include <QMessageBox>

class QWidget;

namespace platform::ui {

class QtMessages : public platform::Messages {
public:
    // Boxes open over `parent`, or over the active window when it is null.
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}

    // The Qt buttons of an answer and back; exposed for the tests.
    static QMessageBox::StandardButton buttonOf(Answer answer);
    static Answer answerOf(QMessageBox::StandardButton button);
    // The caption Windows gives the button ("&Yes", "Cancel", ...).
    static QString captionOf(Answer answer);

protected:
    Answer present(const MessageRequest& request) override;
    std::optional<std::string> presentInput(const InputRequest& request) override;

private:
    QWidget* parentWidget() const;

    QWidget* parent_;
};

}  // namespace platform::ui
