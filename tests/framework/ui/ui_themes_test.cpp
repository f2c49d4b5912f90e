#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace ui_themes_test {

namespace {

constexpr double kText = 4.5;    // texts
constexpr double kGraphic = 3.0; // arrows and other marks

struct Pair {
    const char *what;
    QColor fore, back;
    double least;
};

// The widgets whose colours the program sets itself, built before the skin
// changes (the main window exists before the database's theme is applied).
struct Windows {
    Windows()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addStretch(1);
        strip = TKVUI::ShowMessageAlert(QStringLiteral("Aviso"), &window);
        KVWindows::ConfigureMainTreeView(&tree);
        KVWindows::SetDefaultGridLayout(&grid);
        window.show();
        tree.show();
        grid.show();
    }
    QWidget window;
    QWidget *strip = nullptr;
    QTreeView tree;
    TKVGridView grid;
};

std::vector<Pair> PairsOf(const Windows &w)
{
    std::vector<Pair> pairs;
    const QPalette p = QApplication::palette();
    auto role = [&](const char *what, QPalette::ColorRole fore, QPalette::ColorRole back) {
        pairs.push_back({what, p.color(QPalette::Active, fore), p.color(QPalette::Active, back), kText});
    };
    role("WindowText/Window", QPalette::WindowText, QPalette::Window);
    role("Text/Base", QPalette::Text, QPalette::Base);
    role("Text/AlternateBase", QPalette::Text, QPalette::AlternateBase);
    role("ButtonText/Button", QPalette::ButtonText, QPalette::Button);
    role("HighlightedText/Highlight", QPalette::HighlightedText, QPalette::Highlight);
    role("ToolTipText/ToolTipBase", QPalette::ToolTipText, QPalette::ToolTipBase);

    // The warning strip of the options and of the notice page.
    for (QLabel *label : w.strip->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            pairs.push_back({"warning strip text", label->palette().color(label->foregroundRole()),
                             w.strip->palette().color(QPalette::Window), kText});
    // The navigation tree: its branch arrows are drawn in the window-text colour.
    const QPalette tree = w.tree.palette();
    pairs.push_back({"tree text", tree.color(QPalette::Text), tree.color(QPalette::Base), kText});
    pairs.push_back({"tree arrows", tree.color(QPalette::WindowText), tree.color(QPalette::Base), kGraphic});
    // A standard grid and its header.
    const QPalette grid = w.grid.palette();
    pairs.push_back({"grid text", grid.color(QPalette::Text), grid.color(QPalette::Base), kText});
    if (TdmUIKV *ui = TdmUIKV::Instance())
        pairs.push_back({"grid header", ui->HeaderTextColor(), ui->HeaderColor(), kText});
    return pairs;
}

} // namespace

TEST(Themes, EverySkinKeepsItsTextsReadable)
{
    TdmUIKV *ui = TdmUIKV::Create();
    QStringList skins = TdmUIKV::SkinNames();
    skins << QString(); // the native look
    for (const QString &skin : skins) {
        ui->SetSkinName(QStringLiteral("Office2010Blue"));
        const Windows before;
        ui->SetSkinName(skin);
        const Windows after;
        QApplication::processEvents();
        std::vector<Pair> pairs = PairsOf(before);
        for (const Pair &pair : PairsOf(after))
            pairs.push_back(pair);
        for (const Pair &pair : pairs)
            EXPECT_GE(TKVColors::ContrastRatio(pair.fore, pair.back), pair.least)
                << skin.toStdString() << ": " << pair.what << " " << pair.fore.name().toStdString() << " on "
                << pair.back.name().toStdString();
    }
    ui->SetSkinName(QStringLiteral("Office2010Blue"));
}

TEST(Themes, ContrastRatioAndTextColour)
{
    EXPECT_DOUBLE_EQ(TKVColors::ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(TKVColors::ContrastRatio(Qt::white, Qt::white), 1.0);
    EXPECT_EQ(TKVColors::TextOn(QColor(255, 255, 225)), QColor(Qt::black));
    EXPECT_EQ(TKVColors::TextOn(QColor(60, 60, 60)), QColor(Qt::white));
}

} // namespace ui_themes_test
