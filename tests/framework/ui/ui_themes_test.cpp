#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QHeaderView>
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
        // A white header panel with a link, as the validation and import windows have.
        header = new QWidget(&window);
        TKVUI::SetPanelColor(header, Qt::white);
        auto *headerLayout = new QVBoxLayout(header);
        headerText = new QLabel(QStringLiteral("Cabeçalho <a href=\"x\">link</a>"), header);
        headerLayout->addWidget(headerText);
        headerLink = new QLabel(header);
        headerLayout->addWidget(headerLink);
        layout->insertWidget(1, header);
        stripLink = new QLabel(QStringLiteral("<a href=\"x\">Exibir Layout</a>"), strip);
        strip->layout()->addWidget(stripLink);
        // Cells on the program's own backgrounds: input cells, totals, a red amount.
        cells.setRowCount(1);
        cells.setColumnCount(3);
        const QColor backs[] = {
            TKVColors::FieldAcceptValueGrid(), TKVColors::Total(), TKVColors::FieldAcceptValueGrid()};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QStandardItem(QStringLiteral("WWWW"));
            item->setBackground(backs[c]);
            if (c == 2)
                item->setForeground(Qt::red);
            cells.setItem(0, c, item);
        }
        QFont bold = table.font();
        bold.setBold(true);
        bold.setPointSize(14);
        table.setFont(bold);
        table.setModel(&cells);
        table.setShowGrid(false);
        table.verticalHeader()->setDefaultSectionSize(40);
        window.show();
        tree.show();
        grid.show();
        table.resize(400, 120);
        table.show();
        // A text given once the panel is on screen, as the notice pages get theirs.
        QApplication::processEvents();
        headerLink->setText(QStringLiteral("<a href=\"x\">WWWWWWWWWW</a>"));
    }
    QWidget window;
    QWidget *strip = nullptr;
    QWidget *header = nullptr;
    QLabel *headerText = nullptr;
    QLabel *stripLink = nullptr;
    QLabel *headerLink = nullptr;
    QTreeView tree;
    TKVGridView grid;
    QStandardItemModel cells;
    QTableView table;
};

// The colour of a cell's drawn text: the pixel that differs most from its
// background.
QColor TextDrawnIn(QTableView &table, int column, const QColor &back)
{
    const QImage image = table.viewport()->grab().toImage();
    const QRect cell = table.visualRect(table.model()->index(0, column)).adjusted(3, 3, -3, -3);
    QColor best = back;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (TKVColors::ContrastRatio(c, back) > TKVColors::ContrastRatio(best, back))
                best = c;
        }
    return best;
}

// The colour of a link as drawn on its panel: a label holding only a link.
QColor LinkDrawnOn(QWidget *panel, QLabel *label)
{
    QApplication::processEvents();
    const QImage image = panel->grab(label->geometry()).toImage();
    const QColor back = panel->palette().color(QPalette::Window);
    QColor best = back;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (TKVColors::ContrastRatio(c, back) > TKVColors::ContrastRatio(best, back))
                best = c;
        }
    return best;
}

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
            pairs.push_back({"warning strip text",
                             label->palette().color(label->foregroundRole()),
                             w.strip->palette().color(QPalette::Window),
                             kText});
    // The navigation tree: its branch arrows are drawn in the window-text colour.
    const QPalette tree = w.tree.palette();
    pairs.push_back({"tree text", tree.color(QPalette::Text), tree.color(QPalette::Base), kText});
    pairs.push_back({"tree arrows", tree.color(QPalette::WindowText), tree.color(QPalette::Base), kGraphic});
    // A standard grid and its header.
    const QPalette grid = w.grid.palette();
    pairs.push_back({"grid text", grid.color(QPalette::Text), grid.color(QPalette::Base), kText});
    if (TdmUIKV *ui = TdmUIKV::Instance())
        pairs.push_back({"grid header", ui->HeaderTextColor(), ui->HeaderColor(), kText});
    pairs.push_back({"link/Base", p.color(QPalette::Link), p.color(QPalette::Base), kText});
    pairs.push_back({"link/Window", p.color(QPalette::Link), p.color(QPalette::Window), kText});
    // Panels of their own colour: their texts and links.
    const QColor white = w.header->palette().color(QPalette::Window);
    // clang-format off
    pairs.push_back({"white header text", w.headerText->palette().color(w.headerText->foregroundRole()), white, kText});
    pairs.push_back({"white header link", w.headerText->palette().color(QPalette::Link), white, kText});
    pairs.push_back({"warning strip link", w.stripLink->palette().color(QPalette::Link),
                     w.strip->palette().color(QPalette::Window), kText});
    // clang-format on
    // The links as drawn: rich text takes no colour from its label's palette.
    pairs.push_back({"warning strip link drawn",
                     LinkDrawnOn(w.strip, w.stripLink),
                     w.strip->palette().color(QPalette::Window),
                     kText});
    pairs.push_back({"white header link drawn", LinkDrawnOn(w.header, w.headerLink), white, kText});
    // Grid cells on the program's own backgrounds, as drawn.
    auto &table = const_cast<QTableView &>(w.table);
    const char *cellNames[] = {"input cell", "total cell", "red amount on an input cell"};
    for (int c = 0; c < 3; ++c) {
        const QColor back = w.cells.item(0, c)->background().color();
        pairs.push_back({cellNames[c], TextDrawnIn(table, c, back), back, kText});
    }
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
    // A readable colour stays; an unreadable one keeps its hue when a shade of it reads.
    EXPECT_EQ(TKVColors::Readable(Qt::black, Qt::white), QColor(Qt::black));
    const QColor red = TKVColors::Readable(Qt::red, TKVColors::FieldAcceptValueGrid());
    EXPECT_GE(TKVColors::ContrastRatio(red, TKVColors::FieldAcceptValueGrid()), 4.5);
    EXPECT_EQ(red.hslHue(), QColor(Qt::red).hslHue());
    EXPECT_GE(TKVColors::ContrastRatio(TKVColors::Readable(Qt::white, QColor(192, 220, 192)), QColor(192, 220, 192)),
              4.5);
}

} // namespace ui_themes_test
