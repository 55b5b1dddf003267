// A box that shows a description: room for a whole description, and the
// start of a longer text in view.

#include "shell/ui/form_parts.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(DescriptionBox, HasRoomForAWholeDescriptionAndShowsTheStartOfALongerText)
{
    QLineEdit box;
    box.setReadOnly(true);
    shell::ui::showDescriptions(&box, shell::ui::kDescriptionChars);
    box.show();
    EXPECT_GE(box.minimumWidth(), box.fontMetrics().horizontalAdvance("NAK GOLD KING BOX 100S FILTERS"));

    box.resize(60, box.height());
    box.setText("NAK GOLD KING BOX 100S FILTERS");
    EXPECT_EQ(box.cursorPosition(), 0) << "the start is shown, the end is cut";
    box.setText("VORNAK RED KING SOFT PACK 20S");
    EXPECT_EQ(box.cursorPosition(), 0);
}
