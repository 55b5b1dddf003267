#pragma once
// viewWarnings, "Warnings": shows the warnings an import collected so the
// user can read and print them before deciding whether to post. The import
// that opens it puts the text in; edits are kept nowhere.

#include <QDialog>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace importengine::ui {

class viewWarnings : public QDialog {
    Q_OBJECT

public:
    explicit viewWarnings(QWidget* parent = nullptr);

    // Appends each line followed by a line break.
    void appendLines(const std::vector<std::string>& lines);

    void Command2_Click();  // "Print"
    void Command1_Click();  // "Exit"

    QPlainTextEdit* Text1;
    QPushButton* Command2;
    QPushButton* Command1;

protected:
    // Esc presses Print, as Enter does: only Exit closes the viewer.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace importengine::ui
