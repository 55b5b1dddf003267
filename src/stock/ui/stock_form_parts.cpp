/*
 * Builds widgets that the update screens share. Each is created on the given parent through the
 * shell's named-widget helpers and adjusted before it is returned.
 */
#include "stock/ui/stock_form_parts.h"

#include "shell/ui/form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stock::ui {

QLineEdit* statusLine(QWidget* parent, const char* name, const QString& text)
{
    QLineEdit* line = shell::ui::namedLineEdit(parent, name);
    line->setText(text);
    line->setReadOnly(true);
    // Callers show it themselves when it is wanted at once.
    line->setVisible(false);
    return line;
}

QLabel* boldLabel(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* label = shell::ui::namedLabel(parent, name, caption);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setWordWrap(true);
    return label;
}

QHBoxLayout* buttonRow(QPushButton* first, QPushButton* second, QWidget* left)
{
    auto* row = new QHBoxLayout;
    if (left)
        row->addWidget(left);
    // The stretch pushes both buttons to the right edge and leaves `left` alone at the left.
    row->addStretch();
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

}  // namespace stock::ui
