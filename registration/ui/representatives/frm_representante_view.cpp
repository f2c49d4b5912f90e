/*
 * Lists the current quarter's representatives by giving the general section view a fixed title,
 * table, columns and delete question. What differs from other sections sits in the overrides:
 * whether another row may be added, which dialog edits a row and how a row is deleted. The grid's
 * row count serves twice, as the limit on new rows and as an argument of the dialog.
 */
#include "registration/ui/representatives/frm_representante_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/representatives/representante_gravacao.h"
#include "registration/ui/representatives/frm_representante.h"
#include "registration/ui/sections/campos_secao.h"

using namespace Qt::StringLiterals;

namespace {

// The grid's columns.
std::vector<TKVGridColumn> colunasRepresentante()
{
    const TKVGridColumn cpf = ColunaCPF();
    TKVGridColumn nome = ColunaSecao(u"Nome"_s, u"nome"_s);
    TKVGridColumn tipo = ColunaSecao(u"Tipo"_s, u"tipo_representante"_s);
    return {cpf, nome, tipo};
}

// clang-format off
const TSecaoLista kRepresentante{.titulo = u"Representantes"_s, .tabela = u"representante"_s,
    .campoChave = u"tipo_representante"_s, .colunas = colunasRepresentante(),
    .relatorio = TReportName::rptnRepresentante, .perguntaExcluir = u"Deseja excluir o Representante "_s};
// clang-format on

} // namespace

TfrmRepresentanteView::TfrmRepresentanteView(QWidget *parent) : TFrmSecaoCadastralView(kRepresentante, parent)
{
    InserirAviso(KVCamposSecao::AvisoQuadroRetirado(u"representantes"_s));
}

bool TfrmRepresentanteView::PodeIncluir()
{
    // Only the count decides, not the kinds already listed: with one row a second may be added,
    // with two the message appears.
    if (RowCount() < 2)
        return true;
    KVWindows::MessageBox(u"São permitidos somente 2 Representantes, 1 Junto a ANS e outro pela RN117."_s,
                          u"Quantidade de Representantes"_s,
                          KVMsg::IconWarning);
    return false;
}

bool TfrmRepresentanteView::AbrirDialogo(const QVariantMap &linha)
{
    // The count is read before the dialog runs, so it is 1 while the second representative is
    // being entered.
    return AbrirDialogoDe<TFrmRepresentante>(linha, RowCount());
}

void TfrmRepresentanteView::ExcluirLinha(const QVariantMap &linha)
{
    TRepresentanteGravacao::Excluir(linha.value(u"cpf_cnpj"_s).toString(),
                                    linha.value(u"tipo_representante"_s).toString());
}
