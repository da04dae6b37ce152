// An image viewer window: one viewer slot's picture at its natural size (times the slot's
// zoom), scrolled in steps of 16 pixels, with the single menu command "クローズ(&X)".
#pragma once

#include "offline/ui/offline_notifications.h"
#include "offline/viewer_slots.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace zanto::offline::ui {

class ViewerCanvas;

class CGazoView : public QWidget {
    Q_OBJECT
public:
    // Takes its slot from viewerSlots.lastOpenedSlot(); `owner` is the main view.
    CGazoView(ViewerSlots& viewerSlots, OfflineNotified& notified, QWidget* owner);

    int slotNumber() const { return slot_; }
    // The close command: notifies 208 with the slot number, then goes away.
    void CloseByCommand();
    // Goes away without a notification (CloseAllViewers).
    void CloseQuietly();

    ViewerCanvas* canvas() const { return canvas_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ViewerSlots& slots_;
    OfflineNotified& notified_;
    int slot_;
    ViewerCanvas* canvas_ = nullptr;
    bool closing_ = false;
};

// The scrolled picture of a viewer.
class ViewerCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ViewerCanvas(const ViewerSlot& slot, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    const ViewerSlot& slot_;
};

} // namespace zanto::offline::ui
