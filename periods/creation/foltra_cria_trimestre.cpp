/*
 * Fills a new quarter of an operator with the blank or default rows its statements start from.
 * Novo runs the steps in one transaction on a worker that holds operator and quarter: some clear a
 * table and refill it from reference tables or fixed lists, others hand over to entity classes or
 * registered services. The default trial balance and, if asked, the previous quarter's
 * registration data come last. Many steps depend on the quarter, compared as YYYYQQ text, whose
 * fixed width makes text order the order of time. A failure rolls back, removes the operator's row
 * for the quarter and is raised again.
 */
#include "periods/creation/foltra_cria_trimestre.h"

#include "entities/quadros/cp_receber_entity.h"
#include "entities/quadros/cp_repassar_entity.h"
#include "entities/quadros/quadro_analitico_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/foltra_ui.h"
#include "periods/creation/foltra_copia_cadastral.h"
#include "periods/periods_financial_services.h"
#include "periods/pesl/mov_pesl_validacao_entity.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace novo_trimestre {

// The tables of the class's own statements, as its list names them.
const QString FluxoCaixa = u"Fluxo_Caixa"_s;
const QString IdadeSaldoAtivo = u"Idade_Saldo_Ativo"_s;
const QString IdadeSaldoPassivo = u"Idade_Saldo_Passivo"_s;
const QString IdadeSaldoAtivoIN24 = u"Idade_Saldo_Ativo_IN24"_s;
const QString IdadeSaldoPassivoIN24 = u"Idade_Saldo_Passivo_IN24"_s;
const QString LucroPrejuizo = u"Lucro_Prejuizo"_s;
const QString SolvenciaPatrimonio = u"Solvencia_Patrimonio"_s;
const QString SolvenciaParticipacao = u"Solvencia_Participacao"_s;
const QString Segregacao = u"Segregacao"_s;
const QString CobertAssist = u"Cobert_Assist"_s;
const QString AcionistaTotal = u"Acionista_Total"_s;

// One row of an ageing table. dias tells the rows apart: it is a limit in days for the bands, but
// also marks lines that are no band, such as 800 for the subtotal. The texts are literals, so the
// pointers stay valid.
struct FaixaIdade {
    int dias;
    const char16_t *descricao;
};

// Layout year of the cash-flow and profit-and-loss reference rows.
QString anoLayout(const QString &trimestre) { return trimestre > u"201504"_s ? u"2016"_s : u"2008"_s; }

// Binds the operator and the quarter once and runs the same insert for each band with new values.
// It only adds rows: the caller must have cleared the table, and several calls build up one table.
void inserirFaixas(const QString &tabela,
                   const QString &operadora,
                   const QString &trimestre,
                   std::initializer_list<FaixaIdade> faixas)
{
    auto q = TBalanceteDAL::Consulta(
        u"insert into "_s + tabela +
            u" (id_operadora, id_trimestre, dias, dias_descricao) values (:pid_operadora, :pid_trimestre, "
            ":pdias, :pdias_descricao)"_s,
        operadora,
        trimestre);
    for (const FaixaIdade &f : faixas) {
        q->SetParam(u"pdias"_s, f.dias);
        q->SetParam(u"pdias_descricao"_s, QString::fromUtf16(f.descricao));
        q->ExecSQL(u"criar as faixas de idade de saldo da tabela "_s + tabela);
    }
}

} // namespace novo_trimestre

TFOLTRACriaTrimestre::TFOLTRACriaTrimestre(const QString &Operadora_ID, const QString &Trimestre)
    : m_operadora_ID(Operadora_ID), m_trimestre(Trimestre)
{
}

const QStringList &TFOLTRACriaTrimestre::Tabelas()
{
    using namespace novo_trimestre;
    // The only names ExcluirDadosTabela accepts, in the exact spelling of the constants. The list
    // is filled on the first call, which must come after the constants are initialised, so not
    // from another file's static initialiser.
    static const QStringList tabelas = {FluxoCaixa,
                                        IdadeSaldoAtivo,
                                        IdadeSaldoPassivo,
                                        IdadeSaldoAtivoIN24,
                                        IdadeSaldoPassivoIN24,
                                        LucroPrejuizo,
                                        SolvenciaPatrimonio,
                                        SolvenciaParticipacao,
                                        Segregacao,
                                        CobertAssist,
                                        AcionistaTotal};
    return tabelas;
}

