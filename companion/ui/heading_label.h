// A label of the status window painted as a coloured bar with white, centred text; a
// label to screen readers, naming the value beside it.
#pragma once

#include <QColor>
#include <QLabel>

namespace zanto::companion {

class HeadingLabel : public QLabel {
public:
    HeadingLabel(const QString& text, QColor band, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor band_;
};

// The 10-point Japanese monospace font of the labels.
QFont LabelFont();

} // namespace zanto::companion
