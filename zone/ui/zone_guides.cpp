/*
 * Supplies the captions and texts of the two guides and leaves layout, painting and closing to
 * GuideWindow. The texts describe gestures and keys that are handled elsewhere, so a change of
 * that behaviour has to be carried into the wording here.
 */
#include "zone/ui/zone_guides.h"

namespace zanto::zone::ui {

namespace {

const QColor kGuideBand(0, 64, 64);
const QColor kAdjustBand(0, 48, 48);
// Light enough that the headings on it use a purple instead of the white of the dark bands.
const QColor kNoteBand(160, 160, 160);

// Describes the pick in the order it is made: press, Ctrl for the start point, release for the end
// point. The closing note announces a forced close, which ZoneTools::AdjustZone carries out
// through CloseGuide.
std::vector<GuideSection> PickSections() {
    return {
        {QStringLiteral("範囲指定方法"), kGuideBand, Qt::white,
         QStringLiteral(
             "「始」ボタンをクリックするとカーソルが＋マークに変わります。\n\n"
             "主画面の内部の点からマウスの左ボタンを押したまま(＋マークを移動させるイメージで）希望する開始位置まで"
             "ドラッグしていき、左ボタンを押したまま、Ctrl キーを押すとこの点を始点として記憶します。\n\n"
             "なおも左ボタンを押したまま右下方向にドラッグしていって終点位置で左ボタンを離すとその点を終点とします。")},
        {QStringLiteral("途中で失敗したら"), kGuideBand, Qt::white,
         QStringLiteral("最初からやり直してください。途中経過はすべて破棄されます。")},
        {QStringLiteral("ゾーン表示"), kGuideBand, Qt::white,
         QStringLiteral("ゾーン指定中は、左ボタンを押している間中、主画面のタイトルバーに指定範囲が表示されます。\n\n"
                        "始点サーチ中と終点サーチ中は表示が異なるのでわかるようになっています。")},
        {QStringLiteral("注意"), kNoteBand, QColor(128, 0, 128),
         QStringLiteral("このダイアログはモーダレスで作っているため、親のゾーン設定ダイアログでの操作もできます。\n"
                        "親の上にオーバーラップしていたらずらしてから操作ください。\n"
                        "なお親で重要な指示をしたときは、このダイアログは強制クローズします。")},
    };
}

// The arrow keys move one edge by one dot per press, with Ctrl choosing the bottom or right edge
// instead of the top or left.
std::vector<GuideSection> AdjustSections() {
    return {
        {QStringLiteral("ハンドル操作によるゾーン調整"), kAdjustBand, Qt::white,
         QStringLiteral("トラッカの４辺上にあるハンドルと呼ぶ■マークをマウスでドラッグするとゾーンの調整ができます。\n"
                        "内部をドラッグすると移動できます。")},
        {QStringLiteral("矢印キーによるゾーン調整"), kAdjustBand, Qt::white,
         QStringLiteral("矢印キーを使うと、１クリックごとに１ドット４辺を移動できます。\n"
                        "Ctrlキーを押さずに↑↓キーで上辺の移動\n"
                        "Ctrlキーを押して↑↓キーで下辺の移動\n"
                        "Ctrlキーを押さずに←→キーで左辺の移動\n"
                        "Ctrlキーを押して←→キーで右辺の移動\n\n"
                        "↑↓キーの代わりにPageUp,PageDownキーで１０ドット上下移動ができます。")},
        {QStringLiteral("注意"), kNoteBand, QColor(192, 0, 192),
         QStringLiteral("このダイアログはモーダレスで作っているため、親のゾーン設定ダイアログでの操作もできます。\n"
                        "親の上にオーバーラップしていたらずらしてから操作ください。")},
    };
}

} // namespace

// The section list is a temporary that lives only until the base constructor returns, which is
// enough because the widgets copy what they show.
CZoneSetGD::CZoneSetGD(std::function<void()> closed, QWidget* owner)
    : GuideWindow(QStringLiteral("モニタゾーン設定ガイド"), PickSections(), std::move(closed), owner) {}

// The callback runs on a close event only; deleting the guide directly does not call it.
CMzSetGd::CMzSetGd(std::function<void()> closed, QWidget* owner)
    : GuideWindow(QStringLiteral("モニタゾーン調整ガイド"), AdjustSections(), std::move(closed), owner) {}

} // namespace zanto::zone::ui
