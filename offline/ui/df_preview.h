// The preview area of the data-file search dialog: the selected file at its natural size
// on a grey ground, clipped to the area.
#pragma once

#include <QImage>
#include <QWidget>

namespace zanto::offline::ui {

class DfPreview : public QWidget {
    Q_OBJECT
public:
    explicit DfPreview(QWidget* parent = nullptr);
    // Loads the file to show; an empty path or a file that cannot be loaded leaves it grey.
    void ShowFile(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace zanto::offline::ui
