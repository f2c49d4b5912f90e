/*
 * Reads, writes, repairs and copies the monthly PESL movement and compares it with the trial
 * balance. The movement lives in two tables, one for the 2016 layout and one for the layout from
 * 2017 on; TabelaDoAno chooses between them and TMovPESLInclusao adds rows to either.
 * ValidarListaDeTrimestre drives the checks: the business-rule methods sum the movement through
 * the data-access class, take the balances from TBalanceteDAL and let comparar word the finding.
 * Most queries take the operator and quarter from QuadroValor, so those must be set beforehand;
 * the repair and the copy work on the operators given or found instead.
 */
#include "periods/pesl/mov_pesl_lancamento_entity.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "periods/balance/balancete_entity.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"

#include <QSet>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Caps the month lists at three years, however old the operator's registration is.
constexpr int kMaximoDeMeses = 36;
// Lines of a complete month of the 2016 layout: codes 0 and 29 to 79.
constexpr int kLinhasDoMes = 52;

const QString kQuebra = u"\r\n"_s;

// The year of the current quarter, not of the calendar: for 201802 it is 2018.
QString anoAtual() { return QuadroValor::TrimestreAtual().left(4); }

// The month of the date, moved to the first month of its quarter when that quarter is the current one.
QString mesInicial(QDate data)
{
    // An operator without a usable registration date is treated as registered today.
    if (!data.isValid())
        data = QDate::currentDate();
    const QString mes = TCompetenciaMensal::DataParaCompetencia(data, false);
    const QString trimestre = TCompetenciaMensal::ConverterParaTrimestral(mes);
    return trimestre == QuadroValor::TrimestreAtual() ? QuadroValor::MesesDoTrimestre(trimestre).constLast() : mes;
}

// Lists the months newest first, walking back from the final month. Text comparison orders them
// correctly because YYYYMM has a fixed width. With a final month of 201806 and inicial 201804 the
// list is 201806, 201805, 201804; when inicial is later than the final month it stays empty.
void mesesDesde(const QString &inicial, QStringList &sl)
{
    sl.clear();
    for (QString mes = TMovPESLLancamentoDAL().GetCompetenciaMensalFinal();
         mes >= inicial && sl.size() < kMaximoDeMeses;
         mes = TCompetenciaMensal::GetAnterior(mes))
        sl << mes;
}

// The identifiers of the 2016 layout that the 2017 table does not keep.
const QSet<QString> &foraDoLayout2017()
{
    // CopiarDadosParaMovIndenizavel skips these lines. The comparison is exact, so an entry has to
    // match the stored identifier character by character.
    static const QSet<QString> identificadores = {
        u"SI_MES"_s,
        u"TT_PAGO_AVISADO_MES"_s,
        u"TT_PAGO_AVISADO_MES_1"_s,
        u"TT_PAGO_AVISADO_MES_2"_s,
        u"TT_PAGO_AVISADO_MES_3"_s,
        u"SF_PSL_POS-PAGAMENTO"_s,
        u"SL_PSL"_s,
        u"TT_OCORRIDO_AVISADO_PAGO_MES"_s,
        u"TT_GLOSA_MES"_s,
    };
    return identificadores;
}

// Binds the three parameters that name one line of the current operator, so the statement passed
// in must use exactly these names. The query is returned unexecuted, which lets Salvar bind its
// value before running it.
TKVQueryPtr linhaDoMes(const QString &sql, const QString &AnoMes, const QString &Identificador)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"pID_Operadora"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pAnoMes"_s, AnoMes);
    q->SetParam(u"pIdentificador"_s, Identificador);
    return q;
}

// ---- checks against the trial balance

TKVCurrency movimentoDoTrimestre(const QString &trimestre, int codigoIni, int codigoFim)
{
    // GetTotalAnoMes takes the table from the year of the current quarter, so all three months are
    // read from the same table, whatever quarter is asked for.
    TMovPESLLancamentoDAL dal;
    TKVCurrency total;
    for (const QString &mes : QuadroValor::MesesDoTrimestre(trimestre))
        total += dal.GetTotalAnoMes(mes, codigoIni, codigoFim);
    return total;
}

