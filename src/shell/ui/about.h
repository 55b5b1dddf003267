#pragma once
// About (caption a single blank): the product, platform and version lines.

#include <QDialog>

class QLabel;
class QPushButton;

namespace shell::ui {

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);

    QLabel* lblDate = nullptr;
    QLabel* lblProduct = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* command1 = nullptr;  // &OK
};

}  // namespace shell::ui
