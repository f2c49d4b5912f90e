/*
 * Lists the current quarter's responsible persons and firms by configuring the general section
 * view. Once the rows are loaded, a column with the masked CPF or CNPJ is added to them, while the
 * plain number stays in its own column. Editing and deleting work on the selected row, and
 * deletion uses that plain number.
 */
#include "registration/ui/responsible/frm_responsavel_view.h"

#include "registration/sections/secao_gravacao.h"
#include "registration/ui/responsible/frm_responsavel.h"
#include "registration/ui/sections/campos_secao.h"

using namespace Qt::StringLiterals;

namespace {

// The grid's columns.
std::vector<TKVGridColumn> colunasResponsavel()
{
    std::vector<TKVGridColumn> colunas = ColunasPessoaDocumento();
    colunas.push_back(ColunaSecao(u"Nome / Razão Social"_s, u"nome"_s));
    colunas.push_back(ColunaSecao(u"Tipo"_s, u"tipo"_s));
    colunas.push_back(ColunaSecao(u"Registro"_s, u"registro"_s));
    return colunas;
}

// clang-format off
const TSecaoLista kResponsavel{.titulo = u"Responsáveis"_s, .tabela = u"responsavel"_s,
    .campoChave = u"cpf_cnpj"_s, .colunas = colunasResponsavel(),
    .relatorio = TReportName::rptnResponsavel, .perguntaExcluir = u"Deseja excluir o Responsável "_s};
// clang-format on

} // namespace

TfrmResponsavelView::TfrmResponsavelView(QWidget *parent) : TFrmSecaoCadastralView(kResponsavel, parent)
{
    InserirAviso(KVCamposSecao::AvisoQuadroRetirado(u"responsáveis"_s));
}

bool TfrmResponsavelView::AbrirDialogo(const QVariantMap &linha) { return AbrirDialogoDe<TFrmResponsavel>(linha); }

void TfrmResponsavelView::ExcluirLinha(const QVariantMap &linha)
{
    // The number alone does not identify a row, since the kind is also part of the key; both are
    // taken from the row as loaded.
    TSecaoGravacao::Excluir(u"responsavel"_s,
                            {{u"cpf_cnpj"_s, linha.value(u"cpf_cnpj"_s)}, {u"tipo"_s, linha.value(u"tipo"_s)}},
                            u"excluir o responsável"_s);
}

void TfrmResponsavelView::Carregado(TKVDataSetModel &dados) { KVCamposSecao::AdicionarCpfCnpjFormatado(dados); }
