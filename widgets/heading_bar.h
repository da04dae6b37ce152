// A dialog heading as a widget of its own: a coloured band with its text centred in white.
// It is a label, so screen readers read it and it can name the control it heads.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace zanto::widgets {

class HeadingBar : public QLabel {
public:
    HeadingBar(const QString& text, const QColor& colour, QWidget* parent = nullptr);
    QColor colour() const { return colour_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

} // namespace zanto::widgets
