// The surface of a pick in a Wayland session, where a program cannot grab the pointer over
// other programs' windows: a full-screen window showing the shared monitor's picture as it
// was when the pick began. The pick's gesture (press, Ctrl, release) is made on it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace zanto::zone::ui {

class FrozenFrame final : public QWidget {
public:
    FrozenFrame(QImage picture, QWidget* parent);

    // A point of this window in the picture's pixels (the window may be scaled).
    QPoint PicturePoint(QPointF local) const;
    // The pick's title ("始点ｻｰﾁ中 (x,y)" …), shown across the top of the picture: this
    // window covers the title bar where it would otherwise be read.
    void ShowPickTitle(const QString& title);
    const QString& pickTitle() const { return pickTitle_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QString pickTitle_;
};

} // namespace zanto::zone::ui