// ---------------------------------------------------------------- Novo

void TFOLTRACriaTrimestre::Novo(const QString &cOperadora,
                                const QString &cTrimestre,
                                const QString &cModalidade,
                                bool chkCopiar_Trimestre_Anterior)
{
    TKVTransaction tx;
    try {
        TFOLTRACriaTrimestre worker(cOperadora, cTrimestre);
        worker.CriarFluxoCaixa();
        worker.CriarIdadeSaldo();
        worker.CriarLucroPrejuizo();
        worker.CriarSolvencia();
        worker.CriarSegregacaoPESL();
        worker.CriarCoberturaAssistencial();
        worker.CriarContraprestacaoRepassar();
        worker.CriarContraprestacaoReceber();
        worker.CriarMovPESLValidacao();
        worker.CriarQuadroAnalitico();
        worker.CriarSegregacaoCorresp();
        worker.CriarCPPeriodoCobertura();
        worker.CriarTAP();
        worker.CriarCorresponsabilidadeCedida();
        worker.CriarModeloPadraoCapital();
        worker.CriarSaldoPesl();
        // Writes the default shareholder total before the copy of the previous quarter; run after
        // it, the delete inside would remove the copied row.
        worker.ZerarAcionistaTotal();
        // A quarter without its default trial balance is no quarter: its failure (a full
        // disk among others) ends the creation, which leaves nothing behind.
        TFOLTRAUI::CriarBalancetePadraoOuFalhar(cOperadora, cTrimestre, cModalidade);
        if (chkCopiar_Trimestre_Anterior)
            worker.CopiarTrimestreAnterior();
        tx.Commit();
    } catch (const std::exception &e) {
        // The text is taken before the clean-up makes further database calls. The rollback comes
        // before the delete, which would otherwise be undone with it, and the delete swallows its
        // own failures so that this message reaches the caller.
        const QString mensagem = KVException::Texto(e);
        tx.Rollback();
        ExcluirOperadoraTrimestre(cOperadora, cTrimestre);
        throw EKVError(mensagem);
    }
}

void TFOLTRACriaTrimestre::ExcluirOperadoraTrimestre(const QString &cOperadora, const QString &cTrimestre)
{
    // Inside the caller's transaction this goes with its rollback; on its own it
    // removes the row the caller wrote before.
    try {
        TOperadoraDAL().Excluir(cOperadora, cTrimestre);
    } catch (const std::exception &) {
        // The creation's own failure is the one to report.
    }
}

void TFOLTRACriaTrimestre::ZerarAcionistaTotal()
{
    TBalanceteDAL::Consulta(u"delete from "_s + novo_trimestre::AcionistaTotal +
                                u" where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"_s,
                            m_operadora_ID,
                            m_trimestre)
        ->ExecSQL(u"excluir o total de acionistas do trimestre"_s);
    auto q = TBalanceteDAL::Consulta(
        u"insert into "_s + novo_trimestre::AcionistaTotal +
            u" (id_operadora, id_trimestre, pulverizado) values (:pid_operadora, :pid_trimestre, :ppulverizado)"_s,
        m_operadora_ID,
        m_trimestre);
    q->SetParam(u"ppulverizado"_s, u"Não"_s);
    q->ExecSQL(u"gravar o total de acionistas do trimestre"_s);
}

// Does nothing when the operator has no row in the previous quarter (202104 for 202201), so a
// first quarter can be created with the copy option on. Otherwise the registration tables are
// carried over, and an exception from the copy ends the creation through Novo.
void TFOLTRACriaTrimestre::CopiarTrimestreAnterior()
{
    const QString anterior = TCompetenciaTrimestral::GetAnterior(m_trimestre);
    auto q = TBalanceteDAL::Consulta(
        u"select * from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
        m_operadora_ID,
        anterior);
    q->Open(u"ler a operadora do trimestre anterior"_s);
    if (q->Eof())
        return;
    TFOLTRACopiaCadastral().Copiar(m_operadora_ID, anterior, m_trimestre);
}

