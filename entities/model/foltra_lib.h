#pragma once
// Small routines the feature windows share: the operator's region of activity,
// the current operator and quarter as query parameters, report preview and file
// suffixes, the default municipality, the trial-balance marks, links by key and
// the condition that selects the tax accounts.
#include <QString>
#include <vector>

class TKVQuery;
class TKVReportDocument;

// One state for the region computation.
class TUFRegiao {
public:
    TUFRegiao(const QString &id_uf, int total_atuacao, int total_municipio)
        : id_uf(id_uf), total_atuacao(total_atuacao), total_municipio(total_municipio)
    {
    }
    QString id_uf;
    // How many of the state's municipalities the operator acts in.
    int total_atuacao = 0;
    // How many municipalities the state has.
    int total_municipio = 0;
};

// One municipality (its code as text) for the region computation.
class TMunicipioRegiao {
public:
    explicit TMunicipioRegiao(const QString &ID_Municipio) : ID_Municipio(ID_Municipio) {}
    QString ID_Municipio;
};

namespace TFOLTRALib {

// Region of activity 0 to 6. The states of TB_UF missing from ListaUF count as
// states where the operator does not act, so a list of only the states the
// operator acts in gives the same result as the full list.
int CalcularRegiao(const std::vector<TUFRegiao> &ListaUF, const std::vector<TMunicipioRegiao> &ListMunicipio);
// The six capitals the computation looks for: 355030, 330455, 310620, 431490, 410690, 530010.
std::vector<TMunicipioRegiao> GetMunicipiosParaCalculoRegiao();

// pid_operadora and pid_trimestre: the current operator and quarter, or the values given.
void AtribuirOperadoraPeriodo(TKVQuery &qry);
void AtribuirOperadoraPeriodo(TKVQuery &qry, const QString &ID_Operadora, const QString &ID_trimestre);

// The modal preview with FileName offered when saving; raises EKVError when the
// program has no preview window.
void ReportPreview(const TKVReportDocument &frxReport, const QString &FileName);

// The quarter as reports write it: 202304 gives 2023T4. Raises EKVError when
// characters 5 and 6 are not an integer.
QString FormatarCompetenciaRelatorio(const QString &Trimestre);
// "_" + operator + "_" + quarter as 2023T1 (current operator and quarter).
QString GetSufixoRelatorio();
QString GetSufixoRelatorio(const QString &OperadoraID, const QString &Competencia);
// From competencia_mensal_id (registration followed by yyyymm): "_123456_202401".
QString GetSufixoRelatorioMensal();

QString GetLegendaAceitaLancamento();

// The options' default municipality: "O" the current operator's, "S" the stored one, else 0.
int RetornaMunicipioPadrao();

// New origin with the current digit (application variable digito_balancete).
void AtualizarOrigemBalancete(const QString &ID_Operadora, const QString &ID_trimestre, const QString &Origem);
void AtualizarValidouBalancete(bool validou, const QString &ID_Operadora, const QString &ID_trimestre);

// The link of that key in the link catalogue; empty when it has none.
QString GetURL(int URL);

// Condition on id_conta (no leading "and") selecting the tax-liability accounts.
QString GetSelectTributo();

} // namespace TFOLTRALib
