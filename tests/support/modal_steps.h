// Drives the modal dialogs of a widget test: each step waits for the dialog it handles
// to be the active modal widget, acts on it, and the next step waits for the next one.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace zanto::testing {

class ModalSteps {
public:
    // Returns true when it handled `modal`; false leaves it for a later poll.
    using Step = std::function<bool(QWidget* modal)>;

    ModalSteps() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // A step that waits inside itself must not be entered again meanwhile.
            if (busy_) {
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible() || steps_.empty()) {
                return;
            }
            busy_ = true;
            if (steps_.front()(modal)) {
                steps_.pop_front();
            }
            busy_ = false;
        });
        timer_.start();
    }

    // A step for the next modal widget of type T (and `name`, when given).
    template <typename T>
    void On(std::function<void(T*)> act, const QString& name = QString()) {
        steps_.push_back([act = std::move(act), name](QWidget* modal) {
            T* typed = qobject_cast<T*>(modal);
            if (typed == nullptr || (!name.isEmpty() && typed->objectName() != name)) {
                return false;
            }
            act(typed);
            return true;
        });
    }

    bool done() const { return steps_.empty(); }

private:
    QTimer timer_;
    std::deque<Step> steps_;
    bool busy_ = false;
};

} // namespace zanto::testing
