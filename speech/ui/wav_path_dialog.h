// The path search's first step: explains that a file dialog follows, "続行" or "ｷｬﾝｾﾙ".
#pragma once

#include <QDialog>

namespace zanto::speech::ui {

class CWavPath : public QDialog {
    Q_OBJECT
public:
    explicit CWavPath(QWidget* parent = nullptr);
};

} // namespace zanto::speech::ui
