/*
 * Builds the dialogs behind order entry's ten fixed order forms. InputScreen shows one quantity
 * box and one read-only description for each form line, in three columns. On OK it hands every
 * trimmed quantity, in box order, to addInputScreenLines; that call can ask which open promotion
 * applies through chooseOpenPromo, and its result is kept for linesAdded. InputScreenEdit shows
 * one form's lines in a grid that updates the InputScreens table, switching forms by radio button
 * and storing any pending row before each switch or close. getInputScreen runs the first modally
 * over the lines read from the order entry's lookups.
 */
#include "orders/ui/input_screen_dialogs.h"

#include "orders/order_entry.h"
#include "orders/ui/open_promo_dialog.h"
#include "platform/error_message.h"
#include "shell/ui/form_parts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace orders::ui {

namespace {

// Lines 0-14, 15-29 and 30-39 stand in three columns.
constexpr int kLinesPerColumn = 15;
// Lines of a screen that the editor shows without scrolling.
constexpr int kEditRowsShown = 20;

}  // namespace

InputScreen::InputScreen(OrderEntry& entry, std::vector<InputScreenLine> lines, QWidget* parent)
    : QDialog(parent), entry_(entry), lines_(std::move(lines))
{
    setObjectName("InputScreen");
    shell::ui::makeFixedDialog(*this, "Input Screen", false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Row 0 repeats the Quantity and Description headings over each of the three column pairs.
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(shell::ui::namedLabel(this, "Label1", "Quantity"), 0, c * 2);
        grid->addWidget(shell::ui::namedLabel(this, "Label1", "Description"), 0, c * 2 + 1);
    }
    for (int k = 0; k < static_cast<int>(Qty.size()); ++k) {
        auto* qty = shell::ui::namedLineEdit(this, "Qty", 0, true);
        qty->setProperty("index", k);
        // The filter selects the whole quantity on focus; only quantity boxes get it.
        qty->installEventFilter(this);
        auto* itm = shell::ui::namedLineEdit(this, "Itm");
        itm->setProperty("index", k);
        itm->setReadOnly(true);
        itm->setFrame(false);
        // With no focus, Tab moves only among the quantity boxes.
        itm->setFocusPolicy(Qt::NoFocus);
        shell::ui::showDescriptions(itm, shell::ui::kDescriptionChars);
        // at() throws std::out_of_range when `lines` has fewer entries than there are boxes, so
        // one line is needed for each of the 40 boxes.
        const auto& line = lines_.at(static_cast<std::size_t>(k));
        itm->setText(QString::fromStdString(line.description));
        // Hidden lines keep their boxes with "0", and that text is still handed on at OK.
        qty->setText("0");
        qty->setVisible(line.shown);
        itm->setVisible(line.shown);
        // Line k goes to row 1 + k % 15 and column pair k / 15; for k = 32 that is row 3, columns
        // 4 and 5.
        grid->addWidget(qty, 1 + k % kLinesPerColumn, (k / kLinesPerColumn) * 2);
        grid->addWidget(itm, 1 + k % kLinesPerColumn, (k / kLinesPerColumn) * 2 + 1);
        Qty[static_cast<std::size_t>(k)] = qty;
        Itm[static_cast<std::size_t>(k)] = itm;
    }
    layout->addLayout(grid);
    const auto buttons = shell::ui::addOkCancel(*this, layout, "Command1", "&OK", "Command2", "&Cancel");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(Command1, &QPushButton::clicked, this, &InputScreen::Command1_Click);
}

bool InputScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The whole quantity is selected so that typing replaces it.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void InputScreen::Command1_Click()
{
    // One entry per box, so quantities[i] belongs to lines_[i].
    std::vector<std::string> quantities;
    for (auto* box : Qty)
        quantities.push_back(box->text().trimmed().toStdString());
    try {
        added_ = addInputScreenLines(entry_, lines_, quantities,
                                     [this](const OpenPromoList& list) { return chooseOpenPromo(list, this); });
    } catch (const platform::Error& e) {
        // On an error the message is shown and added_ keeps its earlier value.
        platform::showErrorMessage(e);
    }
    // The boxes are rewritten from the vector as it stands after the call, so they show at least
    // the trimmed text.
    for (std::size_t i = 0; i < Qty.size(); ++i)
        Qty[i]->setText(QString::fromStdString(quantities[i]));
    // The dialog closes whether or not an error was shown.
    accept();
}

