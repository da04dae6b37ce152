// A modeless guide window: coloured heading bands, each with its text below, and a close
// button; closing it (button or close box) tells its owner, then the window is destroyed.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace zanto::zone::ui {

struct GuideSection {
    QString heading;
    QColor band;
    QColor headingText;
    QString text;
};

class GuideWindow : public QWidget {
    Q_OBJECT
public:
    // `closed` runs once, when the window closes, before it is destroyed.
    GuideWindow(const QString& caption, const std::vector<GuideSection>& sections, std::function<void()> closed,
                QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> closed_;
    bool closeNotified_ = false;
};

} // namespace zanto::zone::ui
