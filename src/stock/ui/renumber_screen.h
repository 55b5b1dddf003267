#pragma once
// What frmReseq and frmResort share: the status line, the two buttons, and
// the renumbering run with its closing message.

#include "stock/renumbering.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace stock::ui {

class RenumberScreen : public QDialog {
    Q_OBJECT

public:
    QGroupBox* Frame1;
    QLineEdit* Text1;  // "Processing Item ..."
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    // The frame above the status line, the buttons below it with their
    // captions; `countLine`, when given, goes below the status line.
    RenumberScreen(const char* formName, const QString& caption, const QString& runCaption,
                   const QString& exitCaption, QWidget* parent);
    void layOut(QLineEdit* countLine = nullptr);

    // Disables both buttons, shows the status line (and the count line when
    // given), renumbers, and closes with "Processing Complete" under
    // `completeTitle`. A failure is shown, changes nothing, and leaves the
    // screen open.
    void renumber(SortOrder order, QLineEdit* countLine, const char* completeTitle);
};

}  // namespace stock::ui
