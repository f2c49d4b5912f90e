/*
 * Builds the definitions behind the lookup lists: caption, SQL with its parameters, key field,
 * search field and columns. Simples covers plain code-and-description tables and Contas the chart
 * of accounts; the other functions either adjust what these return or fill a definition
 * themselves. A column is written as "field;title;mask;width", where trailing parts may be left
 * out. Definitions are built anew on each call, and those that depend on the operator or quarter
 * read the application variables at that moment, so one kept after the session changes still
 * carries the old values.
 */
#include "entities/reference/foltra_pesquisa_def.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/model/foltra_lib.h"
#include "entities/registration/enquadramento_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"

namespace TFOLTRAPesquisa {

namespace {
// Reads the variable at the time of the call; nothing is cached.
QString appVar(QLatin1StringView name) { return TKVApplication::GetInstance()->GetVar(name).toString(); }

// Expects a table with a descricao column, which serves as display, search and sort field. The
// query selects all columns, so a caller can replace Columns with other fields of the table
// without touching the SQL.
TFOLTRAPesquisaDef Simples(const QString &caption,
                           const QString &table,
                           const QString &key,
                           const QString &keyLabel,
                           const QString &keyWidth = QString())
{
    TFOLTRAPesquisaDef def;
    def.Caption = caption;
    // Table names are fixed here, never taken from input.
    def.SQL = QStringLiteral("select * from ") + table + QStringLiteral(" order by descricao");
    def.KeyField = key;
    def.DefaultSearchField = QStringLiteral("descricao");
    def.OrdemNome = QStringLiteral("descricao");
    // The empty part before the width is the mask: id_modalidade with width "12" gives
    // "id_modalidade;Código;;12". Without a width the text ends after the label.
    def.Columns = {key + QLatin1Char(';') + keyLabel +
                       (keyWidth.isEmpty() ? QString() : QStringLiteral(";;") + keyWidth),
                   QStringLiteral("descricao;Descrição")};
    return def;
}

// condicao is SQL without a leading "and", which is added here; contaDoPlano in the tax-account
// entity instead expects it to be included. An empty condition lists the whole chart.
TFOLTRAPesquisaDef Contas(const QString &caption, const QString &condicao, const QString &keyLabel)
{
    TFOLTRAPesquisaDef def;
    def.Caption = caption;
    TPlanoContaPeriodoDAL periodo;
    def.SQL = QStringLiteral(
                  "select id_conta, descricao from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID") +
              (condicao.isEmpty() ? QString() : QStringLiteral(" and ") + condicao) +
              QStringLiteral(" order by id_conta");
    // The chart is the one in force in the current quarter, looked up now and bound as a
    // parameter, so the list does not follow a later change of quarter.
    def.Params.insert(QStringLiteral("pPlanoContaID"),
                      periodo.GetPlanoContaIDFromPeriodo(appVar(KVAppVars::IdTrimestre)));
    def.KeyField = QStringLiteral("id_conta");
    // Search starts on the description although the rows are sorted by account number; OrdemNome
    // is therefore not set as in the lists sorted by name.
    def.DefaultSearchField = QStringLiteral("descricao");
    def.Columns = {QStringLiteral("id_conta;") + keyLabel, QStringLiteral("descricao;Descrição")};
    return def;
}
} // namespace

TFOLTRAPesquisaDef DefModalidade()
{
    return Simples(QStringLiteral("Modalidades"),
                   QStringLiteral("tb_modalidade"),
                   QStringLiteral("id_modalidade"),
                   QStringLiteral("Código"),
                   QStringLiteral("12"));
}

TFOLTRAPesquisaDef DefMunicipio()
{
    TFOLTRAPesquisaDef def = Simples(QStringLiteral("Municípios"),
                                     QStringLiteral("tb_municipio"),
                                     QStringLiteral("id_municipio"),
                                     QStringLiteral("Código"));
    // Replaces the two standard columns to add the state and a code mask; id_uf is available
    // because Simples selects every column.
    def.Columns = {QStringLiteral("id_municipio;Código;###.###"),
                   QStringLiteral("id_uf;UF;;5"),
                   QStringLiteral("descricao;Descrição")};
    return def;
}

TFOLTRAPesquisaDef DefNaturezaJuridica()
{
    return Simples(QStringLiteral("Natureza Jurídica"),
                   QStringLiteral("tb_natureza_juridica"),
                   QStringLiteral("id_natureza_juridica"),
                   QStringLiteral("Código"),
                   QStringLiteral("12"));
}

TFOLTRAPesquisaDef DefOperadora()
{
    TFOLTRAPesquisaDef def;
    def.Caption = QStringLiteral("Operadora");
    // Grouping by all the selected columns, with no aggregate, acts as a distinct: identical rows
    // appear once.
    def.SQL = QStringLiteral(
        "SELECT Operadora.id_operadora, Operadora.nome, Operadora.cpf_cnpj FROM Operadora "
        "GROUP BY Operadora.id_operadora, Operadora.nome, Operadora.cpf_cnpj  ORDER BY Operadora.nome");
    def.KeyField = QStringLiteral("id_operadora");
    def.DefaultSearchField = QStringLiteral("nome");
    def.OrdemNome = QStringLiteral("nome");
    def.Columns = {QStringLiteral("id_operadora;Código;#####-#;10"),
                   QStringLiteral("nome;Nome"),
                   QStringLiteral("cpf_cnpj;CNPJ;##.###.###/####-##;20")};
    return def;
}

TFOLTRAPesquisaDef DefCompetenciaMensal()
{
    TFOLTRAPesquisaDef def;
    def.Caption = QStringLiteral("Operadoras");
    // The grouping folds repeated rows of an operator into one. An operator stored under two names
    // or two CNPJs still shows once for each combination.
    def.SQL = QStringLiteral(
        "SELECT registro_ans, nome, cnpj FROM competencia_mensal GROUP BY registro_ans, nome, cnpj  "
        "ORDER BY nome");
    def.KeyField = QStringLiteral("registro_ans");
    def.DefaultSearchField = QStringLiteral("nome");
    def.OrdemNome = QStringLiteral("nome");
    def.Columns = {QStringLiteral("registro_ans;Registro;#####-#;10"),
                   QStringLiteral("nome;Nome"),
                   QStringLiteral("cnpj;CNPJ;##.###.###/####-##;20")};
    return def;
}

// Takes the rows of tb_operadora marked 'S'; DefOperadoraANS2 takes those marked 'N' from the same
// table.
TFOLTRAPesquisaDef DefOperadoraANS()
{
    TFOLTRAPesquisaDef def;
    def.Caption = QStringLiteral("Operadoras ANS");
    def.SQL = QStringLiteral("select id_operadora, nome, nome_fantasia, cpf_cnpj from tb_operadora where "
                             "operadora_ans = 'S' order by nome");
    def.KeyField = QStringLiteral("id_operadora");
    def.DefaultSearchField = QStringLiteral("nome");
    def.OrdemNome = QStringLiteral("nome");
    def.Columns = {QStringLiteral("id_operadora;Código;#####-#;10"),
                   QStringLiteral("nome;Nome"),
                   QStringLiteral("nome_fantasia;Nome Fantasia"),
                   QStringLiteral("cpf_cnpj;CNPJ;##.###.###/####-##;20")};
    return def;
}

TFOLTRAPesquisaDef DefOperadoraANS2()
{
    TFOLTRAPesquisaDef def;
    def.Caption = QStringLiteral("Não Operadoras");
    def.SQL = QStringLiteral("select cpf_cnpj, nome, nome_fantasia from tb_operadora where operadora_ans = 'N' "
                             "order by nome");
    // The key here is the CNPJ, not id_operadora as in DefOperadoraANS, so code that receives the
    // picked value cannot swap one list for the other.
    def.KeyField = QStringLiteral("cpf_cnpj");
    def.DefaultSearchField = QStringLiteral("nome");
    def.OrdemNome = QStringLiteral("nome");
    def.Columns = {
        QStringLiteral("cpf_cnpj;CNPJ"), QStringLiteral("nome;Nome"), QStringLiteral("nome_fantasia;Nome Fantasia")};
    return def;
}

TFOLTRAPesquisaDef DefPais()
{
    TFOLTRAPesquisaDef def = Simples(
        QStringLiteral("Países"), QStringLiteral("tb_paises"), QStringLiteral("id_pais"), QStringLiteral("Código"));
    def.ReferenceTable = QStringLiteral("TB_PAISES");
    return def;
}

TFOLTRAPesquisaDef DefContaBalancete() { return Contas(QStringLiteral("Contas"), QString(), QStringLiteral("Código")); }

// Uses the same tax condition and chart as VerificarContaValida, so an account picked here passes
// that check while the quarter stays the same. The list does not filter by length, and IsValid
// still requires 9 digits.
TFOLTRAPesquisaDef DefContaTributo()
{
    return Contas(QStringLiteral("Contas Passivo - Tributo"), TFOLTRALib::GetSelectTributo(), QStringLiteral("Conta"));
}

TFOLTRAPesquisaDef DefContaTributoRN390()
{
    QString condicao = TFOLTRALib::GetSelectTributo();
    // Quarters are compared as text, which matches time order because the year comes first and the
    // length is fixed: "201804" is below "201901", so the extra filter applies, while "201901"
    // itself gets the full tax list. An empty quarter also sorts below and gets the filter. The
    // brackets matter: "and" binds tighter than "or", so without them accounts starting with 23643
    // would come in from any chart.
    if (appVar(KVAppVars::IdTrimestre) < QLatin1String("201901"))
        condicao += QStringLiteral(" and (id_conta like '21632%' or id_conta like '23643%')");
    TFOLTRAPesquisaDef def = Contas(QStringLiteral("Contas Passivo - Tributo"), condicao, QStringLiteral("Conta"));
    def.ApplyBestFit = true;
    return def;
}

TFOLTRAPesquisaDef DefCargo()
{
    TFOLTRAPesquisaDef def = Simples(
        QStringLiteral("Cargos"), QStringLiteral("tb_cargo"), QStringLiteral("id_cargo"), QStringLiteral("Código"));
    def.ReferenceTable = QStringLiteral("TB_CARGO");
    return def;
}

TFOLTRAPesquisaDef DefTipoBemImobiliario()
{
    return Simples(QStringLiteral("Tipos de Bem Imobiliário"),
                   QStringLiteral("tb_tipo_bem_Imobiliario"),
                   QStringLiteral("id_tipo_bem_imobiliario"),
                   QStringLiteral("Código"));
}

// Keeps the key, search field and columns from Simples but replaces the SQL with a filtered one on
// the same table. Rows with a null description drop out too, since a comparison with null is not
// true.
TFOLTRAPesquisaDef DefTipoBemInvestimento()
{
    TFOLTRAPesquisaDef def = Simples(QStringLiteral("Tipos de Bem Investimento"),
                                     QStringLiteral("tb_tipo_bem_Investimento"),
                                     QStringLiteral("id_tipo_bem_investimento"),
                                     QStringLiteral("Código"));
    // Neither the row 0 nor a code kept without a description while the list was missing is a type to pick.
    def.SQL = QStringLiteral("select * from tb_tipo_bem_Investimento where descricao <> '' order by descricao");
    def.ReferenceTable = QStringLiteral("TB_TIPO_BEM_INVESTIMENTO");
    return def;
}

// Without a modality the whole table is listed. With one, the list holds just the codes that
// TEnquadramentoBLL allows for it, minus the three codes excluded in the SQL, even if the modality
// allows them.
TFOLTRAPesquisaDef DefSegmentacao(const QString &idModalidade)
{
    TFOLTRAPesquisaDef def = Simples(QStringLiteral("Segmentação"),
                                     QStringLiteral("tb_segmentacao"),
                                     QStringLiteral("id_segmentacao"),
                                     QStringLiteral("Código"));
    if (KVString::Trim(idModalidade).isEmpty())
        return def;
    QStringList validas;
    TEnquadramentoBLL enquadramento;
    enquadramento.GetListaSegmentacao(validas, idModalidade);
    // One placeholder per allowed code; a modality that allows none lists nothing.
    QStringList condicoes;
    // Two allowed codes give "id_segmentacao = :pSeg0" and "id_segmentacao = :pSeg1", later joined
    // with "or". Condition and parameter are added in the same pass, so each placeholder in the
    // SQL has its value.
    for (int i = 0; i < validas.size(); ++i) {
        const QString param = QStringLiteral("pSeg") + QString::number(i);
        condicoes << QStringLiteral("id_segmentacao = :") + param;
        def.Params.insert(param, validas.at(i));
    }
    // Without this the brackets in the SQL would be empty and the statement invalid; a condition
    // that is false for each row keeps it valid and returns nothing.
    if (condicoes.isEmpty())
        condicoes << QStringLiteral("1 = 0");
    // The "or" list needs its own brackets so that the three exclusions apply to all of the codes
    // and not just to the first.
    def.SQL = QStringLiteral("select * from tb_segmentacao where (id_segmentacao <> 'NPATR' and id_segmentacao <> "
                             "'PATRM' and id_segmentacao <> 'PATRS') and (") +
              condicoes.join(QStringLiteral(" or ")) + QStringLiteral(") order by descricao");
    return def;
}

// Offers the controlled companies of the current operator and quarter, with the CNPJ as key
// because that is what a participation stores in cpf_cnpj. Both filters are bound from the session
// when the definition is built, so build it again after the operator or quarter changes.
TFOLTRAPesquisaDef DefSolvenciaParticipacao()
{
    TFOLTRAPesquisaDef def;
    def.Caption = QStringLiteral("Controladas");
    def.SQL = QStringLiteral("select cpf_cnpj, nome from controlada where id_trimestre = :pid_trimestre and "
                             "id_operadora = :pid_operadora order by nome");
    def.Params.insert(QStringLiteral("pid_trimestre"), appVar(KVAppVars::IdTrimestre));
    def.Params.insert(QStringLiteral("pid_operadora"), appVar(KVAppVars::IdOperadora));
    def.KeyField = QStringLiteral("cpf_cnpj");
    def.DefaultSearchField = QStringLiteral("nome");
    def.OrdemNome = QStringLiteral("nome");
    def.Columns = {QStringLiteral("cpf_cnpj;CNPJ;##.###.###/####-##;20"), QStringLiteral("nome;Nome")};
    return def;
}

} // namespace TFOLTRAPesquisa
