#include "widgets/accessible_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace zanto::widgets {

namespace {

const char* const kWindowProperty = "zantoAccessibleWindow";

// Asked for the most derived class first, so it answers before Qt's own widget factory
// for any of our window classes that carry the property.
QAccessibleInterface* WindowFactory(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType() || !object->property(kWindowProperty).toBool()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void ExposeAsWindow(QWidget* window) {
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)installed;
    window->setProperty(kWindowProperty, true);
}

} // namespace zanto::widgets