// ---------------------------------------------------------------- deletes

void TFOLTRACriaTrimestre::ExcluirDadosTabela(const QString &tabela)
{
    // The name becomes part of the SQL text, so only names from Tabelas pass, compared with regard
    // to case.
    if (!Tabelas().contains(tabela))
        throw EKVError(u"A tabela "_s + tabela + u" não faz parte da criação do trimestre."_s);
    TBalanceteDAL::Consulta(u"DELETE FROM "_s + tabela +
                                u" WHERE id_operadora=:pid_operadora AND id_trimestre=:pid_trimestre"_s,
                            m_operadora_ID,
                            m_trimestre)
        ->ExecSQL(u"excluir as linhas da tabela "_s + tabela + u" do trimestre"_s);
}

void TFOLTRACriaTrimestre::ExcluirIdadeSaldo()
{
    // The same limit as in CriarIdadeSaldo: up to 200804 the older pair of tables is used, from
    // 200901 the IN24 pair. The two must change together, or rows would be added to a table that
    // was not cleared.
    if (m_trimestre < u"200901"_s) {
        ExcluirDadosTabela(novo_trimestre::IdadeSaldoAtivo);
        ExcluirDadosTabela(novo_trimestre::IdadeSaldoPassivo);
    } else {
        ExcluirDadosTabela(novo_trimestre::IdadeSaldoAtivoIN24);
        ExcluirDadosTabela(novo_trimestre::IdadeSaldoPassivoIN24);
    }
}

void TFOLTRACriaTrimestre::ExcluirLucroPrejuizo() { ExcluirDadosTabela(novo_trimestre::LucroPrejuizo); }

void TFOLTRACriaTrimestre::ExcluirSolvencia()
{
    ExcluirDadosTabela(novo_trimestre::SolvenciaPatrimonio);
    ExcluirDadosTabela(novo_trimestre::SolvenciaParticipacao);
}

void TFOLTRACriaTrimestre::ExcluirSegregacaoPELS() { ExcluirDadosTabela(novo_trimestre::Segregacao); }

// ---------------------------------------------------------------- own templates

void TFOLTRACriaTrimestre::CriarFluxoCaixa()
{
    ExcluirDadosTabela(novo_trimestre::FluxoCaixa);
    // Copies the reference rows of the layout year in one statement, with the four amounts at 0.
    // The casts give a type to the parameters that stand alone in the select list.
    auto q = TBalanceteDAL::Consulta(
        u"insert into "_s + novo_trimestre::FluxoCaixa +
            u" (id_operadora, id_trimestre, id_sequencia, codigo, id_identificador, descricao, "
            "valor, valor_mes1, valor_mes2, valor_mes3) "
            "select cast(:pid_operadora as varchar(6)), cast(:pid_trimestre as varchar(6)), id_sequencia, "
            "codigo, id_identificador, descricao, 0, 0, 0, 0 from tb_fluxocaixa where ano = :pano "
            "order by codigo"_s,
        m_operadora_ID,
        m_trimestre);
    // 201504 still takes the 2008 layout; 201601 is the first quarter with the 2016 one.
    q->SetParam(u"pano"_s, novo_trimestre::anoLayout(m_trimestre));
    q->ExecSQL(u"criar o fluxo de caixa do trimestre"_s);
}

void TFOLTRACriaTrimestre::CriarIdadeSaldo()
{
    ExcluirIdadeSaldo();
    if (m_trimestre < u"200901"_s)
        CriarIdadeSaldoAnterior2009();
    else
        CriarIdadeSaldoApos2009();
}

