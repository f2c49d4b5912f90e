/*
 * Explains to the user how a trial-balance file must be arranged, as a read-only table with one
 * row per expected column, followed by an example line. The constructor does all the work, and the
 * planilha flag changes just the wording and the way positions are written. Rows and example both
 * come from ImportaBalanceteLayout, so a change to that layout shows here without touching the
 * dialog.
 */
#include "periods/ui/import/frm_layout_balancete.h"

#include "periods/import/importa_balancete_layout.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmLayoutBalancete::TFrmLayoutBalancete(bool planilha, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(planilha ? u"Layout do Balancete (Excel)"_s : u"Layout do Balancete (CSV)"_s);
    auto *root = new QVBoxLayout(this);
    auto *intro = new QLabel(planilha ? u"A primeira planilha da pasta de trabalho, uma linha por conta, com as colunas "
                                        u"abaixo nesta ordem (a partir da coluna A)."_s
                                      : u"Um arquivo de texto (.csv ou .txt), uma linha por conta, com os campos abaixo "
                                        u"nesta ordem, separados por ponto e vírgula (;)."_s,
                             this);
    intro->setWordWrap(true);
    root->addWidget(intro);

    const auto &colunas = ImportaBalanceteLayout::Colunas();
    tbColunas = new QTableWidget(static_cast<int>(colunas.size()), 4, this);
    tbColunas->setObjectName(u"tbColunas"_s);
    tbColunas->setHorizontalHeaderLabels({u"Coluna"_s, u"Campo"_s, u"Formato"_s, u"Exemplo"_s});
    tbColunas->verticalHeader()->setVisible(false);
    tbColunas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbColunas->setWordWrap(true);
    for (int r = 0; r < static_cast<int>(colunas.size()); ++r) {
        const TColunaLayoutBalancete &c = colunas[static_cast<size_t>(r)];
        // Positions follow what the user sees in the file: the third field (r = 2) is "C" in a
        // workbook and "3" in a text file. A single letter is enough for up to 26 columns, A to Z.
        const QString posicao = planilha ? QString(QChar(u'A' + r)) : QString::number(r + 1);
        const QString textos[] = {posicao, c.Nome, c.Formato, c.Exemplo};
        // The table takes ownership of each item. The order of textos must match the four header
        // labels set above.
        for (int k = 0; k < 4; ++k)
            tbColunas->setItem(r, k, new QTableWidgetItem(textos[k]));
    }
    tbColunas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tbColunas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The format text is the long one, so this column takes the width the others leave and wraps.
    tbColunas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    tbColunas->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // Rows follow the wrapped text as the stretched column gets its width, so every
    // column of the layout shows without scrolling.
    tbColunas->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    root->addWidget(tbColunas, 1);

    root->addWidget(new QLabel(planilha ? u"Exemplo de linha (cada valor na sua coluna):"_s : u"Exemplo de linha:"_s, this));
    lblExemplo = new QLabel(ImportaBalanceteLayout::LinhaExemplo(), this);
    lblExemplo->setObjectName(u"lblExemplo"_s);
    lblExemplo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Lets the user select the example with the mouse and copy it.
    lblExemplo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(lblExemplo);
    auto *nota = new QLabel(u"Se a primeira linha for o cabeçalho das colunas, marque \"Primeira linha cabeçalho\" na "
                            u"pré-visualização."_s,
                            this);
    nota->setWordWrap(true);
    root->addWidget(nota);

    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botoes->button(QDialogButtonBox::Close)->setText(u"&Fechar"_s);
    // In Qt the Close button has the reject role, so pressing it emits rejected and no clicked
    // handler is needed.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(botoes);
    resize(760, 440);
}
