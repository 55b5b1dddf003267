#pragma once
// wkclear, moclear and yrclear: the week, month and year clearings of the
// sales histories, three screens of one layout. The update programs screen
// keeps a handler for each (Clear::Command3_Click and the next two).

#include "stock/history_clearing.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace stock::ui {

class PeriodClearing : public QDialog {
    Q_OBJECT

public:
    void Command1_Click();  // "O&K"
    void Command2_Click();  // "&Cancel"

    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    PeriodClearing(HistoryPeriod period, QWidget* parent);

private:
    HistoryPeriod period_;
};

class wkclear : public PeriodClearing {
    Q_OBJECT
public:
    explicit wkclear(QWidget* parent = nullptr) : PeriodClearing(HistoryPeriod::Week, parent) {}
};

class moclear : public PeriodClearing {
    Q_OBJECT
public:
    explicit moclear(QWidget* parent = nullptr) : PeriodClearing(HistoryPeriod::Month, parent) {}
};

class yrclear : public PeriodClearing {
    Q_OBJECT
public:
    explicit yrclear(QWidget* parent = nullptr) : PeriodClearing(HistoryPeriod::Year, parent) {}
};

}  // namespace stock::ui
