// The window of number-display: dark digits on a bright plain face, in a font the
// engine reads well, at a fixed place on the screen.
#pragma once

#include <QString>
#include <QWidget>

namespace zanto::tools {

struct NumberWindowStyle {
    QString family = QStringLiteral("FreeSans");
    int pixelSize = 32;
    int widestDigits = 4; // the window is sized for this many digits
};

class NumberWindow : public QWidget {
    Q_OBJECT
public:
    explicit NumberWindow(const NumberWindowStyle& style);

    void SetNumber(const QString& number);
    const QString& number() const { return number_; }

signals:
    // After every paint that put a new number on the screen: the screen rectangle the
    // digits may cover (the inked area of the widest number plus a small margin).
    void numberPainted(const QString& number, const QRect& digitsOnScreen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect DigitsRect() const;

    QFont font_;
    int widestDigits_;
    QString number_;
    QString paintedNumber_;
};

} // namespace zanto::tools