// Final minus opening balance of the quarter over the classified accounts of those types.
TKVCurrency
movimentoDasContas(const TMovPESLParametrizacaoModel &model, const QStringList &segmentacoes, const QString &trimestre)
{
    QStringList contas;
    TBalanceteBLL classificacao;
    for (const QString &segmentacao : segmentacoes)
        classificacao.GetListaContasMHeOD(contas, model, segmentacao, trimestre);
    return TBalanceteDAL().GetSFMenosSI(contas, trimestre, false);
}

// Returns true when both amounts are equal; no tolerance is applied, so 150.00 against 149.99 is a
// finding. MsgErro is written only on a divergence, which is why the callers clear it first:
// otherwise the text of an earlier check would survive an agreement.
bool comparar(const TKVCurrency &pesl, const TKVCurrency &balancete, const QString &achado, QString &MsgErro)
{
    if (pesl == balancete)
        return true;
    MsgErro = achado + kQuebra + kQuebra + u"Movimentação PESL: "_s + pesl.ToString(2, true) + u"      "_s +
              u"Movimentação Balancete: "_s + balancete.ToString(2, true);
    return false;
}

// The finding of a quarterly check: its beginning, the quarter and what diverges.
QString divergenciaTrimestral(const QString &inicio, const QString &trimestre, const QString &espaco)
{
    return inicio + TCompetenciaTrimestral::IncluirBarra(trimestre) + kQuebra +
           u"estão divergentes da movimentação "_s + u"trimestral das"_s + espaco +
           u"contas do balancete (Saldo Final menos Saldo Inicial)"_s;
}

// A quarterly check: the movement of a range of codes over the three months against the
// final minus opening balance of the classified accounts of some types.
struct TChecagemTrimestral {
    // Both ends of the range are included: 33 to 46 covers fourteen codes.
    int codigoIni;
    int codigoFim;
    QStringList segmentacoes;
    // What stands between "das" and "contas" in the finding.
    QString espaco;
    // The finding's beginning, before the quarter.
    QString inicio;
};

// The quarterly checks, one a row. The finding of the other recoveries with
// co-participation keeps its two spaces before "+".
// clang-format off
//                                            codes   segmentations        between  the finding's beginning
const TChecagemTrimestral kNovosAvisos       {33, 46, {u"E"_s},            u"  "_s, u"O total da soma dos novos avisos de eventos reconhecidos (33 - 46) nos meses do trimestre "_s};
const TChecagemTrimestral kBaixaPorGlosa     {47, 60, {u"G"_s},            u" "_s,  u"O total da soma de baixas por glosa de eventos reconhecidos (47 - 60) nos meses do trimestre "_s};
// The range stops at 78 because code 79 is PEONA, which ValidarPeona compares on its own against a
// final balance.
const TChecagemTrimestral kOutrasRecEventos  {65, 78, {u"OTR"_s},          u" "_s,  u"O total da soma de outras recuperações de eventos (65 - 78) reconhecidos nos meses do trimestre "_s};
// Sums the same codes as the row above; only the balance side changes, with the CO accounts
// joining the OTR ones.
const TChecagemTrimestral kOutrasRecEventosCo{65, 78, {u"OTR"_s, u"CO"_s}, u" "_s,  u"O total da soma de outras recuperações de eventos  + Coparticipação (65 - 78) reconhecidos nos meses do trimestre "_s};
// clang-format on

bool checarTrimestre(const QString &competencia,
                     QString &MsgErro,
                     const TMovPESLParametrizacaoModel &model,
                     const TChecagemTrimestral &checagem)
{
    // Cleared before comparing, since comparar leaves the text alone when the amounts agree. The
    // quarter then loses its slash, because the queries and conversions below work on the plain
    // YYYYQQ form.
    MsgErro.clear();
    const QString trimestre = TZQCompetenciaBase::ExcluirBarra(competencia);
    return comparar(movimentoDoTrimestre(trimestre, checagem.codigoIni, checagem.codigoFim),
                    movimentoDasContas(model, checagem.segmentacoes, trimestre),
                    divergenciaTrimestral(checagem.inicio, trimestre, checagem.espaco),
                    MsgErro);
}

QString entreAspas(const QString &texto) { return u"\""_s + texto + u"\""_s; }

} // namespace

