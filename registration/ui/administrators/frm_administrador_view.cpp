/*
 * Configures the shared section list for administrators: its table, key, grid columns, report and
 * delete question. The list opens the administrator dialog for a row and deletes by the row's id,
 * while the base view is given everything else through one constant. A notice inserted on
 * construction tells the user that this data is kept for reports and is not sent in the XML.
 */
#include "registration/ui/administrators/frm_administrador_view.h"

#include "registration/administrators/administrador_gravacao.h"
#include "registration/ui/administrators/frm_administrador.h"
#include "registration/ui/sections/campos_secao.h"

using namespace Qt::StringLiterals;

namespace {

// The grid's columns.
std::vector<TKVGridColumn> colunasAdministrador()
{
    // This function runs while the constant below is initialised, before main, so it must not
    // depend on objects that other source files initialise at startup.
    TKVGridColumn id = ColunaSecao(u"ID#"_s, u"administradorid"_s);
    id.valueType = u"Integer"_s;
    const TKVGridColumn cpf = ColunaCPF();
    TKVGridColumn nome = ColunaSecao(u"Nome"_s, u"nome"_s);
    TKVGridColumn inicio = ColunaSecao(u"Início Mandato"_s, u"data_inicio_mandato"_s);
    inicio.valueType = u"Date"_s;
    inicio.headerAlignment = Qt::AlignCenter;
    // Copied after the type and the header alignment are set, so both date columns share them;
    // only the caption and the field change. A setting added to inicio below this line would not
    // reach fim.
    TKVGridColumn fim = inicio;
    fim.caption = u"Fim Mandato"_s;
    fim.fieldName = u"data_final_mandato"_s;
    TKVGridColumn tecnico = ColunaSecao(u"Resp. Técnico?"_s, u"responsavel_tecnico"_s);
    tecnico.headerAlignment = Qt::AlignCenter;
    tecnico.alignment = Qt::AlignCenter;
    return {id, cpf, nome, inicio, fim, tecnico};
}

// clang-format off
const TSecaoLista kAdministrador{.titulo = u"Administradores"_s, .tabela = u"administrador"_s,
    .campoChave = u"administradorid"_s, .colunas = colunasAdministrador(),
    .relatorio = TReportName::rptnAdministrador, .perguntaExcluir = u"Deseja excluir o administrador "_s};
// clang-format on

} // namespace

TfrmAdministradorView::TfrmAdministradorView(QWidget *parent) : TFrmSecaoCadastralView(kAdministrador, parent)
{
    const QString aviso =
        u"<b>Atenção</b>: Em <u>30/11/2017</u>, a ANS alterou a estrutura do arquivo XML Cadastral, retirando o"
        u" quadro de administrador. (vide: "_s +
        KVCamposSecao::Ancora(102, u"Controle de Versões - ANS"_s) + u").<br /> "_s +
        u"Por isso, este quadro não será enviado no arquivo XML Cadastral, sendo mostrados apenas para fins de"
        u" relatório. "_s +
        u"A alteração destes dados cadastrais deve ser feita via ofício, como informado em: "_s +
        KVCamposSecao::Ancora(103, u"Espaço da Operadora - ANS"_s) + u"."_s;
    // Inserted after the base constructor has built the view from kAdministrador.
    InserirAviso(aviso);
}

// The row goes to the dialog unchanged, and an empty one makes it insert.
bool TfrmAdministradorView::AbrirDialogo(const QVariantMap &linha) { return AbrirDialogoDe<TFrmAdministrador>(linha); }

void TfrmAdministradorView::ExcluirLinha(const QVariantMap &linha)
{
    // The administradorid column identifies the row, so it must stay among the fields the list
    // reads.
    TAdministradorGravacao::Excluir(linha.value(u"administradorid"_s).toInt());
}
