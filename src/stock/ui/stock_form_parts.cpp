#include "stock/ui/stock_form_parts.h"

#include "shell/ui/form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace stock::ui {

namespace {

void showLine(QLineEdit* line, std::string_view text)
{
    line->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    line->repaint();
}

}  // namespace

QLineEdit* statusLine(QWidget* parent, const char* name, const QString& text)
{
    QLineEdit* line = shell::ui::namedLineEdit(parent, name);
    line->setText(text);
    line->setReadOnly(true);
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
    row->addStretch();
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

void StatusLines::status(std::string_view text) { showLine(status_, text); }

void StatusLines::log(std::string_view line)
{
    if (count_)
        showLine(count_, line);
}

void StatusLines::step(std::int64_t done, std::int64_t)
{
    if (count_)
        showLine(count_, "Records processed: " + std::to_string(done));
}

}  // namespace stock::ui