TMovPESLInclusao::TMovPESLInclusao(const QString &tabela)
{
    // A table name cannot be a bound parameter and goes into the statement as text, so just the
    // two known tables are accepted. Each one's key column must be the table's name followed by
    // ID, as the statement below builds it.
    if (tabela != TMovPESLLancamentoDAL::TabelaLayout2016 && tabela != TMovPESLLancamentoDAL::TabelaLayout2017)
        throw EKVError(u"A tabela \"%1\" não guarda a movimentação PESL."_s.arg(tabela));
    m_ins = KVData::CreateQuery(u"insert into "_s + tabela + u" ("_s + tabela +
                                u"ID, ID_Operadora, AnoMes, Identificador, Valor)"_s
                                u" values (:pID, :pID_Operadora, :pAnoMes, :pIdentificador, :pValor)"_s);
}

// Reuses the statement prepared by the constructor and binds all five parameters again, so nothing
// carries over from the previous row. The caller supplies the key and must keep it unique; the
// callers here take GetNextId once and count on from it.
void TMovPESLInclusao::Incluir(
    qint64 id, const QString &operadora, const QString &anoMes, const QString &identificador, const QVariant &valor)
{
    m_ins->SetParam(u"pID"_s, id);
    m_ins->SetParam(u"pID_Operadora"_s, operadora);
    m_ins->SetParam(u"pAnoMes"_s, anoMes);
    m_ins->SetParam(u"pIdentificador"_s, identificador);
    m_ins->SetParam(u"pValor"_s, valor);
    m_ins->ExecSQL(
        u"incluir a linha %1 do mês %2 da movimentação PESL da operadora %3"_s.arg(identificador, anoMes, operadora));
}

// Only the exact text 2016 selects the 2016 table; every other year, earlier ones included, gives
// the 2017 table.
QString TMovPESLLancamentoDAL::TabelaDoAno(const QString &ano)
{
    return ano == u"2016" ? TabelaLayout2016 : TabelaLayout2017;
}

QString TMovPESLLancamentoDAL::GetCompetenciaMensalInicial() { return mesInicial(TOperadoraDAL().GetDataRegistro()); }

QString TMovPESLLancamentoDAL::GetCompetenciaMensalInicialCorrespCedida()
{
    return mesInicial(TOperadoraDAL().GetDataRegistroCorrespCedida());
}

QString TMovPESLLancamentoDAL::GetCompetenciaMensalFinal()
{
    return TCompetenciaTrimestral::ConverterParaMensal(QuadroValor::TrimestreAtual());
}

void TMovPESLLancamentoDAL::GetSLAnoMes(QStringList &sl) { mesesDesde(GetCompetenciaMensalInicial(), sl); }

void TMovPESLLancamentoDAL::GetSLAnoMesCorrespCedida(QStringList &sl)
{
    mesesDesde(GetCompetenciaMensalInicialCorrespCedida(), sl);
}

// Counts the list that GetSLAnoMes builds, so the result lies between 0 and 36 and follows the
// same limits.
int TMovPESLLancamentoDAL::GetQtdMes()
{
    QStringList sl;
    GetSLAnoMes(sl);
    return static_cast<int>(sl.size());
}

int TMovPESLLancamentoDAL::GetQtdMesCorrespCedida()
{
    QStringList sl;
    GetSLAnoMesCorrespCedida(sl);
    return static_cast<int>(sl.size());
}

// Replaces the contents of sl with the codes of the current year's layout. For 2016 these are code
// 0 and 29 to 79, 1 + 51 = 52 codes, the number kLinhasDoMes expects of a complete month. For
// other years they are 33 to 60 and 65 to 79, 28 + 15 = 43 codes.
void TMovPESLLancamentoDAL::GetSLCodigos(QStringList &sl)
{
    sl.clear();
    const auto faixa = [&sl](int de, int ate) {
        for (int codigo = de; codigo <= ate; ++codigo)
            sl << QString::number(codigo);
    };
    if (anoAtual() == u"2016") {
        sl << u"0"_s;
        faixa(29, 79);
    } else {
        faixa(33, 60);
        faixa(65, 79);
    }
}

