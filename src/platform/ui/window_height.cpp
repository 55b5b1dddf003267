#include "platform/ui/window_height.h"

#include <QEvent>
#include <QLayout>
#include <QObject>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace platform::ui {

namespace {

class FitHeightToContents : public QObject {
public:
    explicit FitHeightToContents(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_ || !window_.isVisible())
            return false;
        if (event->type() == QEvent::Resize) {
            // Grown by this filter or by the layout's least size (which Qt
            // applies as soon as a part is shown): the size before stays
            // known until the window is back at it.
            const auto* resize = static_cast<const QResizeEvent*>(event);
            if (event->spontaneous()) {
                grownFromWidth_.reset();
                grownFromHeight_.reset();
            } else {
                noteGrowth(grownFromWidth_, resize->oldSize().width(), resize->size().width());
                noteGrowth(grownFromHeight_, resize->oldSize().height(), resize->size().height());
            }
        } else if (event->type() == QEvent::LayoutRequest) {
            if (QLayout* layout = window_.layout()) {
                layout->activate();
                // The width first, as the height a wrapped text needs
                // depends on it.
                const int width = shrunkBack(grownFromWidth_, layout->totalMinimumSize().width(), window_.width());
                const int needed = layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(width)
                                                               : layout->totalMinimumSize().height();
                const int height = needed > window_.height() ? needed
                                                             : shrunkBack(grownFromHeight_, needed, window_.height());
                if (width != window_.width() || height != window_.height())
                    window_.resize(width, height);
            }
        }
        return false;
    }

private:
    static void noteGrowth(std::optional<int>& grownFrom, int before, int after)
    {
        if (!grownFrom && before > 0 && after > before)
            grownFrom = before;
    }

    // The extent once the contents need less than the window has: back
    // towards the extent before it grew, never below what they need.
    static int shrunkBack(std::optional<int>& grownFrom, int needed, int current)
    {
        if (!grownFrom || needed >= current)
            return current;
        const int back = std::max(needed, *grownFrom);
        if (back == *grownFrom)
            grownFrom.reset();
        return back;
    }

    QWidget& window_;
    std::optional<int> grownFromWidth_;   // the width before the window grew
    std::optional<int> grownFromHeight_;  // the height before the window grew
};

}  // namespace

void fitHeightToContents(QWidget& window) { new FitHeightToContents(window); }

}  // namespace platform::ui