InputScreenEdit::InputScreenEdit(platform::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName("InputScreenEdit");
    shell::ui::makeFixedDialog(*this, "Order Input Screen Editing", false);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* options = new QGridLayout(frame);
    for (int i = 0; i < static_cast<int>(Option1.size()); ++i) {
        // Labels run "Screen 01" to "Screen 10": a two-digit, zero-padded number in two rows of
        // five.
        auto* option = new QRadioButton(QString("Screen %1").arg(i + 1, 2, 10, QChar('0')), frame);
        option->setObjectName("Option1");
        option->setProperty("index", i);
        options->addWidget(option, i / 5, i % 5);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also fires with false on the option being switched off; only the one
            // switched on loads its screen.
            if (on)
                showScreen(i + 1);
        });
        Option1[static_cast<std::size_t>(i)] = option;
    }
    layout->addWidget(frame);
    auto* title = new QHBoxLayout;
    title->addWidget(shell::ui::namedLabel(this, "Label2", "Description:"));
    Label1 = shell::ui::namedLabel(this, "Label1", "");
    title->addWidget(Label1, 1);
    layout->addLayout(title);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    layout->addWidget(DBGrid1, 1);
    Command1 = shell::ui::namedButton(this, "Command1", "O&K");
    Command1->setDefault(true);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &InputScreenEdit::Command1_Click);

    Data1.setColumns({
        {"Line Number", "Line_Number", platform::DisplayFormat::Text, true},
        {"Item Number", "Item_Number", platform::DisplayFormat::Text},
        {"Description", "Description", platform::DisplayFormat::Text, true, false, 30},
    });
    Data1.setAllowAddNew(false);
    Data1.setAllowDelete(false);
    // Checking the first option fires its handler, so screen 1 is queried before the model is
    // attached to the grid.
    Option1[0]->setChecked(true);
    Data1.attach(DBGrid1);
    // Half a screen's forty lines show at once, each column whole.
    const int rowHeight = DBGrid1->fontMetrics().height() + 6;
    DBGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    DBGrid1->setMinimumHeight(DBGrid1->horizontalHeader()->sizeHint().height() + kEditRowsShown * rowHeight +
                              2 * DBGrid1->frameWidth());
    // The width adds the row header, a scroll bar and every column, so all columns fit without
    // scrolling sideways.
    int width = DBGrid1->verticalHeader()->sizeHint().width() + DBGrid1->verticalScrollBar()->sizeHint().width() +
                2 * DBGrid1->frameWidth();
    for (int c = 0; c < Data1.columnCount(); ++c)
        width += DBGrid1->columnWidth(c);
    DBGrid1->setMinimumWidth(width);
}

void InputScreenEdit::showScreen(int screen)
{
    // The pending row belongs to the screen being left and is stored before the query replaces it.
    Data1.storePendingRow();
    Data1.setQuery(db_, inputScreenEditSql(), {screen}, platform::QueryOptions().updating("InputScreens"));
    Label1->setText(QString::fromStdString(inputScreenTitle(db_, screen)));
}

void InputScreenEdit::Command1_Click()
{
    Data1.storePendingRow();
    accept();
}

void InputScreenEdit::reject()
{
    // Storing before the base reject means Esc keeps the edit, as OK does.
    Data1.storePendingRow();
    QDialog::reject();
}

int getInputScreen(OrderEntry& entry, int screen, QWidget* parent)
{
    InputScreen dialog(entry, inputScreenLines(entry.lookups.inputScreens, screen), parent);
    dialog.exec();
    // Stays 0 unless OK ran and addInputScreenLines returned a count.
    return dialog.linesAdded();
}

}  // namespace orders::ui