void TFOLTRACriaTrimestre::CriarIdadeSaldoAnterior2009()
{
    using namespace novo_trimestre;
    // Eight rows, the same for both tables, with the total as dias 9999. The list's array lives as
    // long as the variable, so passing the list by value twice copies no band.
    const std::initializer_list<FaixaIdade> faixas = {
        {0, u"a Vencer"},
        {30, u"Vencidos até 30 dias"},
        {60, u"Vencidos até 60 dias"},
        {90, u"Vencidos até 90 dias"},
        {120, u"Vencidos até 120 dias"},
        {365, u"Vencidos até 365 dias"},
        {366, u"Vencidos a mais 365 dias"},
        {9999, u"TOTAL"},
    };
    inserirFaixas(IdadeSaldoAtivo, m_operadora_ID, m_trimestre, faixas);
    inserirFaixas(IdadeSaldoPassivo, m_operadora_ID, m_trimestre, faixas);
}

void TFOLTRACriaTrimestre::CriarIdadeSaldoApos2009()
{
    using namespace novo_trimestre;
    // Both tables open with the same bands up to 90 days overdue.
    const std::initializer_list<FaixaIdade> ate90Dias = {
        {0, u"a Vencer"},
        {30, u"Vencidos de 1 a 30 dias"},
        {60, u"Vencidos de 31 a 60 dias"},
        {90, u"Vencidos de 61 a 90 dias"},
    };
    inserirFaixas(IdadeSaldoAtivoIN24, m_operadora_ID, m_trimestre, ate90Dias);
    // The asset table continues in pieces because two lines depend on the quarter: it ends with 10
    // rows in 2009, 11 in 2010 and 2011, and 9 from 201201.
    inserirFaixas(IdadeSaldoAtivoIN24,
                  m_operadora_ID,
                  m_trimestre,
                  {{366, u"Vencidos a mais de 90 dias"}, {800, u"Subtotal"}, {801, u"(-)Faturamento Antecipado"}});
    if (m_trimestre < u"201201"_s)
        inserirFaixas(IdadeSaldoAtivoIN24, m_operadora_ID, m_trimestre, {{802, u"(-)Títulos Descontados"}});
    if (m_trimestre >= u"201001"_s && m_trimestre < u"201201"_s)
        inserirFaixas(IdadeSaldoAtivoIN24, m_operadora_ID, m_trimestre, {{815, u"Ajuste a Valor Presente"}});
    inserirFaixas(IdadeSaldoAtivoIN24, m_operadora_ID, m_trimestre, {{830, u"(-)PPSC"}, {9999, u"SALDO"}});

    inserirFaixas(IdadeSaldoPassivoIN24, m_operadora_ID, m_trimestre, ate90Dias);
    // The liability table splits the time after 90 days at 120, so its 366 row means more than 120
    // days while the asset table's means more than 90. It has 7 rows whatever the quarter.
    inserirFaixas(IdadeSaldoPassivoIN24,
                  m_operadora_ID,
                  m_trimestre,
                  {{120, u"Vencidos de 91 a 120 dias"}, {366, u"Vencidos a mais de 120 dias"}, {9999, u"SALDO"}});
}

void TFOLTRACriaTrimestre::CriarLucroPrejuizo()
{
    ExcluirLucroPrejuizo();
    // Uses the same layout years as the cash flow. No amount column is named here, so columns left
    // out take the defaults the table defines.
    auto q = TBalanceteDAL::Consulta(
        u"insert into "_s + novo_trimestre::LucroPrejuizo +
            u" (id_operadora, id_trimestre, id_sequencia, id_identificador, descricao) "
            "select cast(:pid_operadora as varchar(6)), cast(:pid_trimestre as varchar(6)), id_sequencia, "
            "id_identificador, descricao from tb_lucro_prejuizo where ano = :pano order by codigo"_s,
        m_operadora_ID,
        m_trimestre);
    q->SetParam(u"pano"_s, novo_trimestre::anoLayout(m_trimestre));
    q->ExecSQL(u"criar o quadro de lucros e prejuízos do trimestre"_s);
}

