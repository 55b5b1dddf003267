#pragma once
// What the salesperson screen and the customer sales history screen share:
// the bold fixed window, the labels over the grid, its columns and the
// "View Sales:" frame of period options.

#include "platform/ui/recordset_model.h"

#include <QString>

#include <utility>
#include <vector>

class QDialog;
class QGroupBox;
class QLayout;
class QRadioButton;
class QWidget;

namespace parties::ui {

// Fixed, without control box, in a bold font.
void makeSalesWindow(QDialog& screen, const char* name, const QString& caption);

// The period query's columns from Sales_Category (hidden) to Expr2, all
// read-only, and with the salesperson's rate the commission rate, which is
// typed in.
std::vector<platform::ui::GridColumn> salesColumns(bool withRate);
// The labels standing over those columns (the grids show no headers).
QLayout* salesHeadings(QWidget* parent, bool withRate);

// The "View Sales:" frame with one option per (name, caption), in order;
// the first is chosen.
QGroupBox* viewSalesFrame(QWidget* parent, const std::vector<std::pair<QRadioButton**, const char*>>& options);

}  // namespace parties::ui
