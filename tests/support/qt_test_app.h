// The QApplication of the widget tests and a helper that answers the next message box.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace zanto::testing {

// The one application object of the test process (created on first use).
QApplication& TestApp();

struct SeenMessage {
    QString text;
    QString caption;
    QStringList buttons;
    bool keyboardGrabbed = false; // some widget still held the keyboard while the box was up
};

// Watches for modal message boxes while alive: each one is recorded and answered by
// clicking the button whose text is `answer` (the first button when none matches).
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QString answer = QStringLiteral("OK"));
    ~MessageBoxAnswerer();
    void setAnswer(const QString& answer);
    const std::vector<SeenMessage>& seen() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Saves a picture of the widget into the build tree's screenshot folder; returns its path.
QString SaveScreenshot(QWidget& widget, const QString& name);

} // namespace zanto::testing
