/*
 * Adapts the shared section list to the register of operators and non-operators. A constant
 * description carries the title, table, key, columns, report and delete question to the base
 * class, while the overrides supply the query, the dialog, the deletion and the state of the
 * actions. The constructor adds a search action to the toolbar and a notice panel to the layout.
 */
#include "registration/ui/opsnops/frm_opsnops_view.h"

#include "financial/ui/intercambio/frm_localizar_opsnops.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_dataset_model.h"
#include "registration/opsnops/cadastro_opsnops.h"
#include "registration/ui/opsnops/frm_operadora_ans.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns.
std::vector<TKVGridColumn> colunasOPSNOPS()
{
    TKVGridColumn ops = ColunaSecao(u"Operadora\nANS"_s, u"operadoraans"_s);
    ops.alignment = Qt::AlignCenter;
    ops.headerAlignment = Qt::AlignCenter;
    const TKVGridColumn registro = ColunaMascarada(u"Registro ANS"_s, u"id_operadora"_s, u"#####-#;0; "_s);
    const TKVGridColumn cnpj = ColunaCNPJ();
    TKVGridColumn nome = ColunaSecao(u"Nome"_s, u"nome"_s);
    TKVGridColumn fantasia = ColunaSecao(u"Nome Fantasia"_s, u"nome_fantasia"_s);
    return {ops, registro, cnpj, nome, fantasia};
}

// clang-format off
const TSecaoLista kOPSNOPS{.titulo = u"Cadastro OPS Não OPS"_s, .tabela = u"TB_Operadora"_s,
    .campoChave = u"tb_operadoraid"_s, .colunas = colunasOPSNOPS(),
    .relatorio = TReportName::rptnOperadoraNaoOperadora, .perguntaExcluir = u"Deseja excluir a OPS / não OPS ?"_s};
// clang-format on

} // namespace

TFrmOPSNOPSView::TFrmOPSNOPSView(QWidget *parent) : TFrmSecaoCadastralView(kOPSNOPS, parent)
{
    setObjectName(u"TFrmOPSNOPSView"_s);
    Barra()->addSeparator();
    m_alLocalizar = Barra()->addAction(u"Localizar"_s);
    m_alLocalizar->setObjectName(u"alLocalizar"_s);
    m_alLocalizar->setToolTip(u"Localizar"_s);
    connect(m_alLocalizar, &QAction::triggered, this, &TFrmOPSNOPSView::Localizar);

    QWidget *aviso = IntercambioJanela::PainelAviso(
        this,
        u"Este cadastro possibilita manter as informações das Operadoras e Não Operadoras a serem utilizadas no "
        u"preenchimento do quadro de Intercâmbio, Corresponsabilidade e Apuração de Capital CRC. É criado um cadastro "
        u"inicial com informações extraídas de várias fontes, porém é de sua responsabilidade revisar estes dados e "
        u"mantê-los atualizados."_s,
        &m_lblAviso);
    m_lblAviso->setObjectName(u"lblAviso"_s);
    // Index 1 puts the notice right after the layout's first item. It is inserted only if the base
    // class laid the window out in a QVBoxLayout.
    if (auto *raiz = qobject_cast<QVBoxLayout *>(layout()))
        raiz->insertWidget(1, aviso);
    // The caption "Operadora\nANS" takes two lines, and the fixed height leaves room for both.
    Grade()->horizontalHeader()->setFixedHeight(45);
    resize(900, 560);
    // A virtual call made in the base constructor would not reach this class's override, and the
    // action did not exist then, so its first state is set here.
    AtualizarAcoes();
}

TKVQueryPtr TFrmOPSNOPSView::Consultar() const
{
    // One list for the whole database.
    return CadastroOPSNOPS::Lista();
}

// Adds the name and the formatted CNPJ to the section's question, so the user sees which entry is
// about to go.
QString TFrmOPSNOPSView::PerguntaExclusao(const QVariantMap &linha) const
{
    return PerguntaExcluir() + u"\n\nNome: "_s + linha.value(u"nome"_s).toString() + u"\nCNPJ:"_s +
           KVString::FormatMask(linha.value(u"cpf_cnpj"_s).toString(), TFormatMask::fmCNPJ);
}

bool TFrmOPSNOPSView::AbrirDialogo(const QVariantMap &linha) { return AbrirDialogoDe<TFrmOperadoraANS>(linha); }

void TFrmOPSNOPSView::ExcluirLinha(const QVariantMap &linha)
{
    CadastroOPSNOPS::Excluir(linha.value(u"tb_operadoraid"_s).toInt());
}

// The test covers a call that comes before the constructor has created the action. With no rows
// there is nothing to find, so the action is disabled.
void TFrmOPSNOPSView::AtualizarAcoes()
{
    if (m_alLocalizar)
        m_alLocalizar->setEnabled(RowCount() > 0);
}

// The finder reports a hit through the callback, which selects that row in this list; the result
// of the dialog only decides whether the grid takes the focus. The finder lives on the stack, so
// the callback's hold on this window ends with the method.
void TFrmOPSNOPSView::Localizar()
{
    TFrmLocalizarOPSNOPS finder(this);
    finder.DefinirDados(Dados());
    finder.AoLocalizar = [this](int row) { SelecionarLinha(row); };
    if (ExecutarDialogo(finder) == KVModalResult::mrOk)
        Grade()->setFocus();
}
