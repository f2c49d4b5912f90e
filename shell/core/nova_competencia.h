#pragma once
// The creation of a quarter without windows: the first quarter of an operator the
// database does not hold yet, or a further quarter of a stored operator. The
// dialog TFrmNovaCompetencia draws it and checks the data with the operator's
// business rules first.
#include <QString>
#include <QStringList>

class TKVAlertList;
class TOperadoraModel;

class TNovaCompetencia {
public:
    // Trimmed and, when not empty, left-padded with zeros to six characters (a text
    // that is not all digits gives "000000").
    static QString NormalizarRegistro(const QString &registro);

    // The operator's newest stored quarter; false (model untouched) when it has none.
    static bool CarregarUltimoTrimestre(const QString &registro, TOperadoraModel &ultimo);

    // The business rules of a new operator-and-quarter row (TOperadoraBLL::IsValid for an
    // insert) together with the check digit of the registration, which those rules let
    // pass: every alert goes to alertas, the registration's first. True when there is none.
    static bool Validar(TOperadoraModel &dados, TKVAlertList &alertas);

    // The column descricao of the reference row (tb_natureza_juridica, tb_modalidade,
    // tb_segmentacao) whose key equals the code; empty for an empty code or no row.
    static QString Descricao(const char *tabela, const char *chave, const QString &codigo);

    // The quarters (YYYY/QQ) offered as the base of the new quarter (YYYYQQ), as the
    // trial balance's copy offers them (TBalanceteDAL::CarregarComboCopiarSaldoAnterior);
    // only the previous quarter while no quarter is open. selecionado is the one to show.
    static QStringList TrimestresBase(const QString &trimestre, int &selecionado);

    // Creates the quarter (YYYYQQ) from the operator's row: inserts the row
    // (TOperadoraDAL::InserirOperadora), makes it the current operator and quarter in
    // the application variables and has the quarter creation service build the rows
    // of every section, in one transaction. On any failure no row is left, the
    // variables are put back and the error is raised again.
    static void Criar(const TOperadoraModel &dados, const QString &trimestre, bool copiarTrimestreAnterior);

    // The notice shown when the quarter before trimestre is not stored for the
    // operator; empty when it is.
    static QString AvisoTrimestreAnterior(const QString &operadora, const QString &trimestre);
};
