// The data-file search dialog: a directory of bitmap files listed by a name prefix, with
// preview, delete, rename, view, and the digit search on the selected file. Modeless; it
// reaches the main view only through notifications.
#pragma once

#include "monitor/settings.h"
#include "offline/df_list.h"
#include "offline/ui/offline_notifications.h"

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace zanto::offline::ui {

// The button "画像スキャン" sends its id to the main view.
inline constexpr int kNotifyScanFiles = 116;

class DfPreview;

class CDFSrch : public QDialog {
    Q_OBJECT
public:
    CDFSrch(monitor::SetteiData& settings, OfflineNotified& notified, QWidget* owner);

    // What the main view reads when notified.
    const std::string& requestPath() const { return requestPath_; }
    int digitCount() const { return digitCount_; }
    int outputType() const { return outputType_; }
    bool frameFlag() const { return frameFlag_; }
    const std::string& directory() const { return directory_; }
    const std::vector<DfEntry>& entries() const { return entries_; }
    const std::string& selectedPath() const { return selectedPath_; }

    // The buttons' commands.
    void ChooseDirectory(); // 101
    void MakeList();        // 114
    void DeleteSelected();  // 108
    void RenameSelected();  // 119
    void ViewSelected();    // 109
    void ScanListed();      // 116
    void SearchSelected();  // 115
    void CloseDialog();     // 110 and the close box

    void accept() override; // Enter outside the edits: read the controls and hide
    void reject() override; // Esc: hide

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ReadEdits();
    void ReadControls();
    void StoreDirectory();
    void SelectLine(int row);
    void SelectionChanged();
    bool RequestFromSelection(int notification);
    bool Refuse(const std::optional<DfRefusal>& refusal);
    void Tell(const QString& text, const QString& caption);

    monitor::SetteiData& settings_;
    OfflineNotified& notified_;
    QLineEdit* directoryEdit_ = nullptr;
    QLineEdit* prefixEdit_ = nullptr;
    QListWidget* list_ = nullptr;
    QComboBox* digits_ = nullptr;
    QComboBox* outputs_ = nullptr;
    QCheckBox* frame_ = nullptr;
    DfPreview* preview_ = nullptr;

    std::string directory_;
    std::string prefix_;
    std::vector<DfEntry> entries_;
    std::string selectedPath_;
    std::string requestPath_;
    int digitCount_ = 3;
    int outputType_ = 0;
    bool frameFlag_ = false;
    bool placed_ = false;
    bool closed_ = false;
};

} // namespace zanto::offline::ui
