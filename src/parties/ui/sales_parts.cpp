/*
 * Shared layout pieces for the sales screens: a fixed window in bold, the grid columns over the
 * sales query's fields, a matching row of heading labels, and a group of View Sales radio buttons.
 * salesColumns and salesHeadings take the same withRate flag, so the optional Commission Rate
 * column and its heading appear together or not at all.
 */
#include "parties/ui/sales_parts.h"

#include "shell/ui/form_parts.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace parties::ui {

using platform::DisplayFormat;
using platform::ui::GridColumn;

void makeSalesWindow(QDialog& screen, const char* name, const QString& caption)
{
    screen.setObjectName(name);
    shell::ui::makeFixedDialog(screen, caption, false);
    // Bold is set on the dialog's font, so child widgets inherit it unless they set their own.
    QFont bold = screen.font();
    bold.setBold(true);
    screen.setFont(bold);
}

std::vector<GridColumn> salesColumns(bool withRate)
{
    // The first column holds Sales_Category under an empty caption, which is why the headings
    // below start at Category.
    std::vector<GridColumn> columns{
        GridColumn{"", "Sales_Category", DisplayFormat::Text, true, true},
        GridColumn{"Category", "Category_Desc", DisplayFormat::Text, true, false, 20},
        GridColumn{"Sales", "SalesTot", DisplayFormat::Currency, true, false, 12},
        GridColumn{"Cost", "CostTot", DisplayFormat::Currency, true, false, 12},
        GridColumn{"Profit", "Expr1", DisplayFormat::Currency, true, false, 12},
        GridColumn{"% Profit", "Expr2", DisplayFormat::Percent2, true, false, 9},
    };
    // The rate column reads the field Commision_Rate under that spelling.
    if (withRate)
        columns.push_back(GridColumn{"Commission Rate", "Commision_Rate", DisplayFormat::Percent2, false, false, 9});
    return columns;
}

QLayout* salesHeadings(QWidget* parent, bool withRate)
{
    auto* headings = new QHBoxLayout;
    for (const char* caption : {"Category", "Sales", "Cost", "Profit", "% Profit"})
        headings->addWidget(new QLabel(caption, parent));
    if (withRate)
        headings->addWidget(new QLabel("Commission\nRate", parent));
    return headings;
}

// Each pair's pointer receives its new button, filling the caller's Option members in place.
// Buttons sharing the frame are mutually exclusive. The first one starts checked, and an empty
// list gives an empty frame.
QGroupBox* viewSalesFrame(QWidget* parent, const std::vector<std::pair<QRadioButton**, const char*>>& options)
{
    auto* frame = new QGroupBox("View Sales:", parent);
    auto* layout = new QVBoxLayout(frame);
    for (const auto& [option, caption] : options) {
        *option = new QRadioButton(caption, frame);
        layout->addWidget(*option);
    }
    if (!options.empty())
        (*options.front().first)->setChecked(true);
    return frame;
}

}  // namespace parties::ui
