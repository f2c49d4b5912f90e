/*
 * Works out the region number from the states and municipalities of activity, builds report name
 * suffixes, binds operator and quarter to queries and updates balancete data of the operator.
 * Several functions take the current operator and quarter from the application variables, which
 * must be set beforehand. The region calculation first completes the caller's states from the
 * database, then tries its rules in a fixed order and stops at the first that fits. The report
 * preview is reached through the service registry, so its service must be registered before it is
 * used.
 */
#include "entities/model/foltra_lib.h"

#include "entities/model/entities_services.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/net/url_method.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_boolean.h"

#include <QSet>
#include <exception>

using namespace Qt::StringLiterals;

namespace TFOLTRALib {

namespace {

bool EMunicipioParaCalculoRegiao(const QString &ID_Municipio)
{
    // Codes are compared as exact text, so one with an extra digit or a space does not match.
    for (const TMunicipioRegiao &m : GetMunicipiosParaCalculoRegiao()) {
        if (m.ID_Municipio == ID_Municipio)
            return true;
    }
    return false;
}

// More than half of the state's municipalities (exact division).
bool coberta(const TUFRegiao &uf) { return 2 * qint64(uf.total_atuacao) > qint64(uf.total_municipio); }

bool umDe(const QString &uf, std::initializer_list<const char16_t *> ufs)
{
    for (const char16_t *u : ufs) {
        if (uf == QStringView(u))
            return true;
    }
    return false;
}

// The caller's states followed by every state of TB_UF it did not name, with no
// municipality of activity.
std::vector<TUFRegiao> completarUFs(const std::vector<TUFRegiao> &lista)
{
    std::vector<TUFRegiao> todas = lista;
    QSet<QString> presentes;
    for (const TUFRegiao &uf : lista)
        presentes.insert(uf.id_uf);
    // The left join keeps a state that has no municipalities, with a count of 0, so the number of
    // states stays complete.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select u.id_uf, count(m.id_municipio) from tb_uf u left join tb_municipio m on m.id_uf = u.id_uf "
        u"group by u.id_uf order by u.id_uf"_s);
    q->Open(u"ler as unidades federativas"_s);
    for (; !q->Eof(); q->Next()) {
        const QString uf = q->FieldValue(0).toString();
        // States are matched by exact id; one written differently from TB_UF would enter the list
        // a second time and raise the number of states. With 0 municipalities of activity, an
        // added state never counts as covered.
        if (!presentes.contains(uf))
            todas.emplace_back(uf, 0, q->FieldValue(1).toInt());
    }
    return todas;
}

QString var(const QString &name) { return TKVApplication::GetInstance()->GetVar(name).toString(); }

} // namespace

// Expects six digits, year and quarter without a separator: "202304" gives "2023T4". "2023/04"
// raises, because the two characters taken as the quarter would be "/0".
QString FormatarCompetenciaRelatorio(const QString &Trimestre)
{
    const QString numero = Trimestre.mid(4, 2);
    bool ok = false;
    const int trimestre = numero.toInt(&ok);
    if (!ok)
        throw EKVError(u"'"_s + numero + u"' não é um valor inteiro válido"_s);
    return Trimestre.mid(0, 4) + u'T' + QString::number(trimestre);
}

// Returns a region from 1 to 6, or 0 when no rule fits. Over the covered states, a counts all but
// DF, b those among the six named ones, and d all but SP and DF. c counts those outside RJ, MG,
// RS, PR and BA, leaving out DF. s adds up the municipalities of activity of all states, covered
// or not. The order of the tests below matters, since a later rule relies on the earlier ones
// having failed.
int CalcularRegiao(const std::vector<TUFRegiao> &ListaUF, const std::vector<TMunicipioRegiao> &ListMunicipio)
{
    const std::vector<TUFRegiao> ufs = completarUFs(ListaUF);
    const qint64 n = qint64(ufs.size());
    int a = 0, b = 0, c = 0, d = 0;
    qint64 s = 0;
    for (const TUFRegiao &uf : ufs) {
        const bool cob = coberta(uf);
        const QString &id = uf.id_uf;
        if (cob && id != u"DF"_s)
            ++a;
        if (cob && umDe(id, {u"SP", u"RJ", u"MG", u"RS", u"PR", u"BA"}))
            ++b;
        if (!umDe(id, {u"RJ", u"MG", u"RS", u"PR", u"BA"})) {
            if (cob && id != u"DF"_s)
                ++c;
            // SP has already been counted just above, so it weighs two: SP alone makes c 2 and
            // leads to region 2.
            if (cob && id == u"SP"_s)
                ++c;
        }
        if (cob && id != u"SP"_s && id != u"DF"_s)
            ++d;
        s += uf.total_atuacao;
    }
    // a leaves out DF, hence n - 1: with 27 states, the other 26 must all be covered.
    if (a == n - 1)
        return 1;
    if (b >= 3)
        return 1;
    if (c > 1)
        return 2;
    // RJ alone gives c = 0 and d = 1, so region 3.
    if (d == 1)
        return 3;
    // Some state is covered but no rule fits: RJ and MG give b = 2, c = 0 and d = 2, hence 0. Past
    // this point no state other than DF can be covered.
    if (a != 0)
        return 0;
    for (const TMunicipioRegiao &m : ListMunicipio) {
        if (EMunicipioParaCalculoRegiao(m.ID_Municipio))
            return 4;
    }
    // s comes from the totals of the states and not from ListMunicipio, so the two lists must
    // describe the same activity.
    if (s > 1)
        return 5;
    if (s == 1)
        return 6;
    return 0;
}

