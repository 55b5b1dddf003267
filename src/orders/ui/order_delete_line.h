#pragma once
// OrderDeleteLine, "Order Entry:  Confirm Line Delete": the line about to be
// deleted and the question; "&Yes" sets okFlag, "&No" (Esc) leaves it.

#include "orders/order_deletes.h"

#include <QDialog>

#include <map>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orders::ui {

class OrderDeleteLine : public QDialog {
    Q_OBJECT
public:
    explicit OrderDeleteLine(const DeleteLineForm& line, QWidget* parent = nullptr);

    bool okFlag = false;

    // 0 line number, 1 description, 2 size, 3 quantity ordered, 4 item number.
    std::map<int, QLineEdit*> Text1;
    std::map<int, QLabel*> Label1;  // 3: the question
    QPushButton* Command1 = nullptr;  // &Yes
    QPushButton* Command2 = nullptr;  // &No
};

}  // namespace orders::ui
