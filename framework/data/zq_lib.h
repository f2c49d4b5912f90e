#pragma once
// Shared routines of the product family that need only the framework: the
// operator-period record, the check digits of the ANS registration and of the IBGE
// municipality code, the current operator and quarter as query parameters, and
// date conversions of the imports.
#include "framework/data/zq_app_db_info.h"

#include <QDate>
#include <QList>
#include <QString>

class TKVQuery;

// Operator and period: the combined id is the operator (6 characters), the period
// without slash (6) and the kind of period (1: "T" quarter, "M" month).
class TOPCP {
public:
    QString OperadoraCompetenciaID;
    QString OperadoraID;
    QString CNPJ;
    QString RazaoSocial;
    QString Competencia;
    QString TipoCompetencia;
    int Lote = 0;

    void ConstruirOperadoraCompetenciaID();
    // Missing characters give shorter or empty parts; never raises.
    void LoadFromOperadoraCompetenciaID(const QString &operadoraCompetenciaID);
};

namespace TZQLib {

// The five-digit base (not numeric counts as "0", left-filled with zeros) and its digit.
QString RegistroANSComDV(const QString &registroANS);
QString DVRegistroANS(const QString &registroANS);
bool RegistroANSValidar(const QString &registroANS);
// The seven-digit code with its check digit; 0 gives 0, five digits or fewer unchanged.
qint64 GetMunicipioDigitoVerificador(qint64 municipioID);
// pid_operadora and pid_trimestre from the application variables id_operadora and id_trimestre.
void AtribuiOperadoraTrimestre(TKVQuery &qry);
// pid_operadora and pid_trimestre of the operator and quarter given.
void AtribuiOperadoraTrimestre(TKVQuery &qry, const QString &operadora, const QString &trimestre);
// The calendar quarter of a date: year (plain) followed by 01 to 04.
QString RetornarTrimestre(const QDate &data);
// The same with the year written with four digits.
QString DataParaCompetenciaTrimestral(const QDate &data);
// "YYYY-MM-DD" -> "DD/MM/YYYY".
QString DDMMAAAA(const QString &dataUSA);
// Fills the record with the current operator, period, name and CNPJ.
void GetOPCPProjetoAtual(TOPCP &opcp);

// This program's key for its own product key (blank: the running program's key,
// trimmed, case ignored); Nenhum for any other key.
TZQAppKey GetAppkey(const QString &projectKey = QString());

// Installation setting (ini key / environment DIOPS_PRODUCT_CNPJ) of the family's
// company CNPJ; empty when not configured.
inline const char *const CNPJSetting = "Product/CNPJ";
QString GetCNPJ();

// A grid filter made of LIKE conditions, rewritten as case-insensitive "contains"
// conditions joined by the filter's own operator ("AND"/"OR").
struct TZQFiltroLike {
    QString Campo;
    QString Valor; // with '%' around it when the typed value had none
};
struct TZQFiltroGrid {
    QString Operador;
    QList<TZQFiltroLike> Condicoes;
};
// Empty conditions when the text has no "LIKE" (upper case) and nothing to rewrite;
// a piece without "=" (a condition of another operator) is left out.
TZQFiltroGrid ConfigurarFiltroGrid(const QString &filterText, const QString &rootOperator);

} // namespace TZQLib