std::vector<TMunicipioRegiao> GetMunicipiosParaCalculoRegiao()
{
    std::vector<TMunicipioRegiao> lista;
    for (const char16_t *codigo : {u"355030", u"330455", u"310620", u"431490", u"410690", u"530010"})
        lista.emplace_back(QString::fromUtf16(codigo));
    return lista;
}

void AtribuirOperadoraPeriodo(TKVQuery &qry) { TZQLib::AtribuiOperadoraTrimestre(qry); }

// The query's SQL must be set already and name both parameters exactly this way.
void AtribuirOperadoraPeriodo(TKVQuery &qry, const QString &ID_Operadora, const QString &ID_trimestre)
{
    qry.SetParam(u"pid_operadora"_s, ID_Operadora);
    qry.SetParam(u"pid_trimestre"_s, ID_trimestre);
}

void ReportPreview(const TKVReportDocument &frxReport, const QString &FileName)
{
    KVServiceRegistry::Get(EntitiesServices::ReportPreview)(frxReport, FileName);
}

QString GetSufixoRelatorio()
{
    // Operator 123456 in quarter 202304 gives "_123456_2023T4".
    return u"_"_s + var(KVAppVars::IdOperadora) + u"_"_s + FormatarCompetenciaRelatorio(var(KVAppVars::IdTrimestre));
}

QString GetSufixoRelatorio(const QString &OperadoraID, const QString &Competencia)
{
    return u"_"_s + OperadoraID + u"_"_s + Competencia;
}

QString GetSufixoRelatorioMensal()
{
    // The variable joins six characters of operator and six of period: "123456202304" gives
    // "_123456_202304". The period is kept as it is, without the "T" form.
    const QString id = var(KVAppVars::CompetenciaMensalId);
    return GetSufixoRelatorio(id.mid(0, 6), id.mid(6, 6));
}

QString GetLegendaAceitaLancamento() { return u"Campos que recebem entrada de dados"_s; }

// Option "O" takes the municipality of the current operator and quarter, "S" the one stored in
// Opcao; another value, or no row, gives 0.
int RetornaMunicipioPadrao()
{
    QString opcao;
    int municipio = 0;
    {
        // The values are copied out so that this query ends with the block, before TOperadoraDAL
        // does its own lookup.
        TKVQueryPtr q = KVData::CreateQuery(u"select OpcaoMunicipio, MunicipioID from Opcao Where OpcaoID = 1"_s);
        q->Open(u"ler o município padrão"_s);
        if (q->Eof())
            return 0;
        opcao = q->FieldByName(u"OpcaoMunicipio"_s).toString();
        municipio = q->FieldByName(u"MunicipioID"_s).toInt();
    }
    if (opcao == u"O"_s)
        return TOperadoraDAL().GetMunicipioID(var(KVAppVars::IdOperadora), var(KVAppVars::IdTrimestre));
    if (opcao == u"S"_s)
        return municipio;
    return 0;
}

void AtualizarOrigemBalancete(const QString &ID_Operadora, const QString &ID_trimestre, const QString &Origem)
{
    // The digit comes from the application variable while the rest comes from the caller, so the
    // variable must belong to the same operator and quarter.
    TOperadoraDAL().SalvarOrigemEDigitoBalancete(ID_Operadora, ID_trimestre, Origem, var(KVAppVars::DigitoBalancete));
}

void AtualizarValidouBalancete(bool validou, const QString &ID_Operadora, const QString &ID_trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"update Operadora set ValidouBalancete = :pValidouBalancete where id_operadora = :pID_Operadora and id_trimestre = :pID_Trimestre"_s);
    q->SetParam(u"pValidouBalancete"_s, KVBoolean::ToString(validou));
    q->SetParam(u"pID_Operadora"_s, ID_Operadora);
    q->SetParam(u"pID_Trimestre"_s, ID_trimestre);
    q->ExecSQL(u"marcar a validação do balancete"_s);
}

QString GetURL(int URL)
{
    // Turns any standard exception into EKVError with the same message, so callers have one type
    // to handle.
    try {
        return TURLMethod().GetURL(URL);
    } catch (const std::exception &e) {
        throw EKVError(QString::fromUtf8(e.what()));
    }
}

QString GetSelectTributo()
{
    // A condition for a where clause, without parameters. It takes nine-character accounts by
    // prefix and then drops two of them: '216119011' passes through '216', while '216119012' is
    // excluded. id_conta is unqualified, so the query may have only one column of that name in
    // reach.
    return u"(Char_Length(id_conta) = 9) and (left(id_conta,4) = '2153' or left(id_conta,3) = '216' or left(id_conta,5) = '23532' or left(id_conta,3) = '236' or  left(id_conta,8) = '21111902' or left(id_conta,8) = '21112902' or left(id_conta,8) = '23111902' or left(id_conta,8) = '23112902' or left(id_conta,8) = '21111102' or  left(id_conta,8) = '21111202'  or left(id_conta,8) = '21112102'  or left(id_conta,8) = '21112202'  or left(id_conta,8) = '23111102'  or left(id_conta,8) = '23111202'  or left(id_conta,8) = '23112102'  or left(id_conta,8) = '23112202') and (id_conta <> '216119012' and id_conta <> '216119022')"_s;
}

} // namespace TFOLTRALib
