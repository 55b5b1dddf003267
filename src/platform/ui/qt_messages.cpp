/*
 * Shows the program's message and input requests as Qt dialogs. present turns the request's
 * buttons into standard message-box buttons with its own captions, marks the preferred and the
 * escape button, and maps the button clicked back to an Answer, giving the close answer when the
 * box is shut without one. presentInput asks for one line of text and gives nothing on cancel.
 * Both dialogs go over the given parent, else the active modal widget, else the active window.
 */
#include "platform/ui/qt_messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>

namespace platform::ui {

namespace {

// Line breaks come as CR LF from the system's texts; a label wants LF.
QString boxText(const std::string& utf8)
{
    QString text = QString::fromStdString(utf8);
    // CR LF first, then a lone CR, so a CR LF pair does not become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    // Reached only for a value outside the enum's cases.
    return QMessageBox::NoIcon;
}

// What closing the box without a button means: Cancel where the box has
// one, else the answer that stops (No, Abort), else OK.
Answer closeAnswer(Buttons buttons)
{
    const auto offered = answersOf(buttons);
    // Yes/No/Cancel closes as Cancel, Yes/No as No, Abort/Retry/Ignore as Abort, and OK alone as
    // OK.
    for (Answer a : {Answer::Cancel, Answer::No, Answer::Abort})
        if (std::find(offered.begin(), offered.end(), a) != offered.end())
            return a;
    return offered.front();
}

}  // namespace

QMessageBox::StandardButton QtMessages::buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

Answer QtMessages::answerOf(QMessageBox::StandardButton button)
{
    // The inverse of buttonOf, found by search; any other button reads as Cancel.
    for (Answer a : {Answer::OK, Answer::Cancel, Answer::Yes, Answer::No, Answer::Retry, Answer::Abort, Answer::Ignore})
        if (buttonOf(a) == button)
            return a;
    return Answer::Cancel;
}

QString QtMessages::captionOf(Answer answer)
{
    switch (answer) {
    case Answer::OK: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Cancel");
    // "&" makes the next letter the button's keyboard mnemonic.
    case Answer::Yes: return QStringLiteral("&Yes");
    case Answer::No: return QStringLiteral("&No");
    case Answer::Retry: return QStringLiteral("&Retry");
    case Answer::Abort: return QStringLiteral("&Abort");
    case Answer::Ignore: return QStringLiteral("&Ignore");
    }
    return {};
}

QWidget* QtMessages::parentWidget() const
{
    if (parent_)
        return parent_;
    // With no parent set, the box goes over the topmost modal dialog so it is not hidden behind
    // it, else over the active window; when both are null the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

Answer QtMessages::present(const MessageRequest& request)
{
    QMessageBox box(parentWidget());
    box.setWindowTitle(QString::fromStdString(request.title));
    // The system's texts are plain: a "<" must not turn them into markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(boxText(request.text));
    box.setIcon(iconOf(request.icon));
    const Answer preferred = defaultAnswer(request.buttons, request.defaultButton);
    const Answer onClose = closeAnswer(request.buttons);
    for (Answer a : answersOf(request.buttons)) {
        QPushButton* button = box.addButton(buttonOf(a));
        // The captions replace the standard button texts, so every box names its buttons the same
        // way.
        button->setText(captionOf(a));
        if (a == preferred)
            box.setDefaultButton(button);
        if (a == onClose)
            box.setEscapeButton(button);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // When no button is recorded as clicked, the answer is the one closing the box stands for.
    if (!clicked)
        return onClose;
    return answerOf(box.standardButton(clicked));
}

std::optional<std::string> QtMessages::presentInput(const InputRequest& request)
{
    QInputDialog dialog(parentWidget());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setLabelText(boxText(request.prompt));
    dialog.setTextValue(QString::fromStdString(request.defaultText));
    dialog.setOkButtonText(captionOf(Answer::OK));
    dialog.setCancelButtonText(captionOf(Answer::Cancel));
    // Cancel, Escape or closing the window all give nullopt, which callers can tell apart from an
    // empty answer.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace platform::ui