void TFOLTRACriaTrimestre::CriarSolvencia()
{
    ExcluirSolvencia();
    // From 2010 the insurers' reference rows are no longer part of the quadro.
    const QString filtro = m_trimestre >= u"201001"_s ? u" where tipo_empresa <> 'Seguradora'"_s : QString();
    // Before 201001 the filter is empty and all company types are copied. With the filter, a row
    // whose tipo_empresa is null is left out too, since SQL's <> is not true for null.
    TBalanceteDAL::Consulta(
        u"insert into "_s + novo_trimestre::SolvenciaPatrimonio +
            u" (id_operadora, id_trimestre, tipo_empresa, id_identificador, id_sequencia, descricao) "
            "select cast(:pid_operadora as varchar(6)), cast(:pid_trimestre as varchar(6)), tipo_empresa, "
            "id_identificador, id_sequencia, descricao from tb_solvencia_patrimonio"_s +
            filtro + u" order by tipo_empresa, id_sequencia"_s,
        m_operadora_ID,
        m_trimestre)
        ->ExecSQL(u"criar o quadro de solvência do trimestre"_s);
}

void TFOLTRACriaTrimestre::CriarSegregacaoPESL()
{
    ExcluirSegregacaoPELS();
    // The quarter gets one row here, with its four amounts at 0; the clearing above keeps it at
    // one when the step runs again.
    TBalanceteDAL::Consulta(
        u"insert into "_s + novo_trimestre::Segregacao +
            u" (id_operadora, id_trimestre, Valor_Ate_30dias, Valor_Mais_30dias, Valor_Ate_30diasCA, "
            "Valor_Mais_30diasCA) values (:pid_operadora, :pid_trimestre, 0, 0, 0, 0)"_s,
        m_operadora_ID,
        m_trimestre)
        ->ExecSQL(u"criar a segregação da PESL do trimestre"_s);
}

// Writes 24 lines before 201601 (four groups of six), 6 from 201601 to 201804 and 7 from 201901,
// when the CRAS line joins.
void TFOLTRACriaTrimestre::CriarCoberturaAssistencial()
{
    ExcluirDadosTabela(novo_trimestre::CobertAssist);
    struct Plano {
        const char16_t *plano;
        const char16_t *descricao;
    };
    // The order matters: the position in this array is added to the group's first code, so moving
    // an entry changes its account.
    static const Plano planos[6] = {
        {u"IFAL", u"Planos Individuais/Familiares antes da Lei"},
        {u"IFPL", u"Planos Individuais/Familiares pós Lei"},
        {u"PLAL", u"Planos Coletivos por Adesão antes da Lei"},
        {u"PLAP", u"Planos Coletivos por Adesão pós Lei"},
        {u"PCEA", u"Planos Coletivos Empresariais antes da Lei"},
        {u"PCEL", u"Planos Coletivos Empresariais pós Lei"},
    };
    // Fourth character of the account: 1 up to 201804, and from 201901 the letter X, stored as it
    // stands.
    const QString digito = m_trimestre > u"201804"_s ? u"X"_s : u"1"_s;
    auto q = TBalanceteDAL::Consulta(
        u"insert into "_s + novo_trimestre::CobertAssist +
            u" (id_operadora, id_trimestre, Tipo, Cobertura, Plano, id_conta, Descricao, TotalTT) "
            "values (:pid_operadora, :pid_trimestre, :ptipo, :pcobertura, :pplano, :pid_conta, "
            ":pdescricao, 0)"_s,
        m_operadora_ID,
        m_trimestre);
    // Reuses the one query for each line and sets all five parameters every time, so no value
    // stays from the line before.
    auto linha = [&](const QString &tipo,
                     const QString &cobertura,
                     const QString &plano,
                     const QString &conta,
                     const QString &descricao) {
        q->SetParam(u"ptipo"_s, tipo);
        q->SetParam(u"pcobertura"_s, cobertura);
        q->SetParam(u"pplano"_s, plano);
        q->SetParam(u"pid_conta"_s, conta);
        q->SetParam(u"pdescricao"_s, descricao);
        q->ExecSQL(u"criar a cobertura assistencial do trimestre"_s);
    };
    // Six lines per type and coverage, the plan by the code's last digit.
    auto grupo = [&](const QString &tipo, const QString &cobertura, int primeiroCodigo) {
        // In 202201 the group starting at 1101 gives 411X1101 for IFAL up to 411X1106 for PCEL; in
        // 201504 the same lines are 41111101 to 41111106.
        for (int i = 0; i < 6; ++i)
            linha(tipo,
                  cobertura,
                  QString::fromUtf16(planos[i].plano),
                  u"411"_s + digito + QString::number(primeiroCodigo + i),
                  QString::fromUtf16(planos[i].descricao));
    };
    grupo(u"H"_s, u"1"_s, 1101);
    // The account is written out with its X, which agrees with digito because both change at
    // 201901. Its code 1108 lies outside the group's 1101 to 1106.
    if (m_trimestre >= u"201901"_s)
        linha(u"H"_s, u"1"_s, u"CRAS"_s, u"411X1108"_s, u"Corresponsabilidade Assumida - Preço Pré"_s);
    if (m_trimestre < u"201601"_s) {
        grupo(u"H"_s, u"2"_s, 1201);
        grupo(u"O"_s, u"1"_s, 2101);
        grupo(u"O"_s, u"2"_s, 2201);
    }
}

