// The surface of a pick in a Wayland session, where a program cannot grab the pointer over
// other programs' windows: a full-screen window showing the shared monitor's picture as it
// was when the pick began. The pick's gesture (press, Ctrl, release) is made on it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace zanto::zone::ui {

class FrozenFrame final : public QWidget {
public:
    FrozenFrame(QImage picture, QWidget* parent);

    // A point of this window in the picture's pixels (the window may be scaled).
    QPoint PicturePoint(QPointF local) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace zanto::zone::ui
