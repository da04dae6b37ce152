// A dialog heading as a widget of its own: a coloured band with its text centred in white,
// for dialogs that are laid out by Qt's layouts.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace zanto::monitor::ui {

class HeadingBar : public QWidget {
public:
    HeadingBar(const QString& text, const QColor& colour, QWidget* parent = nullptr);
    QString text() const { return text_; }
    QColor colour() const { return colour_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor colour_;
};

} // namespace zanto::monitor::ui
