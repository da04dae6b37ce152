// The monitor conditions dialog: digits, intervals, sampling, the main window during
// monitoring and the output kind, each chosen from a fixed list.
#pragma once

#include "monitor/settings.h"
#include "monitor/ui/mnt_cond_lists.h"

#include <QDialog>
#include <QRect>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace zanto::monitor::ui {

class CMntCond : public QDialog {
    Q_OBJECT
public:
    // Edits `record` (normally the program's settings) when the dialog is confirmed.
    explicit CMntCond(SetteiData& record, QWidget* parent = nullptr);

    QComboBox* list(ConditionList which) const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect DialogRect(int x, int y, int width, int height) const;
    QLabel* AddLabel(const QString& text, int x, int y, int width, int height);
    QComboBox* AddList(ConditionList which, int x, int y, int width);

    SetteiData& record_;
    int baseX_ = 0;
    int baseY_ = 0;
    std::array<QComboBox*, kConditionLists.size()> lists_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace zanto::monitor::ui
