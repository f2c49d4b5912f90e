/*
 * Describes the columns an import file must have: an introduction, a table with one row per field,
 * an example line and an optional note. The constructor does all the work from the layout
 * definition and copies the texts into widgets, so the definition need not outlive it. The
 * planilha flag changes the wording and how positions are named, while the fields and their order
 * stay the same.
 */
#include "framework/ui/zq_frm_layout_importacao.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Puts the separator into words, because a tab or a lone comma is easily missed in a sentence.
// Another character is shown between quotes, so a bar reads as "|".
QString nomeDoSeparador(QChar separador)
{
    if (separador == u';')
        return u"ponto e vírgula (;)"_s;
    if (separador == u',')
        return u"vírgula (,)"_s;
    if (separador == u'\t')
        return u"tabulação"_s;
    return u"\""_s + separador + u'"';
}

} // namespace

TZQFrmLayoutImportacao::TZQFrmLayoutImportacao(const TZQLayoutImportacao &layout, bool planilha, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(u"Layout do "_s + layout.Nome + (planilha ? u" (Excel)"_s : u" (CSV)"_s));
    auto *root = new QVBoxLayout(this);
    // With Qt's string builder enabled, each chain of + has a type of its own. Wrapping both in
    // QString gives the conditional a single type.
    const QString descricao = planilha ? QString(u"A primeira planilha da pasta de trabalho, "_s + layout.Linha +
                                                 u", com as colunas abaixo nesta ordem (a partir da coluna A)."_s)
                                       : QString(u"Um arquivo de texto (.csv ou .txt), "_s + layout.Linha +
                                                 u", com os campos abaixo nesta ordem, separados por "_s +
                                                 nomeDoSeparador(layout.Separador) + u'.');
    auto *intro = new QLabel(descricao, this);
    intro->setWordWrap(true);
    root->addWidget(intro);

    const auto &colunas = layout.Colunas;
    m_tbColunas = new QTableWidget(static_cast<int>(colunas.size()), 4, this);
    m_tbColunas->setObjectName(u"tbColunas"_s);
    m_tbColunas->setHorizontalHeaderLabels({u"Coluna"_s, u"Campo"_s, u"Formato"_s, u"Exemplo"_s});
    m_tbColunas->verticalHeader()->setVisible(false);
    m_tbColunas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tbColunas->setWordWrap(true);
    for (int r = 0; r < static_cast<int>(colunas.size()); ++r) {
        const TZQColunaLayout &c = colunas[static_cast<size_t>(r)];
        // Row 0 is A in a sheet and 1 in a text file, row 2 is C and 3. The single letter serves
        // rows 0 to 25, A to Z.
        const QString posicao = planilha ? QString(QChar(u'A' + r)) : QString::number(r + 1);
        // Same order as the header labels above; the table takes ownership of the items made from
        // it.
        const QString textos[] = {posicao, c.Nome, c.Formato, c.Exemplo};
        for (int k = 0; k < 4; ++k)
            m_tbColunas->setItem(r, k, new QTableWidgetItem(textos[k]));
    }
    m_tbColunas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tbColunas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_tbColunas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_tbColunas->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // Rows follow the wrapped text as the stretched column gets its width, so every
    // column of the layout shows without scrolling.
    m_tbColunas->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    root->addWidget(m_tbColunas, 1);

    root->addWidget(
        new QLabel(planilha ? u"Exemplo de linha (cada valor na sua coluna):"_s : u"Exemplo de linha:"_s, this));
    m_lblExemplo = new QLabel(layout.LinhaExemplo(), this);
    m_lblExemplo->setObjectName(u"lblExemplo"_s);
    m_lblExemplo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Lets the user select the example with the mouse and copy it.
    m_lblExemplo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(m_lblExemplo);
    if (!layout.Observacao.isEmpty()) {
        auto *nota = new QLabel(layout.Observacao, this);
        nota->setObjectName(u"lblObservacao"_s);
        nota->setWordWrap(true);
        root->addWidget(nota);
    }

    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botoes->button(QDialogButtonBox::Close)->setText(u"&Fechar"_s);
    // Close has the reject role, so its click arrives as rejected(). Without this connection the
    // button would not close the dialog.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(botoes);
    resize(760, 440);
}
