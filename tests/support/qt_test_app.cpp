/*
 * Serves widget tests with an application object, automatic answers to message boxes and saved
 * pictures. The answerer polls with a timer: a modal box runs its own event loop, so the timer
 * still fires while the tested code is blocked inside it. TestApp() has to come before a
 * MessageBoxAnswerer, because a Qt timer needs the application's event dispatcher.
 */
#include "tests/support/qt_test_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace zanto::testing {

QApplication& TestApp() {
    // QApplication keeps a reference to argc and uses argv throughout its life, so both must be
    // static.
    static int argc = 1;
    static char name[] = "ui_widget_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct MessageBoxAnswerer::State {
    QString answer;
    std::vector<SeenMessage> seen;
    QTimer timer;
};

MessageBoxAnswerer::MessageBoxAnswerer(QString answer) : state_(std::make_unique<State>()) {
    state_->answer = std::move(answer);
    state_->timer.setInterval(20);
    // The raw pointer stays valid because the timer that calls this lambda is itself a member of
    // State.
    QObject::connect(&state_->timer, &QTimer::timeout, [state = state_.get()] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        SeenMessage message{box->text(), box->windowTitle(), {}, QWidget::keyboardGrabber() != nullptr};
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            message.buttons << button->text();
            if (button->text() == state->answer) {
                chosen = button;
            }
        }
        // Recorded before the click, which may close the box and let the tested code go on.
        state->seen.push_back(message);
        if (chosen == nullptr && !box->buttons().isEmpty()) {
            chosen = box->buttons().front();
        }
        if (chosen != nullptr) {
            chosen->click();
        }
    });
    state_->timer.start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

void MessageBoxAnswerer::setAnswer(const QString& answer) {
    state_->answer = answer;
}

const std::vector<SeenMessage>& MessageBoxAnswerer::seen() const {
    return state_->seen;
}

QString SaveScreenshot(QWidget& widget, const QString& name) {
    QDir dir(QDir::currentPath());
    dir.mkpath(QStringLiteral("screenshots"));
    const QString path = dir.filePath(QStringLiteral("screenshots/%1.png").arg(name));
    widget.grab().save(path);
    return path;
}

} // namespace zanto::testing
