// Where number-display's numbers come from: a list stepped through on a timer, and
// lines read from standard input while the window runs.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

namespace zanto::tools {

// A number line is 1 to 9 decimal digits (surrounding blanks ignored); anything else
// is refused so that no stray text reaches the screen.
bool IsNumberLine(const QString& line);

class NumberSource : public QObject {
    Q_OBJECT
public:
    // `numbers` is shown in turn every `cycleMs` (no stepping when 0 or with one number).
    NumberSource(QStringList numbers, int cycleMs);

    // Starts reading standard input: each number line shows that number, "quit" ends
    // the program; end of input leaves the window as it is.
    void FollowStandardInput();
    QString First() const { return numbers_.value(0); }

signals:
    void numberChosen(const QString& number);
    void quitRequested();

private:
    void Step();
    void ReadInput();
    void TakeLine(const QByteArray& line);

    QStringList numbers_;
    int next_ = 1;
    QTimer cycle_;
    QSocketNotifier* input_ = nullptr;
    QByteArray pending_;
};

} // namespace zanto::tools
