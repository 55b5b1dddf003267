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
            // applies as soon as a part is shown): the height before stays
            // known until the window is back at it.
            const auto* resize = static_cast<const QResizeEvent*>(event);
            if (event->spontaneous())
                grownFrom_.reset();
            else if (!grownFrom_ && resize->size().height() > resize->oldSize().height())
                grownFrom_ = resize->oldSize().height();
        } else if (event->type() == QEvent::LayoutRequest) {
            if (QLayout* layout = window_.layout()) {
                layout->activate();
                const int needed = layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(window_.width())
                                                               : layout->totalMinimumSize().height();
                if (needed > window_.height()) {
                    window_.resize(window_.width(), needed);
                } else if (grownFrom_ && needed < window_.height()) {
                    const int back = std::max(needed, *grownFrom_);
                    window_.resize(window_.width(), back);
                    if (back == *grownFrom_)
                        grownFrom_.reset();
                }
            }
        }
        return false;
    }

private:
    QWidget& window_;
    std::optional<int> grownFrom_;  // the height before the window grew
};

}  // namespace

void fitHeightToContents(QWidget& window) { new FitHeightToContents(window); }

}  // namespace platform::ui
