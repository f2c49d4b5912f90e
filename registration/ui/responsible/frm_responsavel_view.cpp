#include "registration/ui/responsible/frm_responsavel_view.h"

#include "framework/ui/kv_ui.h"
#include "registration/sections/secao_gravacao.h"
#include "registration/ui/responsible/frm_responsavel.h"
#include "registration/ui/sections/campos_secao.h"

using namespace Qt::StringLiterals;

TfrmResponsavelView::TfrmResponsavelView(QWidget *parent) : TFrmSecaoCadastralView(parent)
{
    setWindowTitle(u"Responsáveis"_s);
    pnAviso = TKVUI::ShowMessageAlert(KVCamposSecao::AvisoQuadroRetirado(u"responsáveis"_s), this, 60);
    InserirAcimaDaGrade(pnAviso);
}

QString TfrmResponsavelView::Tabela() const
{
    return u"responsavel"_s;
}

QString TfrmResponsavelView::CampoChave() const
{
    return u"cpf_cnpj"_s;
}

std::vector<TKVGridColumn> TfrmResponsavelView::Colunas() const
{
    TKVGridColumn pessoa, documento, nome, tipo, registro;
    pessoa.caption = u"Pessoa"_s;
    pessoa.fieldName = u"tipo_pessoa"_s;
    documento.caption = u"CPF/CNPJ"_s;
    documento.fieldName = u"fcpf_cnpj"_s;
    documento.minWidth = 18 * 8;
    nome.caption = u"Nome / Razão Social"_s;
    nome.fieldName = u"nome"_s;
    tipo.caption = u"Tipo"_s;
    tipo.fieldName = u"tipo"_s;
    registro.caption = u"Registro"_s;
    registro.fieldName = u"registro"_s;
    return {pessoa, documento, nome, tipo, registro};
}

TReportName TfrmResponsavelView::Relatorio() const
{
    return TReportName::rptnResponsavel;
}

QString TfrmResponsavelView::PerguntaExcluir() const
{
    return u"Deseja excluir o Responsável "_s;
}

bool TfrmResponsavelView::AbrirDialogo(const QVariantMap &linha)
{
    return ExecutarDialogo(*new TFrmResponsavel(linha, this)) == KVModalResult::mrOk;
}

void TfrmResponsavelView::ExcluirLinha(const QVariantMap &linha)
{
    TSecaoGravacao::Excluir(u"responsavel"_s,
                            {{u"cpf_cnpj"_s, linha.value(u"cpf_cnpj"_s)}, {u"tipo"_s, linha.value(u"tipo"_s)}},
                            u"excluir o responsável"_s);
}

void TfrmResponsavelView::Carregado(TKVDataSetModel &dados)
{
    KVCamposSecao::AdicionarCpfCnpjFormatado(dados);
}
