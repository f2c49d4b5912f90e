/*
 * Computes check digits, builds and splits period ids, and copies application variables into query
 * parameters or a TOPCP record. The current operator and quarter are read from the TKVApplication
 * instance at the moment of the call, not kept here. RegistroANSComDV alone computes the
 * registration digit; the digit and validation functions work on its result. ConfigurarFiltroGrid
 * stands apart and parses a grid filter's text into field and value pairs.
 */
#include "framework/data/zq_lib.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_query.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_strings.h"

#include <QRegularExpression>

// Joined without separators or padding, so LoadFromOperadoraCompetenciaID can split it back only
// when the parts are 6, 6 and 1 characters long: "123455", "202301" and "T" give "123455202301T".
void TOPCP::ConstruirOperadoraCompetenciaID() { OperadoraCompetenciaID = OperadoraID + Competencia + TipoCompetencia; }

void TOPCP::LoadFromOperadoraCompetenciaID(const QString &operadoraCompetenciaID)
{
    OperadoraCompetenciaID = operadoraCompetenciaID;
    OperadoraID = operadoraCompetenciaID.mid(0, 6);
    Competencia = operadoraCompetenciaID.mid(6, 6);
    TipoCompetencia = operadoraCompetenciaID.mid(12, 1);
}

namespace TZQLib {

QString RegistroANSComDV(const QString &registroANS)
{
    QString base = KVString::Trim(registroANS.left(5));
    bool digits = !base.isEmpty();
    for (const QChar c : base)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        base = QStringLiteral("0");
    base = base.rightJustified(5, u'0');
    // The weights run 6, 5, 4, 3, 2. For "12345" the sum is 6 + 10 + 12 + 12 + 10 = 50, 50 % 11 =
    // 6 and the digit is 11 - 6 = 5, giving "123455". Remainders 0 and 1 would give 11 and 10,
    // which are not one digit, so they become 1 and 0.
    int sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += (6 - i) * (base[i].unicode() - u'0');
    const int r = sum % 11;
    const int dv = r == 0 ? 1 : (r == 1 ? 0 : 11 - r);
    return base + QString::number(dv);
}

QString DVRegistroANS(const QString &registroANS) { return RegistroANSComDV(registroANS).mid(5, 1); }

bool RegistroANSValidar(const QString &registroANS)
{
    return KVString::Equals(registroANS, RegistroANSComDV(registroANS.left(5)));
}

qint64 GetMunicipioDigitoVerificador(qint64 municipioID)
{
    if (municipioID == 0)
        return 0;
    const QString code = QString::number(municipioID);
    if (code.length() <= 5)
        return municipioID;
    const QString first6 = code.left(6);
    static const char *const exceptions[] = {
        "2201919", "2202251", "2201988", "2611533", "3117836", "3152131", "4305871", "5203939", "5203962"};
    // The listed codes do not follow the formula, so they are looked up first by six digits:
    // 220191 gives 2201919, where the sum 19 would give digit 1.
    for (const char *e : exceptions) {
        if (QLatin1String(e).left(6) == first6)
            return QString::fromLatin1(e).toLongLong();
    }
    static const int weights[] = {1, 2, 1, 2, 1, 2};
    int sum = 0;
    // A product of two digits adds its digits: for 355030 the terms are 3, 1 (from 10), 5, 0, 3,
    // 0, the sum is 12 and the digit 10 - 2 = 8, giving 3550308. A seventh digit passed in is
    // ignored and computed anew.
    for (int i = 0; i < 6; ++i) {
        const int p = (first6[i].unicode() - u'0') * weights[i];
        sum += p < 10 ? p : (p / 10 + p % 10);
    }
    const int dv = sum % 10 == 0 ? 0 : 10 - sum % 10;
    return QString(first6 + QString::number(dv)).toLongLong();
}

void AtribuiOperadoraTrimestre(TKVQuery &qry)
{
    TKVApplication *app = TKVApplication::GetInstance();
    AtribuiOperadoraTrimestre(
        qry, app->GetVar(KVAppVars::IdOperadora).toString(), app->GetVar(KVAppVars::IdTrimestre).toString());
}

void AtribuiOperadoraTrimestre(TKVQuery &qry, const QString &operadora, const QString &trimestre)
{
    qry.SetParam(QStringLiteral("pid_operadora"), operadora);
    qry.SetParam(QStringLiteral("pid_trimestre"), trimestre);
}

namespace {
// Integer division groups the months: May gives (5 - 1) / 3 + 1 = 2, so "02".
QString quarterOf(const QDate &d) { return QStringLiteral("0%1").arg((d.month() - 1) / 3 + 1); }
} // namespace

QString RetornarTrimestre(const QDate &data) { return QString::number(data.year()) + quarterOf(data); }

QString DataParaCompetenciaTrimestral(const QDate &data)
{
    return QString::number(data.year()).rightJustified(4, u'0') + quarterOf(data);
}

QString DDMMAAAA(const QString &dataUSA)
{
    return dataUSA.mid(8, 2) + u'/' + dataUSA.mid(5, 2) + u'/' + dataUSA.mid(0, 4);
}

// Leaves TipoCompetencia, Lote and the combined id as they were; set TipoCompetencia before
// calling ConstruirOperadoraCompetenciaID.
void GetOPCPProjetoAtual(TOPCP &opcp)
{
    TKVApplication *app = TKVApplication::GetInstance();
    opcp.OperadoraID = app->GetVar(KVAppVars::IdOperadora).toString();
    opcp.Competencia = app->GetVar(KVAppVars::IdTrimestre).toString();
    opcp.RazaoSocial = app->GetVar(KVAppVars::NomeOperadora).toString();
    opcp.CNPJ = app->GetVar(KVAppVars::CnpjOperadora).toString();
}

TZQAppKey GetAppkey(const QString &projectKey)
{
    QString own = TKVApplication::GetInstance()->ProductKey();
    if (KVString::Trim(own).isEmpty())
        own = TZQAppInfo(TZQAppKey::Foltra).AppKeySTR();
    const QString key = KVString::Trim(projectKey).isEmpty() ? own : projectKey;
    return KVString::Equals(key, own) ? TZQAppKey::Foltra : TZQAppKey::Nenhum;
}

QString GetCNPJ() { return KVNetSettings::Value(CNPJSetting); }

TZQFiltroGrid ConfigurarFiltroGrid(const QString &filterText, const QString &rootOperator)
{
    TZQFiltroGrid result;
    result.Operador = rootOperator;
    if (!filterText.contains(QStringLiteral("LIKE")))
        return result;
    QString text = filterText;
    text.remove(QLatin1Char('('));
    text.replace(QLatin1Char(')'), QLatin1Char('|'));
    text.replace(QStringLiteral("LIKE"), QStringLiteral("="), Qt::CaseInsensitive);
    static const QRegularExpression leadingOperator(QStringLiteral("^(AND|OR)\\s+"),
                                                    QRegularExpression::CaseInsensitiveOption);
    // "(Nome LIKE 'ana') AND (UF LIKE 'S%')" is by now "Nome = 'ana'| AND UF = 'S%'|". It gives
    // Nome with %ana% and UF with S%; the AND is stripped from the field and the empty last piece
    // is skipped.
    const QStringList pieces = text.split(QLatin1Char('|'));
    for (int i = 0; i < pieces.size() && i < 255; ++i) {
        if (KVString::Trim(pieces[i]).isEmpty())
            continue;
        const qsizetype eq = pieces[i].indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString value = pieces[i].mid(eq + 1);
        value.remove(QLatin1Char('\''));
        value = KVString::Trim(value);
        if (!value.contains(QLatin1Char('%')))
            value = QLatin1Char('%') + value + QLatin1Char('%');
        QString field = KVString::Trim(pieces[i].left(eq));
        field = KVString::Trim(field.remove(leadingOperator));
        result.Condicoes.append({field, value});
    }
    return result;
}

} // namespace TZQLib
