/*
 * Gives screen readers a name and a description for a view that paints its texts itself. A factory
 * registered with Qt wraps each CNoSrch in an interface that asks the view for its name or scene
 * on every query, so no text is cached there. Announcing is a separate path: it compares the
 * present name with the one the caller keeps and sends Qt events for what differs.
 */
#include "monitor/ui/no_srch_accessible.h"

#include "monitor/ui/no_srch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <algorithm>

namespace zanto::monitor::ui {

namespace {

class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(CNoSrch* view) : QAccessibleWidget(view, QAccessible::Pane) {}

    QString text(QAccessible::Text which) const override {
        const auto* view = static_cast<const CNoSrch*>(widget());
        switch (which) {
        case QAccessible::Name:
            return view->AccessibleName();
        case QAccessible::Description:
            return ViewAccessibleDescription(view->Scene());
        default:
            return QAccessibleWidget::text(which);
        }
    }
};

QAccessibleInterface* ViewFactory(const QString& /*className*/, QObject* object) {
    if (auto* view = qobject_cast<CNoSrch*>(object)) {
        return new ViewAccessible(view);
    }
    // Null tells Qt that this factory does not serve the object, so other widgets keep their usual
    // interface.
    return nullptr;
}

} // namespace

QString ViewAccessibleName(const NoSrchState& state, std::optional<int> lastPassed) {
    const QString caption = NoSrchCaption(state.monitoring, state.testing);
    return state.monitoring && lastPassed ? caption + QLatin1Char(' ') + QString::number(*lastPassed) : caption;
}

QString ViewAccessibleDescription(const NoSrchScene& scene) {
    std::vector<const SceneText*> texts;
    for (const SceneText& text : scene.texts) {
        if (!text.text.isEmpty()) {
            texts.push_back(&text);
        }
    }
    // The scene lists its texts in painting order. Sorting by y and then x puts the digit count
    // before the output kind, which share the top line.
    std::ranges::stable_sort(texts, [](const SceneText* a, const SceneText* b) {
        return a->topLeft.y() != b->topLeft.y() ? a->topLeft.y() < b->topLeft.y() : a->topLeft.x() < b->topLeft.x();
    });
    QStringList lines;
    for (const SceneText* text : texts) {
        lines << text->text;
    }
    return lines.join(QLatin1Char('\n'));
}

void ExposeViewState() {
    // The static's initialiser runs once, so repeated calls still register a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(ViewFactory);
        return true;
    }();
    (void)installed;
}

void AnnounceViewState(CNoSrch* view, QString& announcedName, bool stateChanged) {
    const QString name = view->AccessibleName();
    const bool renamed = name != announcedName;
    // Stored before the events go out, so a nested call made while one is handled does not
    // announce the same name again.
    announcedName = name;
    if (renamed) {
        QAccessibleEvent event(view, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (renamed || stateChanged) {
        QAccessibleEvent event(view, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace zanto::monitor::ui
