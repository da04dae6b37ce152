// A label of the status window painted as a coloured bar with white, centred text.
#pragma once

#include <QColor>
#include <QWidget>

namespace zanto::companion {

class HeadingLabel : public QWidget {
public:
    HeadingLabel(const QString& text, QColor band, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor band_;
};

// The 10-point Japanese monospace font of the labels.
QFont LabelFont();

} // namespace zanto::companion
