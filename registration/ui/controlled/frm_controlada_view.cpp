/*
 * Lists the controlled companies through TFrmSecaoCadastralView, which gets its title, table, key
 * and columns from kControlada. The overrides supply the edit form, the deletion and its question.
 * The question looks for solvency participations under the row's cpf_cnpj, the same key the
 * deletion uses, so the warning and the deletion concern the same company.
 */
#include "registration/ui/controlled/frm_controlada_view.h"

#include "entities/quadros/solvencia_participacao_entity.h"
#include "registration/sections/secao_gravacao.h"
#include "registration/ui/controlled/frm_controlada.h"

using namespace Qt::StringLiterals;

namespace {

// The grid's columns.
std::vector<TKVGridColumn> colunasControlada()
{
    const TKVGridColumn cnpj = ColunaCNPJ();
    TKVGridColumn nome = ColunaSecao(u"Nome"_s, u"nome"_s);
    TKVGridColumn vinculo = ColunaSecao(u"Tipo Vínculo"_s, u"tipo_vinculo"_s);
    TKVGridColumn classificacao = ColunaSecao(u"Classificacao"_s, u"classificacao"_s);
    TKVGridColumn quantidade = ColunaSecao(u"Qtd Ações"_s, u"quantidade_acoes"_s);
    quantidade.editor = TKVColumnEditor::Currency;
    // The share counts are whole numbers, so the currency editor shows them without decimals.
    quantidade.decimals = 0;
    quantidade.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Copied after editor, decimals and alignment are set, so both counts look alike and only
    // caption and field differ. A setting added to quantidade below this line would not reach
    // total.
    TKVGridColumn total = quantidade;
    total.caption = u"Total Ações"_s;
    total.fieldName = u"total_acoes"_s;
    TKVGridColumn percentual = ColunaSecao(u"Percentual"_s, u"percentual"_s);
    // The decimals are left at the column's default here, unlike the two counts.
    percentual.editor = TKVColumnEditor::Currency;
    percentual.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {cnpj, nome, vinculo, classificacao, quantidade, total, percentual};
}

// clang-format off
const TSecaoLista kControlada{.titulo = u"Controladas"_s, .tabela = u"controlada"_s,
    .campoChave = u"cpf_cnpj"_s, .colunas = colunasControlada(),
    .relatorio = TReportName::rptnControlada, .perguntaExcluir = u"Deseja excluir a Controlada "_s};
// clang-format on

} // namespace

TfrmControladaView::TfrmControladaView(QWidget *parent) : TFrmSecaoCadastralView(kControlada, parent) {}

QString TfrmControladaView::PerguntaExclusao(const QVariantMap &linha) const
{
    const QString nome = u'"' + linha.value(u"nome"_s).toString() + u'"';
    // The lookup is made each time the question is asked, so the wording follows the
    // participations stored at that moment. Without one, the base class's question is used.
    if (TSolvencia_ParticipacaoDAL().ExisteSolvenciaParticipacao(linha.value(u"cpf_cnpj"_s).toString()))
        return u"A Controlada "_s + nome +
               u" consta no cadastro de Solvência - Participações.\n"
               u"A exclusão irá remover também deste cadastro.\n\nConfirma exclusão ?"_s;
    return TFrmSecaoCadastralView::PerguntaExclusao(linha);
}

bool TfrmControladaView::AbrirDialogo(const QVariantMap &linha) { return AbrirDialogoDe<TFrmControlada>(linha); }

void TfrmControladaView::ExcluirLinha(const QVariantMap &linha)
{
    // The participations that refer to the company go with it (foreign key).
    TSecaoGravacao::Excluir(u"controlada"_s, {{u"cpf_cnpj"_s, linha.value(u"cpf_cnpj"_s)}}, u"excluir a controlada"_s);
}
