#include "stock/ui/stock_form_parts.h"

#include "platform/error.h"
#include "platform/error_message.h"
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

bool runShowingErrors(const std::function<void()>& job)
{
    try {
        job();
        return true;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    } catch (const std::exception& e) {
        platform::showErrorMessage(platform::Error(platform::err::DatabaseError, e.what()));
    }
    return false;
}

}  // namespace stock::ui