// ---------------------------------------------------------------- other owners' structures

void TFOLTRACriaTrimestre::CriarContraprestacaoRepassar()
{
    // Adds the table's name to the failure, which Novo then reports as the message of the whole
    // creation.
    try {
        TCPRepassarDAL().CriarEstrutura(m_operadora_ID, m_trimestre);
    } catch (const std::exception &e) {
        throw EKVError(u"Ocorreu um erro ao tentar Criar a Estrutura da tabela CPRepassar\r\n\r\n"_s +
                       QString::fromUtf8(e.what()));
    }
}

void TFOLTRACriaTrimestre::CriarContraprestacaoReceber()
{
    // Only the four quarters of 2016 get this structure; in the others the step does nothing.
    if (m_trimestre < u"201601"_s || m_trimestre > u"201604"_s)
        return;
    TCPReceberDAL().CriarEstrutura(m_operadora_ID, m_trimestre);
}

void TFOLTRACriaTrimestre::CriarMovPESLValidacao()
{
    TMovPESLValidacaoDAL dal;
    // These settings are looked up by operator, not by quarter, so they are made once and a later
    // quarter keeps what is there. The operator is saved before its defaults are set.
    if (dal.OperadoraIDExists(m_operadora_ID))
        return;
    dal.SalvarOperadora(m_operadora_ID);
    dal.SetDefault(m_operadora_ID);
}

void TFOLTRACriaTrimestre::CriarQuadroAnalitico()
{
    if (m_trimestre < u"201701"_s)
        return;
    TQuadroAnaliticoDAL().CriarNovo(m_operadora_ID, m_trimestre);
}

void TFOLTRACriaTrimestre::CriarSegregacaoCorresp()
{
    // This step and those after it call services looked up by key, so the code here does not
    // depend on the classes behind them. Their exceptions end the creation like those of the steps
    // above.
    KVServiceRegistry::Get(PeriodsFinancialServices::SegregacaoCorrespCreateTemplate)(m_operadora_ID, m_trimestre);
}

void TFOLTRACriaTrimestre::CriarCPPeriodoCobertura()
{
    KVServiceRegistry::Get(PeriodsFinancialServices::CPPeriodoCoberturaCreateTrimestre)(m_operadora_ID, m_trimestre);
}

void TFOLTRACriaTrimestre::CriarTAP()
{
    KVServiceRegistry::Get(PeriodsFinancialServices::TAPCreateTrimestre)(m_operadora_ID, m_trimestre);
}

void TFOLTRACriaTrimestre::CriarCorresponsabilidadeCedida()
{
    KVServiceRegistry::Get(PeriodsFinancialServices::CorresponsabilidadeCedidaVerificarSeExisteAnoMes)(m_trimestre);
}

void TFOLTRACriaTrimestre::CriarModeloPadraoCapital()
{
    KVServiceRegistry::Get(PeriodsFinancialServices::ModeloPadraoCapitalCriarTrimestre)(m_operadora_ID, m_trimestre);
}

void TFOLTRACriaTrimestre::CriarSaldoPesl()
{
    // The step starts with 202201; for 202104 and earlier it does nothing.
    if (m_trimestre < u"202201"_s)
        return;
    KVServiceRegistry::Get(PeriodsFinancialServices::SaldoPeslCriarTemplate)(m_operadora_ID, m_trimestre);
}
