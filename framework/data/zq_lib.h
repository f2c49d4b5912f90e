#pragma once
// Shared routines of the product family that need only the framework: the
// operator-period record, the check digits of the ANS registration and of the IBGE
// municipality code, the current operator and quarter as query parameters, and
// date conversions of the imports.
#include <QDate>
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
// The calendar quarter of a date: year (plain) followed by 01 to 04.
QString RetornarTrimestre(const QDate &data);
// The same with the year written with four digits.
QString DataParaCompetenciaTrimestral(const QDate &data);
// "YYYY-MM-DD" -> "DD/MM/YYYY".
QString DDMMAAAA(const QString &dataUSA);
// Fills the record with the current operator, period, name and CNPJ.
void GetOPCPProjetoAtual(TOPCP &opcp);

} // namespace TZQLib
