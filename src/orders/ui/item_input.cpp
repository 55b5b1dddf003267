/*
 * Runs the function-key item picker: a description frame (Frame1), a row-number frame (Frame2) and
 * a grid of kFKeyRows read-only rows that are filled a page at a time from list_. Key presses on
 * the dialog and on every child built in the constructor reach eventFilter first, and handleKey
 * moves the dialog between its two modes. In description mode, Enter searches and shows the first
 * page. In select mode, Enter picks the row typed or turns the page, and F1 to F12 pick a row
 * directly. Esc rejects in either mode. showEvent resets the mode, the answer and the grid on each
 * showing, so one dialog object can be shown again and again.
 */
#include "orders/ui/item_input.h"

#include "platform/messages.h"
#include "platform/ui/qt_text.h"
#include "shell/trim.h"
#include "shell/ui/form_parts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <variant>

namespace orders::ui {

namespace {

using platform::ui::q;

// Grid cells are for display only: read-only and NoFocus keep typing and Tab on Text1 and Text2.
// The Index property tells apart cells that share one object name.
QLineEdit* rowBox(QWidget* parent, const char* name, int index)
{
    QLineEdit* box = shell::ui::namedLineEdit(parent, name);
    box->setProperty("Index", index);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

itemInput::itemInput(platform::Database& db, bool showPromotions, QWidget* parent)
    : QDialog(parent), list_(db, showPromotions)
{
    setObjectName("itemInput");
    shell::ui::makeFixedDialog(*this, "", false);
    auto* layout = new QVBoxLayout(this);
    // Stores each caption in Label1 under its index. Keys 0 to kFKeyRows-1 are the row numbers,
    // whose visibility GetItem checks; 12 to 19 are the fixed captions.
    auto caption = [this](int index, QWidget* frame, const char* text) {
        Label1[index] = shell::ui::namedLabel(frame, "Label1", text);
        Label1[index]->setProperty("Index", index);
        return Label1[index];
    };

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* entry = new QHBoxLayout(Frame1);
    entry->addWidget(caption(16, Frame1, "Description:"));
    Text1 = shell::ui::namedLineEdit(Frame1, "Text1");
    entry->addWidget(Text1, 1);
    entry->addWidget(caption(19, Frame1, "Press ESC to cancel"));
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* select = new QHBoxLayout(Frame2);
    select->addWidget(caption(17, Frame2, "Select:"));
    Text2 = shell::ui::namedLineEdit(Frame2, "Text2");
    select->addWidget(Text2);
    select->addWidget(caption(18, Frame2, "Press ENTER for more - ESC to Cancel"), 1);
    layout->addWidget(Frame2);

    auto* rows = new QGridLayout;
    rows->addWidget(caption(12, this, "F-Key"), 0, 0);
    rows->addWidget(caption(13, this, "Description"), 0, 1);
    rows->addWidget(caption(14, this, "Item"), 0, 3);
    rows->addWidget(caption(15, this, "Promotion "), 0, 4);
    for (int i = 0; i < kFKeyRows; ++i) {
        // Zero-padded two-digit row number: i = 0 gives "01", and i = 11 gives "12".
        const QString number = QString("%1").arg(i + 1, 2, 10, QChar('0'));
        rows->addWidget(caption(i, this, number.toUtf8().constData()), i + 1, 0);
        desc[i] = rowBox(this, "desc", i);
        shell::ui::showDescriptions(desc[i], shell::ui::kDescriptionChars);
        size[i] = rowBox(this, "size", i);
        item[i] = rowBox(this, "item", i);
        promo[i] = rowBox(this, "promo", i);
        rows->addWidget(desc[i], i + 1, 1);
        rows->addWidget(size[i], i + 1, 2);
        rows->addWidget(item[i], i + 1, 3);
        rows->addWidget(promo[i], i + 1, 4);
    }
    rows->setColumnStretch(1, 1);
    layout->addLayout(rows);

    // The screen sees every key before its controls.
    installEventFilter(this);
    // Only children that exist at this point get the filter; a widget added later would handle its
    // own keys.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void itemInput::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts over in description mode with no answer, so a reused dialog never hands
    // back the previous pick. clear12 also shows again any rows that load12 hid on a short page.
    chosenItem.reset();
    Frame2->hide();
    Frame1->show();
    selectMode = false;
    clear12();
    Text1->setFocus();
}

void itemInput::clear12()
{
    for (int i = 0; i < kFKeyRows; ++i) {
        for (QLineEdit* box : {desc[i], size[i], item[i], promo[i]}) {
            box->clear();
            box->show();
        }
        Label1[i]->show();
    }
}

void itemInput::load12()
{
    // handleKey calls this after a new search and again for Enter with Text2 empty. Which items
    // come back is decided by list_.
    const std::vector<FKeyRow> page = list_.load12();
    for (int i = 0; i < kFKeyRows; ++i) {
        // A short page of, say, 5 items fills rows 0 to 4 and hides rows 5 to 11 together with
        // their number labels.
        if (static_cast<std::size_t>(i) >= page.size()) {
            // A row past the last item stays hidden until the next showing.
            for (QLineEdit* box : {desc[i], size[i], item[i], promo[i]})
                box->hide();
            Label1[i]->hide();
            continue;
        }
        const FKeyRow& r = page[static_cast<std::size_t>(i)];
        desc[i]->setText(q(r.description));
        size[i]->setText(q(r.size));
        item[i]->setText(q(r.item));
        promo[i]->setText(q(r.promotion));
    }
}

void itemInput::GetItem(int n)
{
    // n is 1-based, so F1 or a typed 1 reads index 0. A hidden number label means the row is
    // empty, and choosing it is refused.
    if (Label1[n - 1]->isHidden()) {
        platform::messages().show(invalidChoiceMessage());
        return;
    }
    chosenItem = item[n - 1]->text().toStdString();
    accept();  // hidden, kept for the next use
}

bool itemInput::handleKey(int key)
{
    // chosenItem stays empty on Esc because showEvent cleared it; setting unloaded tells the owner
    // to rebuild the item list.
    if (key == Qt::Key_Escape) {
        unloaded = true;
        reject();
        return true;
    }
    // F-keys are swallowed in both modes, so in description mode they neither pick a row nor reach
    // Text1. The row number comes from the key codes being consecutive, so F3 gives row 3.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        if (selectMode)
            GetItem(key - Qt::Key_F1 + 1);
        return true;
    }
    // Any other key returns false so that it reaches the focused box as normal typing.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (!selectMode) {
        Frame1->hide();
        strSelect = std::string(shell::trimBlanks(Text1->text().toStdString()));
        Text2->clear();
        Frame2->show();
        selectMode = true;
        // A message from getFirst is shown, but the page is loaded and select mode entered either
        // way.
        if (const auto none = list_.getFirst(strSelect))
            platform::messages().show(*none);
        load12();
        Text2->setFocus();
    } else if (!Text2->text().isEmpty()) {
        // readRowChoice yields either a row number or a message. On a message the typed text is
        // cleared so the clerk can type again.
        const auto row = readRowChoice(Text2->text().toStdString());
        if (const auto* refusal = std::get_if<platform::MessageRequest>(&row)) {
            platform::messages().show(*refusal);
            Text2->clear();
        } else {
            GetItem(std::get<int>(row));
        }
    } else {
        // Enter with Text2 empty asks for the next page.
        load12();
    }
    return true;
}

bool itemInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only unmodified or keypad keys are handled, so keypad Enter, which carries
        // KeypadModifier, still counts, while Shift+F1 or Ctrl+Enter pass on.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            if (handleKey(key->key()))
                return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orders::ui
