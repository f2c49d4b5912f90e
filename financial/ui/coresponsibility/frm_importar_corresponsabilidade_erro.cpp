/*
 * Fills the review grid from an import that has already been checked, and changes none of its
 * lines. Filtrar turns the chosen filter into a list of line indices, and the grid, the detail
 * memos and the report all read the import through that list. A change of filter rebuilds the list
 * and the rows, and the current row then decides what the memos show. Preparar is meant to run
 * after construction and before the window is shown, because it adjusts the filter and the
 * Concluir button.
 */
#include "financial/ui/coresponsibility/frm_importar_corresponsabilidade_erro.h"

#include "financial/ui/aviso_importacao.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "reports/coresponsibility/rpt_importar_corresponsabilidade_erro.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Keeps a reference to the import, not a copy, so the import has to outlive this window.
TFrmImportarCorresponsabilidadeErro::TFrmImportarCorresponsabilidadeErro(const TImportarCorresponsabilidade &Importacao,
                                                                         QWidget *parent)
    : TKVfrmForm(parent), m_importacao(Importacao)
{
    KVWidgets::Identify(this, u"TFrmImportarCorresponsabilidadeErro"_s, u"Importar Corresponsabilidade"_s, {900, 560});
    auto *root = new QVBoxLayout(this);
    CriarFiltro(this, root, m_rdgErros, m_rdgTodos);

    m_cxGridErroCorresponsabilidade = KVWidgets::Named(new QTableWidget(0, 7, this),
                                                       u"cxGridErroCorresponsabilidade"_s);
    m_cxGridErroCorresponsabilidade->setHorizontalHeaderLabels(
        {QString(), u"#Linha"_s, u"Registro ANS"_s, u"CNPJ"_s, u"Nome"_s, u"Saldo"_s, u"Tipo"_s});
    ConfigurarGrade(m_cxGridErroCorresponsabilidade, false, 1, [this] { mostrarAtual(); });
    // Grid row r has to stay equal to position r of m_indices. Sorting by a header click would
    // move the rows without moving the indices, and the memos would show another line's errors.
    m_cxGridErroCorresponsabilidade->setSortingEnabled(false);
    m_cxGridErroCorresponsabilidade->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    m_cxGridErroCorresponsabilidade->setColumnWidth(0, 28);
    m_cxGridErroCorresponsabilidade->setColumnWidth(1, 60);
    m_cxGridErroCorresponsabilidade->setColumnWidth(3, 140);
    root->addWidget(m_cxGridErroCorresponsabilidade, 1);

    m_memErro = CriarMemoErro(this, root, u"memErro"_s);
    root->addWidget(new QLabel(u"Linha original no arquivo:"_s, this));
    m_memLinha = KVWidgets::Named(new QPlainTextEdit(this), u"memLinha"_s);
    m_memLinha->setReadOnly(true);
    m_memLinha->setMaximumHeight(40);
    root->addWidget(m_memLinha);

    CriarBotoes(this, root, m_btnImprimir, m_btnConcluir, m_btnCancelar);

    // Listening to one radio button is enough, since its toggled signal fires both when it is
    // checked and when it is unchecked.
    connect(m_rdgErros, &QRadioButton::toggled, this, &TFrmImportarCorresponsabilidadeErro::Filtrar);
    connect(m_btnConcluir, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnImprimir, &QPushButton::clicked, this, &TFrmImportarCorresponsabilidadeErro::btnImprimirClick);
    Filtrar();
}

// With no line in error nothing changes and Concluir stays as it was built. Otherwise checking the
// errors filter runs Filtrar through the toggled signal; if it was already checked, no signal
// comes and the list is already the right one.
void TFrmImportarCorresponsabilidadeErro::Preparar()
{
    if (!m_importacao.TemErros())
        return;
    AvisoImportacao::ArquivoComErros();
    m_rdgErros->setChecked(true);
    m_btnConcluir->setEnabled(false);
}

// Rebuilds m_indices first and the grid after it, so a row change raised while the grid is resized
// already finds the new list. With statuses 0, 1, 0, 1 and the errors filter on, m_indices becomes
// 1, 3 and grid row 1 stands for the fourth line.
void TFrmImportarCorresponsabilidadeErro::Filtrar()
{
    const bool soErros = m_rdgErros->isChecked();
    m_indices.clear();
    const QList<TLinhaImportacaoCorresp> &linhas = m_importacao.Linhas();
    for (int i = 0; i < linhas.size(); ++i)
        if (!soErros || linhas[i].Status == 1)
            m_indices << i;
    QTableWidget *g = m_cxGridErroCorresponsabilidade;
    g->setRowCount(int(m_indices.size()));
    const QIcon erro = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon certo = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int r = 0; r < m_indices.size(); ++r) {
        const TLinhaImportacaoCorresp &l = linhas[m_indices[r]];
        auto *status = new QTableWidgetItem(l.Status == 1 ? erro : certo, QString());
        // The grid takes ownership of the item and deletes the one it replaces, so refiltering
        // does not pile up items.
        g->setItem(r, 0, status);
        // Only a text of exactly 14 characters gets the CNPJ mask; any other length is shown as it
        // was read.
        const QString cnpj = l.cnpj.size() == 14 ? KVString::FormatMask(l.cnpj, TFormatMask::fmCNPJ) : l.cnpj;
        const QStringList textos{QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.Linha),
                                 l.Id_operadora,
                                 cnpj,
                                 l.Nome,
                                 l.Saldo.ToString(2),
                                 l.Tipo};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Here c counts the texts, not the grid columns: 0 and 4 are the line number and the
            // balance, which land in columns 1 and 5 after the icon.
            if (c == 0 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c + 1, item);
        }
    }
    if (!m_indices.isEmpty())
        SetCurrentRow(0);
    // Called directly because row 0 may already have been current, in which case no change is
    // signalled although it now stands for another line. It also empties the memos when the filter
    // leaves no rows.
    mostrarAtual();
}

QList<TLinhaImportacaoCorresp> TFrmImportarCorresponsabilidadeErro::LinhasMostradas() const
{
    QList<TLinhaImportacaoCorresp> out;
    for (int i : m_indices)
        out << m_importacao.Linhas()[i];
    return out;
}

// The current row is -1 when nothing is selected and may lie past a list that has just shrunk;
// both cases clear the memos instead of indexing the list.
void TFrmImportarCorresponsabilidadeErro::mostrarAtual()
{
    const int r = m_cxGridErroCorresponsabilidade->currentRow();
    if (r < 0 || r >= m_indices.size()) {
        m_memErro->clear();
        m_memLinha->clear();
        return;
    }
    const TLinhaImportacaoCorresp &l = m_importacao.Linhas()[m_indices[r]];
    m_memErro->setPlainText(l.Erro.join(u"\n"_s));
    m_memLinha->setPlainText(l.Linha_Arquivo);
}

// Prints just the lines the filter leaves in the grid, in the same order. An EKVError from the
// report becomes a message and the review stays open.
void TFrmImportarCorresponsabilidadeErro::btnImprimirClick()
{
    try {
        TRptImportarCorresponsabilidadeErro(LinhasMostradas()).Visualizar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Erro"_s, KVMsg::IconStop);
    }
}
