/*
 * Builds a fixed-size window from a list of sections, each a painted heading band above a wrapped
 * text label, with a close button at the end. The button and the close box both lead to
 * closeEvent, which calls the owner's callback once.
 */
#include "zone/ui/guide_window.h"

#include "widgets/accessible_window.h"
#include "widgets/fonts.h"
#include "widgets/heading_band.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zanto::zone::ui {

namespace {

constexpr int kTextWidth = 440;

// One heading band, painted over the whole of the widget.
class HeadingBandWidget final : public QWidget {
public:
    // Keeps its own copy of the section, as painting goes on long after the constructor's list is
    // gone.
    HeadingBandWidget(GuideSection section, QWidget* parent) : QWidget(parent), section_(std::move(section)) {
        const QFontMetrics metrics(widgets::LabelFont());
        setFixedHeight(metrics.height() + metrics.leading() + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        widgets::PaintHeadingBand(painter, rect(), section_.heading, section_.band, section_.headingText);
    }

private:
    GuideSection section_;
};

} // namespace

GuideWindow::GuideWindow(const QString& caption, const std::vector<GuideSection>& sections,
                         std::function<void()> closed, QWidget* owner)
    : QWidget(owner, Qt::Dialog), closed_(std::move(closed)) {
    widgets::ExposeAsWindow(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    for (const GuideSection& section : sections) {
        layout->addWidget(new HeadingBandWidget(section, this));
        auto* text = new QLabel(section.text, this);
        text->setWordWrap(true);
        // With the width fixed, the height of the wrapped text is determined, and the window's
        // size can follow from it.
        text->setFixedWidth(kTextWidth);
        text->setContentsMargins(4, 2, 4, 8);
        layout->addWidget(text);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("クローズ"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Holds the window at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void GuideWindow::closeEvent(QCloseEvent* event) {
    if (!closeNotified_) {
        // Set before the call, so a close from within the callback does not run it again. The
        // callback is called unchecked and must not be empty.
        closeNotified_ = true;
        closed_();
    }
    event->accept();
}

} // namespace zanto::zone::ui