// Appends to slAnoMes without clearing it, so a caller that wants a fresh list must empty it
// first. A blank trimestre means the current quarter and a blank AnoMesIni the operator's initial
// month; both limits are inclusive. The year of trimestre decides which table is read.
void TMovPESLLancamentoDAL::GetListaAnoMesTrimestral(const QString &anoMesFim,
                                                     QStringList &slAnoMes,
                                                     const QString &AnoMesIni,
                                                     const QString &trimestre)
{
    const QString ano = (KVString::Trim(trimestre).isEmpty() ? QuadroValor::TrimestreAtual()
                                                             : TZQCompetenciaBase::ExcluirBarra(trimestre))
                            .left(4);
    const QString inicial = KVString::Trim(AnoMesIni).isEmpty() ? GetCompetenciaMensalInicial() : AnoMesIni;
    TKVQueryPtr q = KVData::CreateQuery(u"select distinct AnoMes from "_s + TabelaDoAno(ano) +
                                        u" where ID_Operadora = :pID_Operadora and AnoMes <= :pAnoMesFim"_s
                                        u" and AnoMes >= :pAnoMesIni order by AnoMes"_s);
    q->SetParam(u"pID_Operadora"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pAnoMesFim"_s, anoMesFim);
    q->SetParam(u"pAnoMesIni"_s, inicial);
    q->Open(u"ler os meses com movimentação PESL"_s);
    for (; !q->Eof(); q->Next()) {
        const QString mes = q->FieldValue(0).toString();
        // Only the last month of a quarter adds an entry, so each quarter appears once: of 201804,
        // 201805 and 201806 just the last is converted. A quarter with no rows in its last month
        // is left out, even when its first two months have some.
        if (QStringList{u"03"_s, u"06"_s, u"09"_s, u"12"_s}.contains(mes.mid(4, 2)))
            slAnoMes << TCompetenciaMensal::ConverterParaTrimestral(mes);
    }
}

// The codes stand in the catalogue MovimentacaoDIOPS, not in the movement, hence the join. The
// catalogue repeats an identifier for each year, so without the filter on t2.Ano one value would
// be added several times. Table and catalogue year both come from the current quarter rather than
// from AnoMes.
TKVCurrency TMovPESLLancamentoDAL::GetTotalAnoMes(const QString &AnoMes, int CodigoIni, int CodigoFim)
{
    const QString ano = anoAtual();
    TKVQueryPtr q = KVData::CreateQuery(
        u"select sum(t1.valor) as total from "_s + TabelaDoAno(ano) +
        u" t1 inner join MovimentacaoDIOPS t2 on t2.Identificador = t1.Identificador"_s
        u" where t1.ID_Operadora = :pID_Operadora and t1.AnoMes = :pAnoMes and t2.Ano = :pAno"_s
        u" and t2.Codigo >= :pCodigoIni and t2.Codigo <= :pCodigoFim"_s);
    q->SetParam(u"pID_Operadora"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pAnoMes"_s, AnoMes);
    q->SetParam(u"pAno"_s, ano);
    q->SetParam(u"pCodigoIni"_s, CodigoIni);
    q->SetParam(u"pCodigoFim"_s, CodigoFim);
    q->Open(u"somar a movimentação PESL do mês %1"_s.arg(AnoMes));
    // A sum without grouping returns one row even when nothing matches, with null as its total, so
    // the field is read without testing Eof.
    return QuadroValor::FromField(q->FieldByName(u"total"_s));
}

// Reads the 2016 table whatever the year. A missing line gives a default TKVCurrency, not an
// error, so the caller cannot tell it from a line that holds that same amount.
TKVCurrency TMovPESLLancamentoDAL::GetValor(const QString &AnoMes, const QString &Identificador)
{
    TKVQueryPtr q = linhaDoMes(u"select Valor from MovPESLLancamento where ID_Operadora = :pID_Operadora"_s
                               u" and AnoMes = :pAnoMes and Identificador = :pIdentificador"_s,
                               AnoMes,
                               Identificador);
    q->Open(u"ler o valor da movimentação PESL"_s);
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
}

// Updates a line of the 2016 table and never creates one; the value is stored with two decimals.
void TMovPESLLancamentoDAL::Salvar(const QString &AnoMes, const QString &Identificador, const TKVCurrency &Valor)
{
    TKVQueryPtr q = linhaDoMes(u"update MovPESLLancamento set Valor = :pValor where ID_Operadora = :pID_Operadora"_s
                               u" and AnoMes = :pAnoMes and Identificador = :pIdentificador"_s,
                               AnoMes,
                               Identificador);
    q->SetParam(u"pValor"_s, Valor.ToDecimalText(2));
    q->ExecSQL(u"gravar o valor da movimentação PESL"_s);
    // An update that matches no row succeeds in SQL, so without this test the value would be lost
    // silently.
    if (q->RowsAffected() == 0)
        throw EKVError(
            u"A movimentação PESL do mês %1 não tem a linha %2; o valor não foi gravado."_s.arg(AnoMes, Identificador));
}

// Finds the months by counting rows, for all operators: one with 50 rows is below 52 and goes to
// RecriarEstrutura. A month without rows forms no group and is therefore not found. The outer
// transaction spans all the repairs.
void TMovPESLLancamentoDAL::VerificarEstruturaTodosAnosMes()
{
    TKVTransaction tx;
    TKVQueryPtr q = KVData::CreateQuery(u"select ID_Operadora, AnoMes from MovPESLLancamento"_s
                                        u" group by ID_Operadora, AnoMes having count(*) < :pLinhas"_s);
    q->SetParam(u"pLinhas"_s, kLinhasDoMes);
    q->Open(u"procurar os meses incompletos da movimentação PESL"_s);
    QList<QPair<QString, QString>> incompletos;
    for (; !q->Eof(); q->Next())
        incompletos.append({q->FieldValue(0).toString(), q->FieldValue(1).toString()});
    // The pairs are held in memory and the query is released before RecriarEstrutura starts
    // inserting into the table it was reading.
    q.reset();
    for (const auto &[operadora, mes] : std::as_const(incompletos))
        RecriarEstrutura(operadora, mes);
    tx.Commit();
}

// Adds the lines a month lacks and leaves the present ones, with their values, untouched. New
// lines are inserted without a value, so running this on a complete month changes nothing.
void TMovPESLLancamentoDAL::RecriarEstrutura(const QString &OperadoraID, const QString &AnoMes)
{
    TKVTransaction tx;
    QSet<QString> presentes;
    {
        TKVQueryPtr q = KVData::CreateQuery(u"select Identificador from MovPESLLancamento"_s
                                            u" where ID_Operadora = :pID_Operadora and AnoMes = :pAnoMes"_s);
        q->SetParam(u"pID_Operadora"_s, OperadoraID);
        q->SetParam(u"pAnoMes"_s, AnoMes);
        q->Open(u"ler as linhas do mês %1 da movimentação PESL"_s.arg(AnoMes));
        for (; !q->Eof(); q->Next())
            presentes.insert(q->FieldValue(0).toString());
    }
    TKVQueryPtr catalogo = KVData::CreateQuery(
        u"select Identificador from MovimentacaoDIOPS where (codigo = 0 or (codigo>28 and codigo <80)) order by codigo"_s,
        true,
        u"ler os identificadores da movimentação PESL"_s);
    TMovPESLInclusao inclusao(TabelaLayout2016);
    // Asked for once and then counted up locally: if it gives 101 and three lines are missing,
    // they get 101, 102 and 103. This needs nobody else to insert into the table meanwhile.
    qint64 id = KVData::GetNextId(TabelaLayout2016, u"MovPESLLancamentoID"_s);
    // The catalogue repeats each identifier once per year; each is added once.
    for (; !catalogo->Eof(); catalogo->Next()) {
        const QString identificador = catalogo->FieldValue(0).toString();
        if (presentes.contains(identificador))
            continue;
        inclusao.Incluir(id++, OperadoraID, AnoMes, identificador);
        presentes.insert(identificador);
    }
    tx.Commit();
}

// A blank operator copies the movement of all operators. Lines already in the destination keep
// their value, so the copy can be repeated and adds only what is still missing.
void TMovPESLLancamentoDAL::CopiarDadosParaMovIndenizavel(const QString &ID_Operadora)
{
    try {
        TKVTransaction tx;
        const bool todas = KVString::Trim(ID_Operadora).isEmpty();
        TKVQueryPtr origem = KVData::CreateQuery(
            u"select ID_Operadora, AnoMes, Identificador, Valor from MovPESLLancamento"_s +
            (todas ? QString() : u" where ID_Operadora = :pID_Operadora"_s) + u" order by MovPESLLancamentoID"_s);
        if (!todas)
            origem->SetParam(u"pID_Operadora"_s, ID_Operadora);
        origem->Open(u"ler a movimentação PESL"_s);
        // One query serves all the rows: it is bound again, opened and closed on each turn. It
        // also sees the rows inserted earlier in this run, so a line repeated in the source is
        // copied once.
        TKVQueryPtr existe = KVData::CreateQuery(
            u"select count(*) from MovEventoIndenizavel where ID_OPERADORA = :pID_Operadora"_s
            u" and ANOMES = :pAnoMes and IDENTIFICADOR = :pIdentificador"_s);
        TMovPESLInclusao inclusao(TabelaLayout2017);
        qint64 id = KVData::GetNextId(TabelaLayout2017, u"MOVEVENTOINDENIZAVELID"_s);
        for (; !origem->Eof(); origem->Next()) {
            const QString operadora = origem->FieldValue(0).toString();
            const QString mes = origem->FieldValue(1).toString();
            const QString identificador = origem->FieldValue(2).toString();
            if (foraDoLayout2017().contains(identificador))
                continue;
            existe->SetParam(u"pID_Operadora"_s, operadora);
            existe->SetParam(u"pAnoMes"_s, mes);
            existe->SetParam(u"pIdentificador"_s, identificador);
            existe->Open(u"procurar a linha %1 de %2 em MovEventoIndenizavel"_s.arg(identificador, mes));
            const bool presente = existe->FieldValue(0).toInt() > 0;
            existe->Close();
            if (presente)
                continue;
            // The value goes over as read, without a conversion through TKVCurrency.
            inclusao.Incluir(id++, operadora, mes, identificador, origem->FieldValue(3));
        }
        tx.Commit();
    } catch (const EKVError &e) {
        // The transaction belongs to the try block, so it is already destroyed when the message is
        // built. Only EKVError is reworded; other exceptions pass through unchanged.
        throw EKVError(u"A movimentação PESL não foi copiada para a movimentação de eventos indenizáveis;"_s
                       u" nada foi gravado."_s +
                       kQuebra + kQuebra + e.message());
    }
}

// Adds its findings to Alertlist without clearing it. An empty list of quarters returns before the
// parameters are loaded.
void TMovPESLLancamentoDAL::ValidarListaDeTrimestre(TKVAlertList &Alertlist, const QStringList &slTrimestre)
{
    if (slTrimestre.isEmpty())
        return;
    TMovPESLParametrizacaoModel model;
    model.CarregarDados();
    // Set after CarregarDados, so this value stands whatever was loaded.
    model.Modalidade = u"PRE"_s;
    const QString atual = QuadroValor::TrimestreAtual();
    const QString movimento = atual < u"201701" ? u"Movimentação PESL"_s : u"Mov. Eventos Indenizáveis"_s;
    TMovPESLLancamentoBLL bll;
    for (const QString &item : slTrimestre) {
        const QString trimestre = TZQCompetenciaBase::ExcluirBarra(item);
        // The listed quarter decides the severity: a divergence is a warning for 201603 and an
        // error from 201604 on. The final-balance check takes this severity too, although it looks
        // at the current quarter.
        const TAlertType tipo = trimestre < u"201604" ? TAlertType::atWarning : TAlertType::atError;
        // The text is taken by reference because the check that fills it is evaluated in the same
        // argument list. A parameter by value could be copied before the check had written its
        // message.
        const auto registrar = [&](bool concorda, const QString &achado) {
            if (!concorda)
                Alertlist.AddAlert(std::make_unique<TKVAlert>(tipo, achado, movimento));
            KVEnvironment::GCCollector();
        };
        // Shared by the five checks of a quarter, each of which clears it before comparing.
        QString achado;
        registrar(bll.ValidarNovosAvisos(trimestre, achado, model), achado);
        registrar(bll.ValidarBaixaPorGlosa(trimestre, achado, model), achado);
        registrar(bll.ValidarOutrasRecEventos(trimestre, achado, model), achado);
        registrar(bll.ValidarPeona(trimestre, achado), achado);
        // Made for the current quarter at every listed quarter, as the filing's rule has it.
        registrar(bll.ValidarSaldoFinal(atual, achado), achado);
    }
}

// ---------------------------------------------------------------- TMovPESLLancamentoBLL

bool TMovPESLLancamentoBLL::ValidarNovosAvisos(const QString &Competencia,
                                               QString &MsgErro,
                                               const TMovPESLParametrizacaoModel &MovPESLParametrizacaoModel)
{
    return checarTrimestre(Competencia, MsgErro, MovPESLParametrizacaoModel, kNovosAvisos);
}

bool TMovPESLLancamentoBLL::ValidarBaixaPorGlosa(const QString &Competencia,
                                                 QString &MsgErro,
                                                 const TMovPESLParametrizacaoModel &MovPESLParametrizacaoModel)
{
    return checarTrimestre(Competencia, MsgErro, MovPESLParametrizacaoModel, kBaixaPorGlosa);
}

// OutrasRecCop decides whether the co-participation accounts enter the balance side; the codes
// summed stay 65 to 78 either way.
bool TMovPESLLancamentoBLL::ValidarOutrasRecEventos(const QString &Competencia,
                                                    QString &MsgErro,
                                                    const TMovPESLParametrizacaoModel &MovPESLParametrizacaoModel)
{
    return checarTrimestre(Competencia,
                           MsgErro,
                           MovPESLParametrizacaoModel,
                           MovPESLParametrizacaoModel.OutrasRecCop ? kOutrasRecEventosCo : kOutrasRecEventos);
}

// Compares a position, not a movement: code 79 of the single month the quarter converts to,
// against the final balance of the PEONA accounts. The account numbers change with 2019, so 201804
// uses 211119041 and its companions, while 201901 uses 211111041 and its companions.
bool TMovPESLLancamentoBLL::ValidarPeona(const QString &Competencia, QString &MsgErro)
{
    MsgErro.clear();
    const QString trimestre = TZQCompetenciaBase::ExcluirBarra(Competencia);
    const QString mes = TCompetenciaTrimestral::ConverterParaMensal(trimestre);
    const QStringList contas = trimestre.left(4) < u"2019"
                                   ? QStringList{u"211119041"_s, u"211129041"_s, u"231119041"_s, u"231129041"_s}
                                   : QStringList{u"211111041"_s, u"211121041"_s, u"231111041"_s, u"231121041"_s};
    return comparar(TMovPESLLancamentoDAL().GetTotalAnoMes(mes, 79, 79),
                    TBalanceteDAL().GetSFConta(contas, trimestre),
                    u"O total da soma de PEONA (79) no mês de "_s +
                        entreAspas(TCompetenciaMensal::GetAnoENomeMes(mes)) +
                        u" está divergente do saldo final de PEONA das contas do balancete"_s,
                    MsgErro);
}

// Compares code 62 with the final balance of four accounts, for quarters before 2017 only. From
// 201701 on it agrees at once with an empty message; code 62 is not among the codes GetSLCodigos
// lists for those years. ValidarListaDeTrimestre calls it once per listed quarter, so one
// divergence with three quarters listed adds three alerts.
bool TMovPESLLancamentoBLL::ValidarSaldoFinal(const QString &Competencia, QString &MsgErro)
{
    MsgErro.clear();
    const QString trimestre = TZQCompetenciaBase::ExcluirBarra(Competencia);
    if (trimestre >= u"201701")
        return true;
    const QString mes = TCompetenciaTrimestral::ConverterParaMensal(trimestre);
    return comparar(TMovPESLLancamentoDAL().GetTotalAnoMes(mes, 62, 62),
                    TBalanceteDAL().GetSFConta({u"21111903"_s, u"21112903"_s, u"23111903"_s, u"23112903"_s}, trimestre),
                    u"O total do "_s + entreAspas(u"Saldo Final PESL (62) - Pós e Pré "_s) + u" no mês de "_s +
                        entreAspas(TCompetenciaMensal::GetAnoENomeMes(mes)) +
                        u" está divergente do saldo final das contas do balancete e PESL Outros Prestadores de"_s
                        u" Serviços Assistenciais"_s,
                    MsgErro);
}
