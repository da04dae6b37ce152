// A dialog heading as a band: its text centred in white on a dark teal ground.
#pragma once

#include <QWidget>

namespace zanto::offline::ui {

class HeadingLabel : public QWidget {
    Q_OBJECT
public:
    HeadingLabel(const QString& text, QWidget* parent);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace zanto::offline::ui
