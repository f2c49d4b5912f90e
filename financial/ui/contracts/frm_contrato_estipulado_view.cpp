/*
 * Lists the stipulated contracts with their total and runs the actions on them. Recarregar fills
 * m_linhas and the table in the same order, and atual() relies on that to turn the current table
 * row into a record. Insert and edit share abrirDialogo, which reads the list again after an
 * accepted dialog; delete and import also end in Recarregar, the import only when accepted.
 * Pointers from atual() point into m_linhas, so they must not be used after a reload.
 */
#include "financial/ui/contracts/frm_contrato_estipulado_view.h"

#include "financial/ui/contracts/frm_contrato_estipulado.h"
#include "financial/ui/contracts/frm_importar_contrato_estipulado.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_widgets.h"
#include "reports/contracts/rpt_contrato_estipulado.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmContratoEstipuladoView::TFrmContratoEstipuladoView(QWidget *parent) : TSecaoListaView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmContratoEstipuladoView, u"Contratos Estipulados"_s, {900, 480});
    m_acoes = AcoesCadastro({[this] { alIncluirExecute(); },
                             [this] { alEditarExecute(); },
                             [this] { alExcluirExecute(); },
                             [this] { alImportarExecute(); },
                             [this] { alImprimirExecute(); }});
    // The same five action objects serve the bar and the grid, so enabling or disabling one in
    // Recarregar shows in both places.
    const auto acoes = {m_acoes.Incluir, m_acoes.Editar, m_acoes.Excluir, m_acoes.Importar, m_acoes.Imprimir};

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(BarraDeAcoes(acoes));
    auto *texto = new QLabel(u"As Administradoras de Benefícios devem identificar o total de faturamento trimestral "
                             u"com contratos estipulados, "
                             "indicando o número de registro das operadoras com as quais a administradora é "
                             "estipulante, conforme relatório IN "
                             "n°: 33 atestado pelo auditor. "_s,
                             this);
    texto->setObjectName(u"lblTexto"_s);
    texto->setWordWrap(true);
    texto->setContentsMargins(8, 6, 8, 6);
    root->addWidget(texto);

    QTableWidget *g = GradeLista(
        this, u"cxGridContratoEstipulado"_s, {u"Operadora"_s, u"Nome"_s, u"CNPJ"_s, u"Valor Faturamento"_s});
    m_cxGridContratoEstipulado = g;
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setColumnWidth(0, 90);
    g->setColumnWidth(2, 150);
    g->setColumnWidth(3, 140);
    g->addActions(acoes);
    // A double click does not go through the action, so its enabled state has to be checked here.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_acoes.Editar->isEnabled())
            alEditarExecute();
    });
    root->addWidget(g, 1);
    m_lblTotal = KVWidgets::Named(new QLabel(this), u"lblTotal"_s);
    m_lblTotal->setAlignment(Qt::AlignRight);
    m_lblTotal->setContentsMargins(8, 3, 8, 3);
    root->addWidget(m_lblTotal);
}

const TContratoEstipuladoLinha *TFrmContratoEstipuladoView::atual() const
{
    const int r = m_cxGridContratoEstipulado->currentRow();
    // Without a current cell currentRow() is -1, which gives nullptr; the upper bound covers a
    // table row that has no record in the list.
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TFrmContratoEstipuladoView::Recarregar()
{
    const TContratoEstipuladoLinha *antes = atual();
    // The registration is copied out before m_linhas is replaced, because antes points into the
    // old list and is invalid after the assignment.
    const QString registroAntes = antes ? antes->Id_Operadora_ANS : QString();
    m_linhas = ContratoEstipuladoQuadro::Carregar();
    QTableWidget *g = m_cxGridContratoEstipulado;
    g->setRowCount(int(m_linhas.size()));
    TKVCurrency total;
    // Starts at the first row, or at -1 for an empty list, and moves if the earlier registration
    // turns up again. With rows 111111, 222222 and 333333 and the second one current, a reload
    // goes back to index 1; once 222222 is gone it goes to index 0.
    int voltar = m_linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TContratoEstipuladoLinha &l = m_linhas[r];
        // An empty number stays blank instead of being passed through the CNPJ mask.
        const QString cnpj = l.cpf_cnpj.isEmpty() ? QString() : KVString::FormatMask(l.cpf_cnpj, TFormatMask::fmCNPJ);
        const QStringList textos{l.Id_Operadora_ANS, l.nome, cnpj, l.Total.ToString(2)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c == 3) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (l.Total < TKVCurrency())
                    item->setForeground(Qt::red);
            }
            g->setItem(r, c, item);
        }
        total += l.Total;
        if (l.Id_Operadora_ANS == registroAntes)
            voltar = r;
    }
    VoltarPara(g, voltar);
    m_lblTotal->setText(u"Total: "_s + total.ToString(2));
    // Edit, delete and print need at least one row; insert and import stay available on an empty
    // list.
    const bool linhas = !m_linhas.isEmpty();
    m_acoes.Editar->setEnabled(linhas);
    m_acoes.Excluir->setEnabled(linhas);
    m_acoes.Imprimir->setEnabled(linhas);
}

void TFrmContratoEstipuladoView::abrirDialogo(const TContratoEstipuladoLinha *linha)
{
    TFrmContratoEstipulado dialogo(linha, this);
    // The grid is disabled while the dialog runs and enabled again before the reload, whatever the
    // dialog returned.
    m_cxGridContratoEstipulado->setEnabled(false);
    const int resultado = Executar(dialogo);
    m_cxGridContratoEstipulado->setEnabled(true);
    if (resultado == QDialog::Accepted)
        Recarregar();
}

void TFrmContratoEstipuladoView::alIncluirExecute() { abrirDialogo(nullptr); }

void TFrmContratoEstipuladoView::alEditarExecute()
{
    if (const TContratoEstipuladoLinha *l = atual()) {
        // The dialog gets a copy, so the record it was given does not depend on m_linhas staying
        // unchanged while it is open.
        const TContratoEstipuladoLinha copia = *l;
        abrirDialogo(&copia);
    }
}

void TFrmContratoEstipuladoView::alExcluirExecute()
{
    const TContratoEstipuladoLinha *l = atual();
    if (!l)
        return;
    if (!Confirmar(ContratoEstipuladoQuadro::PerguntaExcluir(*l), u"Excluir"_s))
        return;
    // Copied so that the deletion does not hold a pointer into the list, which the reload below
    // replaces.
    const QString registro = l->Id_Operadora_ANS;
    Tentar([&] { ContratoEstipuladoQuadro::Excluir(registro); });
    Recarregar();
}

void TFrmContratoEstipuladoView::alImportarExecute()
{
    TFrmImportarContratoEstipulado dialogo(this);
    if (Executar(dialogo) == QDialog::Accepted) {
        Recarregar();
        // Hands the keyboard focus to the refreshed list; a cancelled or failed import leaves both
        // the list and the focus alone.
        m_cxGridContratoEstipulado->setFocus();
    }
}

void TFrmContratoEstipuladoView::alImprimirExecute()
{
    Tentar([] { TRptContratoEstipulado().Imprimir(); });
}
